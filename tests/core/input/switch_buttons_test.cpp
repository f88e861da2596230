// The two-state switch and the settings switch unit: real pointer clicks through the canvas, the
// state in the preference store across a restart of the store, registration with the save service.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CoreEngineFixture.h"
#include "core/input/SettingSwitchBtn.h"
#include "core/input/SwitchBnt.h"
#include "core/services/SaveService.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using tavik::ISaveUnit;
using tavik::SaveService;
using tavik::SettingSwitchBtn;
using tavik::SwitchBnt;

// The centre of the canvas in screen pixels; switches are built there, 200 x 200 units.
constexpr Vec2 kCentre{270.f, 480.f};

// Gives each test its own data folder, a fresh preference store and an empty canvas. Switches are
// built by the tests themselves, so a test can create the save service or start a log capture
// first.
class SwitchButtonsTest : public coretest::CoreEngineTest {
protected:
    void SetUp() override {
        _root = testsupport::MakeTempFolder("mirrun-switch-");
        // The path is set before the store is reset, so that the next use of the preferences works
        // in the temporary folder and sees no values from another test.
        engine::Application::SetPersistentDataPath(_root);
        engine::Preferences::Reset();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        // The store and the application paths are reset before the folder goes, so nothing still
        // refers to it. The error code overload keeps a failed removal from throwing out of the
        // teardown.
        engine::Preferences::Reset();
        engine::Application::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    // A button with a switch and (unless `unit` is false) a settings unit, in that order.
    GameObject* MakeSwitch(const std::string& file, const std::string& key, bool unit = true) {
        GameObject* go = GameObject::Create("Switch", canvas);
        go->GetTransform()->SetSize({200.f, 200.f});
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        // The image and the button are already on the object here, and the switch works with both:
        // it changes the picture of the one and takes its clicks from the other.
        go->AddComponent<SwitchBnt>();
        if (unit) go->AddComponent<SettingSwitchBtn>(file, key);
        return go;
    }
    // Press and release are queued at the same point and handled by one frame, which makes a click
    // with no movement. State may be checked as soon as this returns.
    void Click() {
        Down(0, kCentre);
        Up(0, kCentre);
        Frame();
    }
    // The sprite path tells which look is shown. The object needs an Image, since the component is
    // used without a check.
    static std::string Picture(GameObject* go) {
        return go->GetComponent<engine::Image>()->GetSprite().Path();
    }

    GameObject* canvas = nullptr;
    std::string _root;
};

TEST_F(SwitchButtonsTest, ClickFlipsTheSwitchStoresItAndRaisesEachEventOnce) {
    GameObject* go = MakeSwitch("settings.json", "sound");
    auto* sw = go->GetComponent<SwitchBnt>();
    auto* unit = go->GetComponent<SettingSwitchBtn>();
    std::vector<ISaveUnit*> changes;
    std::vector<bool> switched;
    // Both listeners are added before the first frame, so the exact lists checked after the first
    // click also prove that starting up raises no event.
    unit->AddOnChange([&](ISaveUnit* u) { changes.push_back(u); }, &changes);
    sw->OnSwitched().Add([&](bool on) { switched.push_back(on); });
    Frame();
    ASSERT_TRUE(sw->IsActive()) << "nothing stored: the default is on";
    EXPECT_EQ(Picture(go), "pictures/toggle_on.png");
    EXPECT_FALSE(engine::Preferences::HasKey("settings.json/sound")) << "reading the default stores nothing";

    Click();
    EXPECT_FALSE(sw->IsActive());
    EXPECT_FALSE(unit->IsOn());
    EXPECT_EQ(Picture(go), "pictures/toggle_off.png");
    EXPECT_EQ(changes, (std::vector<ISaveUnit*>{unit}));
    EXPECT_EQ(switched, (std::vector<bool>{false}));
    // The default -1 is neither state, so a key that was not written cannot be mistaken for a
    // stored off.
    EXPECT_EQ(engine::Preferences::GetInt("settings.json/sound", -1), 0);
    EXPECT_EQ(unit->GetJsonData().dump(), R"({"value":"False"})");

    Click();
    EXPECT_TRUE(sw->IsActive());
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(switched, (std::vector<bool>{false, true}));
    EXPECT_EQ(engine::Preferences::GetInt("settings.json/sound", -1), 1);
    EXPECT_EQ(unit->GetJsonData().dump(), R"({"value":"True"})");
}

TEST_F(SwitchButtonsTest, StateSurvivesARestartOfThePreferenceStore) {
    GameObject* go = MakeSwitch("settings.json", "music");
    Frame();
    Click();
    ASSERT_FALSE(go->GetComponent<SwitchBnt>()->IsActive());
    // The file has to hold the new state before the store is reset below, as a reset drops what is
    // only in memory. The rest of the test means nothing if saving fails.
    ASSERT_TRUE(engine::Preferences::Save());
    // The old switch is gone, with a frame to complete its removal, before the store is reset. The
    // state found later can then come from the file alone.
    GameObject::Destroy(go);
    Frame();
    engine::Preferences::Reset();  // as after a restart: the store is read from its file again

    GameObject* again = MakeSwitch("settings.json", "music");
    // Shares the file name but not the key, and the next one shares the key but not the file name.
    // Neither has a stored value, so both start with the default, on.
    GameObject* other = MakeSwitch("settings.json", "vibration");
    GameObject* sameKeyOtherFile = MakeSwitch("other.json", "music");
    Frame();
    EXPECT_FALSE(again->GetComponent<SwitchBnt>()->IsActive());
    EXPECT_EQ(Picture(again), "pictures/toggle_off.png");
    EXPECT_TRUE(other->GetComponent<SwitchBnt>()->IsActive());
    EXPECT_TRUE(sameKeyOtherFile->GetComponent<SwitchBnt>()->IsActive())
        << "units are told apart by file and key";
}

TEST_F(SwitchButtonsTest, UnitsRegisterUnderTheirFileNameAndLeaveWhenDestroyed) {
    GameObject* serviceGo = GameObject::Create("SaveService");
    // The service exists before any switch is built, so the units have something to register with
    // when they look for it.
    auto* service = serviceGo->AddComponent<SaveService>();
    auto* sound = MakeSwitch("settings.json", "sound")->GetComponent<SettingSwitchBtn>();
    // An empty key makes the unit fall back to "SettingSwitchBtn", both as its key and in the
    // preference key. Two unnamed units with one file name would therefore share a stored value.
    GameObject* unnamedGo = MakeSwitch("settings.json", "");
    auto* unnamed = unnamedGo->GetComponent<SettingSwitchBtn>();
    auto* other = MakeSwitch("other.json", "x")->GetComponent<SettingSwitchBtn>();
    Frame();

    // Held by reference, so the check after the destruction sees the live registry and not a copy
    // taken here.
    const auto& map = service->Registry().UnitsMap();
    // Units under one file name are listed in the order in which they were built.
    EXPECT_EQ(map.at("settings.json"), (std::vector<ISaveUnit*>{sound, unnamed}));
    EXPECT_EQ(map.at("other.json"), (std::vector<ISaveUnit*>{other}));
    EXPECT_EQ(unnamed->GetKey(), "SettingSwitchBtn");
    EXPECT_EQ(unnamed->PreferenceKey(), "settings.json/SettingSwitchBtn");

    Click();  // the last switch built lies on top; its change reaches the service's empty hook
    EXPECT_FALSE(other->IsOn());

    // The unit must take itself out of the registry, or the service would keep a pointer to a
    // destroyed component.
    GameObject::Destroy(unnamedGo);
    Frame();
    EXPECT_EQ(map.at("settings.json"), (std::vector<ISaveUnit*>{sound}));
}

TEST_F(SwitchButtonsTest, WithoutASaveServiceTheSwitchStillWorks) {
    // The capture starts before the switch is built, so it sees messages from both the building
    // and the first frame.
    engine::LogCapture log;
    auto* unit = MakeSwitch("", "solo")->GetComponent<SettingSwitchBtn>();
    Frame();
    EXPECT_TRUE(log.Contains("SettingSwitchBtn 'solo': no save service, not registered"));
    EXPECT_FALSE(log.Contains("SaveService.RegistrSaveUnit")) << "no error for a scene without the service";
    Click();
    EXPECT_FALSE(unit->IsOn());
    // With a file name the key would read "settings.json/solo"; with an empty one there is no
    // leading slash either.
    EXPECT_EQ(engine::Preferences::GetInt("solo", -1), 0) << "an empty file name leaves the key alone";
}

TEST_F(SwitchButtonsTest, ClicksAreIgnoredWhileTheButtonOrTheSwitchIsOff) {
    GameObject* go = MakeSwitch("settings.json", "sound");
    auto* sw = go->GetComponent<SwitchBnt>();
    auto* unit = go->GetComponent<SettingSwitchBtn>();
    int changes = 0;
    unit->AddOnChange([&](ISaveUnit*) { ++changes; }, &changes);
    Frame();

    // The two blocks are tried one at a time: first the button refuses the click while the switch
    // is enabled, then the button is ready and the switch is disabled.
    go->GetComponent<engine::Button>()->SetInteractable(false);
    Click();
    EXPECT_TRUE(sw->IsActive());
    go->GetComponent<engine::Button>()->SetInteractable(true);
    sw->SetEnabled(false);
    Click();
    EXPECT_TRUE(sw->IsActive());
    EXPECT_EQ(changes, 0);
    // An ignored click must not write the current state either, so the key is still missing after
    // both attempts.
    EXPECT_FALSE(engine::Preferences::HasKey("settings.json/sound"));

    sw->SetEnabled(true);
    // One click turns the switch off with one change, which shows that the two ignored clicks were
    // dropped and not kept for later.
    Click();
    EXPECT_FALSE(sw->IsActive());
    EXPECT_EQ(changes, 1);
}

TEST_F(SwitchButtonsTest, AuthoredObjectsShowTheStateAndTheCallbackSeesTheNewState) {
    GameObject* go = GameObject::Create("Switch", canvas);
    go->GetTransform()->SetSize({200.f, 200.f});
    // A picture that is neither toggle image, so any change made by the switch would show in the
    // check further down.
    go->AddComponent<engine::Image>()->SetSprite("pictures/panel.png");
    go->AddComponent<engine::Button>();
    GameObject* on = GameObject::Create("On", go);
    GameObject* off = GameObject::Create("Off", go);
    auto* sw = go->AddComponent<SwitchBnt>(on, off);
    std::vector<bool> seen;
    // The callback asks the switch for its state instead of being handed it. Recording false for a
    // click that turns the switch off proves that the state is set before the callback runs.
    sw->Init([&] { seen.push_back(sw->IsActive()); });
    Frame();
    // There is no settings unit on this object to supply a stored or default state, so the switch
    // starts off and shows the Off object.
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());

