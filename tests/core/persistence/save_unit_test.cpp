/*
 * Covers how save units are collected by file and how they report changes. SaveUnitRegistry
 * subscribes to each unit it is given and lists it under its filename; FakeUnit exposes its
 * subscriber count and can raise a change, which makes those subscriptions visible. SaveUnitWidget
 * is checked for its fallback key, its change event and its unimplemented data calls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/persistence/SaveUnit.h"
#include "core/persistence/SaveUnitWidget.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"

using namespace tavik;

namespace {

class FakeUnit : public ISaveUnit {
public:
    FakeUnit(std::string file, std::string key) : _file(std::move(file)), _key(std::move(key)) {}
    void AddOnChange(ChangeCallback callback, const void* owner) override {
        _onChange.Add(std::move(callback), owner);
    }
    // Dropping by owner ends all subscriptions of that owner at once, which is how a unit
    // registered twice goes from two subscribers to none.
    void RemoveOnChange(const void* owner) override { _onChange.RemoveOwner(owner); }
    std::string GetFilename() const override { return _file; }
    std::string GetKey() const override { return _key; }
    nlohmann::ordered_json GetJsonData() const override { return {{"value", "True"}}; }
    void SetJsonData(const nlohmann::ordered_json&) override {}
    size_t Subscribers() const { return _onChange.Count(); }
    void Change() { _onChange(this); }

private:
    std::string _file, _key;
    engine::Event<ISaveUnit*> _onChange;
};

}  // namespace

TEST(SaveUnitRegistry, GroupsUnitsByFileInRegistrationOrderAndSubscribesToThem) {
    // The units are declared outside the registry's block so that they outlive it and can be
    // counted after it is gone.
    FakeUnit a("settings.json", "sound"), b("settings.json", "music"), c("other.json", "");
    {
        SaveUnitRegistry registry;
        registry.RegistrSaveUnit(&a);
        registry.RegistrSaveUnit(&c);
        registry.RegistrSaveUnit(&b);
        registry.RegistrSaveUnit(&a);  // listed twice
        EXPECT_EQ(registry.UnitsMap().at("settings.json"), (std::vector<ISaveUnit*>{&a, &b, &a}));
        EXPECT_EQ(registry.UnitsMap().at("other.json"), (std::vector<ISaveUnit*>{&c}));
        EXPECT_EQ(a.Subscribers(), 2u);
        a.Change();  // reaches the registry's empty change hook without effect
        registry.Save();
        registry.Load();

        // One call removes both listings of a, not just the first.
        registry.UnregistrSaveUnit(&a);
        EXPECT_EQ(registry.UnitsMap().at("settings.json"), (std::vector<ISaveUnit*>{&b}));
        EXPECT_EQ(a.Subscribers(), 0u);
    }
    EXPECT_EQ(b.Subscribers(), 0u) << "a registry going away leaves no callback behind";
    EXPECT_EQ(c.Subscribers(), 0u);
    // A callback left behind would now run into a destroyed registry.
    b.Change();
}

namespace {
// The override shows that the key and the log texts take the name through the virtual call.
struct NamedUnit : tavik::SaveUnitWidget {
    std::string_view ClassName() const override { return "SettingSwitchBtn"; }
};
}  // namespace

TEST(SaveUnitWidget, KeyFallsBackToTheClassNameAndTheBaseDataOperationsReportNotImplemented) {
    NamedUnit unit;
    unit._filename = "settings.json";
    EXPECT_EQ(unit.GetKey(), "SettingSwitchBtn");
    unit._key = "sound";
    EXPECT_EQ(unit.GetKey(), "sound");
    EXPECT_EQ(tavik::SaveUnitWidget().GetKey(), "SaveUnitWidget");

    std::vector<tavik::ISaveUnit*> changed;
    unit.Save();  // nobody subscribed: nothing happens
    // The address of the list serves only as the owner tag. Save raises the change event with the
    // unit itself, and the earlier Save is not replayed to a late subscriber.
    unit.AddOnChange([&](tavik::ISaveUnit* u) { changed.push_back(u); }, &changed);
    unit.Save();
    EXPECT_EQ(changed, (std::vector<tavik::ISaveUnit*>{&unit}));

    engine::LogCapture log;
    EXPECT_TRUE(unit.GetJsonData().is_null());
    unit.SetJsonData(nlohmann::ordered_json::object());
    EXPECT_TRUE(log.Contains("SettingSwitchBtn.GetJsonData: not implemented"));
    EXPECT_TRUE(log.Contains("SettingSwitchBtn.SetJsonData: not implemented"));
}
