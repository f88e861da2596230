/*
 * Keeps one boolean setting in step between a switch, the preference store and the save service.
 * Awake binds the switch and shows the stored value; from then on the switch is the source of the
 * current state, and the store answers only while none is bound. Clicks flow from switch to store,
 * while SetJsonData writes to both.
 */
#include "core/input/SettingSwitchBtn.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "core/input/SwitchBnt.h"
#include "core/persistence/PreferenceExtensions.h"
#include "core/services/SaveService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace tavik {

namespace {

std::string Trimmed(std::string_view text) {
    // The cast to unsigned char is required, since std::isspace is undefined for negative char
    // values.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '\0'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

SettingSwitchBtn::SettingSwitchBtn(std::string filename, std::string key, bool defaultValue)
    : _defaultValue(defaultValue) {
    _filename = std::move(filename);
    _key = std::move(key);
}

// The static_cast is valid because BindSwitch is the one place that fills _switchBnt, with a
// SwitchBnt.
SwitchBnt* SettingSwitchBtn::GetSwitch() const { return static_cast<SwitchBnt*>(_switchBnt.Get()); }

std::string SettingSwitchBtn::PreferenceKey() const {
    return _filename.empty() ? GetKey() : _filename + "/" + GetKey();
}

bool SettingSwitchBtn::StoredValue() const {
    return PreferenceExtensions::GetBool(PreferenceKey(), _defaultValue);
}

bool SettingSwitchBtn::IsOn() const {
    if (SwitchBnt* s = GetSwitch()) return s->IsActive();
    return StoredValue();
}

bool SettingSwitchBtn::BindSwitch() {
    auto* s = GetComponent<SwitchBnt>();
    if (!s) return false;
    _switchBnt = engine::Ref<engine::Component>(s);
    s->Init([this] { OnClick(); });
    // SetActive does not invoke the callback just installed, so restoring the state neither
    // rewrites the store nor raises OnChange.
    s->SetActive(StoredValue());
    return true;
}

void SettingSwitchBtn::Awake() {
    BindSwitch();
    if (SaveService::Instance()) {
        SaveService::RegistrSaveUnit(this);
        _registered = true;
    } else {
        engine::Log::Info(
            engine::Format("SettingSwitchBtn '{0}': no save service, not registered", PreferenceKey()));
    }
}

void SettingSwitchBtn::Start() {
    if (!GetSwitch() && !BindSwitch())
        engine::Log::Error(engine::Format("SettingSwitchBtn: no SwitchBnt on {0}", GetName()));
}

void SettingSwitchBtn::OnDestroy() {
    // _registered limits this to units that Awake really registered, as the service may have been
    // absent then.
    if (_registered) SaveService::UnregistrSaveUnit(this);
    _registered = false;
    // The callback captures this, so it must be cleared before the unit goes away in case the
    // switch outlives it.
    if (SwitchBnt* s = GetSwitch()) s->Init({});
}

void SettingSwitchBtn::OnClick() {
    // The switch flips before it calls back, so IsOn() already gives the new state here.
    PreferenceExtensions::SetBool(PreferenceKey(), IsOn());
    Save();
}

nlohmann::ordered_json SettingSwitchBtn::GetJsonData() const {
    nlohmann::ordered_json node = nlohmann::ordered_json::object();
    node["value"] = IsOn() ? "True" : "False";
    return node;
}

void SettingSwitchBtn::SetJsonData(const nlohmann::ordered_json& node) {
    bool value = false;
    if (!node.is_null() && !node.is_object()) {
        engine::Log::Warning(
            engine::Format("SettingSwitchBtn.SetJsonData: '{0}' is not an object", PreferenceKey()));
    } else if (node.is_object()) {
        auto it = node.find("value");
        if (it == node.end() || it->is_null()) {
            value = false;
        } else if (it->is_boolean()) {
            value = it->get<bool>();
        } else if (it->is_string()) {
            const std::string& text = it->get_ref<const std::string&>();
            std::string t = Trimmed(text);
            // Only the comparison uses the trimmed text: " False " gives false and "0" gives true,
            // while a text of blanks alone also gives true because the original is not empty.
            value = t == "false" ? false : !text.empty();
        } else {
            engine::Log::Warning(
                engine::Format("SettingSwitchBtn.SetJsonData: '{0}' value is not a text", PreferenceKey()));
        }
    }
    // This runs for null and malformed nodes too, so they overwrite the stored setting with false
    // and do not fall back to _defaultValue.
    PreferenceExtensions::SetBool(PreferenceKey(), value);
    if (SwitchBnt* s = GetSwitch()) s->SetActive(value);
}

}  // namespace tavik