    sw->SetActive(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_TRUE(seen.empty()) << "SetActive invokes nothing";

    Click();
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_EQ(Picture(go), "pictures/panel.png") << "with authored objects the picture is left alone";

    // An empty callback replaces the earlier one. The click must still flip the switch, without
    // calling an empty function, and the old callback must stay silent.
    sw->Init({});
    Click();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(sw->IsActive());
}

TEST_F(SwitchButtonsTest, JsonDataRestoresAndStoresTheState) {
    auto* unit = MakeSwitch("settings.json", "sound")->GetComponent<SettingSwitchBtn>();
    Frame();
    using json = nlohmann::ordered_json;
    // One restore: the node handed to the unit, the state it must lead to, and whether the unit
    // must complain in the log.
    struct Case {
        json node;
        bool expected;
        bool logged;
    };
    // Text is trimmed and compared without regard to case, so " false " is off, while other
    // non-empty text is on. An empty text, a missing value and a null node give off without a
    // message. A number, or a node that is bare text and not an object, also gives off but is
    // logged.
    const Case cases[] = {
        {json{{"value", "False"}}, false, false},   {json{{"value", "True"}}, true, false},
        {json{{"value", " false "}}, false, false}, {json{{"value", "TRUE"}}, true, false},
        {json{{"value", "yes"}}, true, false},  // any other non-empty text
        {json{{"value", ""}}, false, false},        {json::object(), false, false},
        {json{{"value", true}}, true, false},       {json(nullptr), false, false},
        {json{{"value", 5}}, false, true},          {json("True"), false, true},
    };
    int changes = 0;
    unit->AddOnChange([&](ISaveUnit*) { ++changes; }, &changes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node.dump());
        // Starts from the opposite state, so a restore that did nothing would fail the case.
        unit->GetSwitch()->SetActive(!c.expected);
        // A new capture for each case keeps a message from an earlier node from counting for this
        // one.
        engine::LogCapture log;
        unit->SetJsonData(c.node);
        EXPECT_EQ(unit->GetSwitch()->IsActive(), c.expected);
        // A restore writes the preference as well as the switch, so both agree after the next
        // start.
        EXPECT_EQ(engine::Preferences::GetInt("settings.json/sound", -1), c.expected ? 1 : 0);
        EXPECT_EQ(log.Contains("SettingSwitchBtn.SetJsonData"), c.logged);
    }
    EXPECT_EQ(changes, 0) << "a restore is not a change";

