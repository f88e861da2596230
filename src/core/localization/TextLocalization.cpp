/*
 * Turns a key, a parameter and casing flags into the string and font of a label. Attach, Show,
 * SetParam, Awake, OnEnable and the language-change handler all end in SetText, most of them by
 * way of Refresh, which replays the stored key and parameter. SetText binds the service,
 * subscribes and finds the Text itself, so it also works before Awake. Lookup comes first, then
 * the parameter, casing, font and prefix.
 */
#include "core/localization/TextLocalization.h"

#include "core/localization/LocalizationService.h"
#include "core/services/InjectService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "util/Utf8Case.h"

namespace tavik {
namespace {

// The search resumes behind the inserted text, so a parameter that itself contains "{0}" is not
// expanded again and the loop ends. "Level {0}" with "12" matches at 6, becomes "Level 12", and
// the search goes on from 8.
std::string ReplaceParam(std::string text, std::string_view param) {
    constexpr std::string_view kPlaceholder = "{0}";
    for (size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + param.size()))
        text.replace(at, kPlaceholder.size(), param);
    return text;
}

std::string ParentName(const engine::Component& c) {
    const engine::GameObject* parent = c.GetGameObject() ? c.GetGameObject()->GetParent() : nullptr;
    return parent ? parent->GetName() : std::string("null");
}

}  // namespace

TextLocalization* TextLocalization::Attach(engine::Text* text, std::string localKey, bool toUpperAll,
                                           bool toUpperFirst) {
    if (!text) return nullptr;
    auto* loc = text->GetGameObject()->GetComponent<TextLocalization>();
    if (!loc) loc = text->GetGameObject()->AddComponent<TextLocalization>();
    loc->_localKey = std::move(localKey);
    loc->_toUpperAll = toUpperAll;
    loc->_toUpperFirst = toUpperFirst;
    loc->Refresh();
    return loc;
}

// Clears _localKey because Refresh prefers it to _key: an authored key left in place would return
// at the next language change. The casing flags stay as they were.
TextLocalization* TextLocalization::Show(engine::Text* text, std::string key, std::string param) {
    if (!text) return nullptr;
    auto* loc = text->GetGameObject()->GetComponent<TextLocalization>();
    if (!loc) loc = text->GetGameObject()->AddComponent<TextLocalization>();
    loc->_localKey.clear();
    loc->SetText(std::move(key), std::move(param), true, {});
    return loc;
}

void TextLocalization::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_localizationService);
}

// The font is read once, before ApplyFont first overwrites it; a later read would take a
// language's font for the authored one.
bool TextLocalization::FindText() {
    if (!_txt) {
        if (auto* t = GetComponent<engine::Text>()) _txt = engine::Ref<engine::Text>(t);
    }
    engine::Text* t = _txt.Get();
    if (t && !_fontTaken) {
        _authoredFont = t->GetFont();
        _fontTaken = true;
    }
    return t != nullptr;
}

// Cheap to repeat, so each SetText may call it: without a service it does nothing and a later call
// tries again, and a second subscription to the same service is avoided.
void TextLocalization::Subscribe() {
    LocalizationService* service = _localizationService.Get();
    if (!service || _subscribedTo == service) return;
    if (LocalizationService* old = _subscribedTo.Get()) old->OnChangeLanguage.RemoveOwner(this);
    // Through a checked reference: a label subscribed before it was awake (Attach on an object built
    // inactive) is destroyed without OnDestroy, and a language change must then pass it by.
    service->OnChangeLanguage.Add(
        [self = engine::Ref<TextLocalization>(this)] {
            if (TextLocalization* t = self.Get()) t->Refresh();
        },
        this);
    _subscribedTo = engine::Ref<LocalizationService>(service);
}

void TextLocalization::Awake() {
    // Binding comes first, since Subscribe needs the injected service.
    InjectService::BindFields(this);
    FindText();
    Subscribe();
    _awake = true;
    Refresh();
}

void TextLocalization::OnEnable() {
    // Before Awake there is nothing to do here, as Awake refreshes by itself.
    if (_awake) Refresh();
}

void TextLocalization::OnDestroy() {
    if (LocalizationService* service = _subscribedTo.Get()) service->OnChangeLanguage.RemoveOwner(this);
    _subscribedTo.Reset();
}

void TextLocalization::SetParam(std::string param) {
    _param = std::move(param);
    Refresh();
}

// The key and parameter are passed as copies, so SetText can overwrite the members they came from.
void TextLocalization::Refresh() {
    SetText(_localKey.empty() ? _key : _localKey, _param, _needLocalized, {});
}

void TextLocalization::ApplyFont(engine::Text& text) const {
    const LocalizationService* service = _localizationService.Get();
    const std::string languageFont = service ? service->CurrentFont() : std::string();
    if (languageFont.empty()) {
        // Goes back to the authored font after a language that had its own.
        text.SetFont(_authoredFont);
    } else {
        // The display face has Latin, Greek and Cyrillic only: its titles take the language's bold.
        const bool bold = _authoredFont == "bold" || _authoredFont == "display";
        text.SetFont(bold ? languageFont + "-bold" : languageFont);
    }
}

void TextLocalization::SetText(std::string key, std::string param, bool needLocalized,
                               std::string_view prefix) {
    InjectService::BindFields(this);
    Subscribe();
    // Stored ahead of the early returns below, so a call that fails to show anything still leaves
    // its key for the next Refresh.
    _param = std::move(param);
    _key = std::move(key);
    _needLocalized = needLocalized;
    FindText();
    engine::Text* txt = _txt.Get();

    std::string text;
    if (_key.empty() || !_needLocalized) {
        if (_key.empty())
            text = _param;
        else
            text = _param.empty() ? _key : ReplaceParam(_key, _param);
    } else if (txt) {
        const LocalizationService* service = _localizationService.Get();
        std::string localized = service ? service->GetStrById(_key) : _key;
        // Returning here keeps the old string together with its old font.
        if (localized.empty()) {
            engine::Log::Error("LocalizedTextView.SetText: localized string is null or empty for key '" +
                               _key + "' in '" + GetName() + ", parent = " + ParentName(*this));
            return;
        }
        text = _param.empty() ? std::move(localized) : ReplaceParam(std::move(localized), _param);
    }
    if (!txt) {
        engine::Log::Error("LocalizedTextView.SetText: not text component in '" + GetName() +
                           ", parent = " + ParentName(*this) + "' for key '" + _key + "'");
        return;
    }
    const LocalizationService* service = _localizationService.Get();
    // Turkish capitalises "i" as "İ", not "I", so the casing helpers are told about the language.
    const bool turkic =
        service && service->CurrentLanguageData() && service->CurrentLanguage() == SystemLanguage::Turkish;
    // Casing follows the replacement, so the parameter is upper-cased too, while the prefix, added
    // last, keeps its case.
    if (_toUpperAll) text = Utf8ToUpper(text, turkic);
    if (_toUpperFirst) text = Utf8ToUpperFirst(text, turkic);
    ApplyFont(*txt);
    txt->SetText(std::string(prefix) + text);
}

}  // namespace tavik