    // What GetJsonData gives, SetJsonData reads back.
    unit->GetSwitch()->SetActive(true);
    json saved = unit->GetJsonData();
    // Flipped away from the saved state, so the final on can come only from the saved node.
    unit->GetSwitch()->SetActive(false);
    unit->SetJsonData(saved);
    EXPECT_TRUE(unit->IsOn());
}

TEST_F(SwitchButtonsTest, MissingPartsAreLogged) {
    engine::LogCapture log;
    GameObject* bare = GameObject::Create("Bare", canvas);
    // This object has neither a Button nor an Image. The first is reported and leaves the switch
    // without clicks; the second is supplied by the switch itself.
    bare->AddComponent<SwitchBnt>();
    GameObject* lone = GameObject::Create("Lone", canvas);
    // The last argument is the default state. Passing false makes the result differ from the usual
    // on, so the check shows that the default really is used.
    auto* unit = lone->AddComponent<SettingSwitchBtn>("settings.json", "lone", false);
    Frame();
    EXPECT_TRUE(log.Contains("SwitchBnt: no Button on Bare"));
    EXPECT_TRUE(log.Contains("SettingSwitchBtn: no SwitchBnt on Lone"));
    EXPECT_EQ(Picture(bare), "pictures/toggle_off.png") << "the default look brings its own picture";
    EXPECT_FALSE(unit->IsOn()) << "without a switch the stored value (here the default) is the state";
    EXPECT_EQ(unit->GetJsonData().dump(), R"({"value":"False"})");

    // A switch added after the unit is bound when the unit starts.
    GameObject* late = GameObject::Create("Late", canvas);
    auto* lateUnit = late->AddComponent<SettingSwitchBtn>("settings.json", "late");
    // The reverse of the order in MakeSwitch. The unit cannot find the switch while it is being
    // added, so it has to look again when it starts in the next frame.
    auto* lateSwitch = late->AddComponent<SwitchBnt>();
    Frame();
    EXPECT_EQ(lateUnit->GetSwitch(), lateSwitch);
    EXPECT_TRUE(lateSwitch->IsActive());
}

}  // namespace
