// The settings menu's buttons and the language menu, through taps: the switches follow the sound
// service and survive a restart, the privacy link goes to the link opener only, the free-coins
// button pays once, and the language menu applies a choice only through its select button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainMenusFixture.h"
#include "core/localization/LocalizationData.h"
#include "core/services/ResourcesService.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/type1/LanguageMenu.h"
#include "menus/type1/SettingsButtons.h"

namespace {

using tavik::SystemLanguage;
using tavik::menus::type1::ButtonPrivacyPolicy;
using tavik::menus::type1::ButtonSettingSwitch;
using tavik::menus::type1::ButtonShowHideObjects;
using tavik::menus::type1::ButtonSwitchOnOff;
using tavik::menus::type1::LanguageCell;
using tavik::menus::type1::LanguageMenu;

// Drives the menus as a player would: a test opens one by name, taps an object by its path, and
// compares what is shown with what the services hold. Links are caught by a recorder in place of
// the platform's opener, so a test can see exactly which ones would have been opened. The small
// helpers look up a switch row or a language cell anew on each call.
class SettingsMenusTest : public menustest::MainMenusTest {
protected:
    void SetUp() override {
        // Answers true, as if the link had opened, and only notes it. The handler captures this
        // fixture, so it may be called only while the fixture lives.
        engine::Application::SetOpenUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        BuildMainMenus();
    }
    // Asks the switch component for its state. OnShown below looks at the visible "On" object
    // instead; checking both catches a switch whose picture and state disagree.
    bool IsOn(const char* row) {
        return At("SettingsMenu", (std::string("Panel/") + row + "/Switch").c_str())
            ->GetComponent<ButtonSwitchOnOff>()
            ->IsOn();
    }
    bool OnShown(const char* row) {
        return At("SettingsMenu", (std::string("Panel/") + row + "/Switch/On").c_str())->ActiveSelf();
    }
    // Skips empty references and cells without data, and gives null when no cell carries the
    // language. Most callers use the result unchecked, so the language must be among the supported
    // ones.
    LanguageCell* Cell(SystemLanguage id) {
        for (const auto& c : Menu<LanguageMenu>()->Cells())
            if (c && c->Data() && c->Data()->Id == id) return c.Get();
        return nullptr;
    }
    std::vector<std::string> opened;
};

// Takes the switches through the menu, then through a change made behind its back, and finally
// through a second service that starts from the saved preferences.
TEST_F(SettingsMenusTest, SwitchesFollowTheServiceAndSurviveARestart) {
    // Switched off before the menu opens, so the rows start with mixed states and a switch that
    // ignored the service would show.
    sounds->SetMusicEnabled(false);
    Open("SettingsMenu");
    struct Row {
        const char* name;
        bool on;
    } rows[] = {{"Music", false}, {"Sound", true}, {"Vibration", true}};
    for (const Row& r : rows) {
        EXPECT_EQ(IsOn(r.name), r.on) << r.name;
        EXPECT_EQ(OnShown(r.name), r.on) << r.name;
    }

    Tap("SettingsMenu", "Panel/Music/Switch");
    Tap("SettingsMenu", "Panel/Sound/Switch");
    EXPECT_TRUE(sounds->IsMusicEnabled());
    EXPECT_FALSE(sounds->IsSoundEnabled());
    EXPECT_TRUE(OnShown("Music"));
    EXPECT_FALSE(OnShown("Sound"));

    // A change elsewhere shows the next time the menu is opened.
    sounds->SetVibrationEnabled(false);
    // The menu has to be left and opened again, because the switches are expected to read the
    // service when the menu is shown.
    Open("MainMenu");
    Open("SettingsMenu");
    EXPECT_FALSE(OnShown("Vibration"));

    // After a restart the service reads the stored switches.
    ASSERT_TRUE(engine::Preferences::Save());
    engine::Preferences::Reset();
    tavik::SoundsAndVibroService* again = tavik::CreateSoundsAndVibroService(services);
    again->Init(nullptr, nullptr);
    EXPECT_TRUE(again->IsMusicEnabled());
    EXPECT_FALSE(again->IsSoundEnabled());
    EXPECT_FALSE(again->IsVibrationEnabled());
}

// Every button and switch of the menu clicks, through the game group (the switches used to be
// silent). The sound switch is tapped while sound is off: switching it on clicks. The language
// button last: it opens the language menu over this one.
TEST_F(SettingsMenusTest, ButtonsAndSwitchesClickThroughTheGameGroup) {
    // The sound switch must come first in the list below: its tap turns sound back on, and the
    // later buttons need that to be heard.
    sounds->SetSoundEnabled(false);
    Open("SettingsMenu");
    for (const char* path :
         {"Panel/Sound/Switch", "Panel/Music/Switch", "Panel/Vibration/Switch", "Panel/LanguageButton"}) {
        SCOPED_TRACE(path);
        // Counts the players that are playing a click at this moment, recognised by the clip's
        // path, and checks on the way that each goes out through the game group.
        auto clicks = [this] {
            int n = 0;
            for (const auto& item : sounds->Items()) {
                engine::AudioSource* source = item->GetAudioSource();
                if (!item->IsPlaying() || !source->Clip() ||
                    source->Clip()->Path().find("ui_click") == std::string::npos)
                    continue;
                ++n;
                EXPECT_EQ(source->OutputAudioMixerGroup(), sounds->GetMixerGroup(tavik::AudioGroup::Game));
            }
            return n;
        };
        // Silences everything first, so a click still ringing from the previous button is not
        // taken for this one's.
        for (const auto& item : sounds->Items()) item->Stop();
        Tap("SettingsMenu", path);
        EXPECT_GE(clicks(), 1) << "a click sound among " << sounds->Items().size() << " players";
    }
}

// The link is looked up at each tap, so changing the stored value between taps is enough to try a
// web link, another kind of text and an empty value.
TEST_F(SettingsMenusTest, PrivacyLinkGoesToTheLinkOpenerOnly) {
    tavik::ResourcesService::SetResource("PrivacyPolicy", "https://tavik.games/privacy");
    Open("SettingsMenu");
    Tap("SettingsMenu", "Panel/PrivacyButton");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://tavik.games/privacy"}));

    // A stored value that is not a web link is refused by the opener, and an empty one is reported.
    opened.clear();
    tavik::ResourcesService::SetResource("PrivacyPolicy", "file:///etc/passwd; rm -rf ~");
    Tap("SettingsMenu", "Panel/PrivacyButton");
    EXPECT_TRUE(opened.empty());
    tavik::ResourcesService::SetResource("PrivacyPolicy", "");
    Tap("SettingsMenu", "Panel/PrivacyButton");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(logs.Contains("PrivacyPolicy URL is empty"));

    // The button's own link comes first.
    engine::GameObject* go = engine::GameObject::Create("Privacy", menus->GetGameObject());
    go->GetTransform()->SetSize({200.f, 200.f});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    // The stored value is still empty here, so an opened link can only be the one given to the
    // button itself.
    auto* own = go->AddComponent<ButtonPrivacyPolicy>("https://example.org/p");
    Frame();
    own->OnClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/p"}));
}

// Plays the advertisement twice, closing it early the first time and watching it through the
// second. Payment, flying coins and message are checked separately because they happen at
// different moments.
TEST_F(SettingsMenusTest, FreeCoinsAfterACompletedAdvertisementOnce) {
    Open("SettingsMenu");
    engine::GameObject* button = At("SettingsMenu", "Panel/FreeCoinsButton");
    EXPECT_EQ(button->FindByPath("Price")->GetComponent<engine::Text>()->GetText(), "+50");
    const double coins = resources->GetResourceValue("coin", 0);

    Tap(button);
    // Everything below needs the advertisement on screen, so the test stops here without it.
    ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
    Run(0.5f);
    engine::AdSimulator::PressClose();
    Run(0.3f);
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins) << "closed early: nothing";
    EXPECT_EQ(Message(), "Watch the whole video to get the reward.") << "closed early: said";
    EXPECT_TRUE(button->GetComponent<engine::Button>()->IsInteractable());
    Run(2.f);  // the message leaves

    // Another advertisement has to become available before the second try. The limit of 600 frames
    // keeps a missing one from hanging the test.
    for (int i = 0; i < 600 && !ads->IsRewardAvailable(); ++i) Frame();
    Tap(button);
    Run(2.2f);  // earned, the advertisement still on screen
    // The amount is stored as soon as the reward is earned, so it does not depend on how the
    // advertisement is closed. Only the flight waits until the player can see it.
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 50.0) << "granted when earned";
    EXPECT_TRUE(fly->GetGameObject()->GetComponentsInChildren<tavik::menus::FlyIcon>().empty())
        << "no coin flies behind the advertisement";
    engine::AdSimulator::PressClose();
    Frame();
    Frame();
    EXPECT_GT(fly->GetGameObject()->GetComponentsInChildren<tavik::menus::FlyIcon>().size(), 0u)
        << "the coins fly once it has closed";
    EXPECT_EQ(Message(), "") << "nothing to say after a whole advertisement";
    // The flying coins only show the payment: the stored value must not grow a second time because
    // of them.
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 50.0);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->IsInteractable()) << "granted once";
    // An advertisement is made ready again, so the refused tap comes from the reward being used up
    // and not from a lack of advertisements.
    for (int i = 0; i < 600 && !ads->IsRewardAvailable(); ++i) Frame();
    Tap(button);
    EXPECT_FALSE(engine::AdSimulator::IsFullScreenShowing());
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 50.0);
    EXPECT_EQ(Message(), "More free coins after your next round.")
        << "the used button says when it comes back";
}

// The message comes up over the settings menu, which must stay open beneath it.
TEST_F(SettingsMenusTest, WithoutAnAdvertisementFreeCoinsShowTheMessage) {
    NoRewardedAdvertisement();
    Open("SettingsMenu");
    Tap("SettingsMenu", "Panel/FreeCoinsButton");
    EXPECT_TRUE(IsShown("TextMessageMenu"));
    EXPECT_TRUE(IsShown("SettingsMenu"));
}

// The first list names all objects concerned, the other two the groups that take turns. "Both" is
// only in the group with A, so it appears and disappears together with A.
TEST_F(SettingsMenusTest, ShowHideObjectsFlipsItsGroups) {
    engine::GameObject* root = menus->GetGameObject();
    engine::GameObject* a = engine::GameObject::Create("A", root);
    engine::GameObject* b = engine::GameObject::Create("B", root);
    engine::GameObject* both = engine::GameObject::Create("Both", root);
    engine::GameObject* go = engine::GameObject::Create("Toggle", root);
    go->AddComponent<engine::Button>();
    auto* toggle = go->AddComponent<ButtonShowHideObjects>();
    toggle->SetObjects({a, b, both}, {a, both}, {b});
    Frame();
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf()) << "nothing applied at start";
    struct Step {
        bool a, b, both;
    } steps[] = {{true, false, true}, {false, true, false}, {true, false, true}};
    // The first click shows the first group and hides B, the second does the reverse, and the
    // third is back at the first state.
    for (const Step& s : steps) {
        toggle->OnClick();
        EXPECT_EQ(a->ActiveSelf(), s.a);
        EXPECT_EQ(b->ActiveSelf(), s.b);
        EXPECT_EQ(both->ActiveSelf(), s.both);
    }
}

// Starts without a stored choice, so the player has to pick a language before the menu can be
// left. Afterwards the same menu can be closed freely.
TEST_F(SettingsMenusTest, LanguageMenuLocksItsCloseButtonsUntilAFirstChoice) {
    ASSERT_FALSE(localization->IsUserSetLanguage());
    Open("LanguageMenu");
    auto* menu = Menu<LanguageMenu>();
    ASSERT_EQ(menu->Cells().size(), localization->GetSupportedLanguages().size());
    // Checked once with an assert because the lines below use the cell directly.
    ASSERT_NE(Cell(SystemLanguage::English), nullptr);
    EXPECT_TRUE(Cell(SystemLanguage::English)->IsSelected()) << "the current language";
    EXPECT_FALSE(At("LanguageMenu", "Panel/CloseButton")->GetComponent<engine::Button>()->IsInteractable());
    // The two ways out are tried in turn, since the disabled button alone would not hold back the
    // back key.
    Tap("LanguageMenu", "Panel/CloseButton");
    menu->ClickBackButton();
    EXPECT_TRUE(IsShown("LanguageMenu")) << "neither the close button nor the back key leave";

    // Choosing a cell only moves the mark; the select button applies it.
    Tap(Cell(SystemLanguage::German)->GetGameObject());
    EXPECT_TRUE(Cell(SystemLanguage::German)->IsSelected());
    EXPECT_FALSE(Cell(SystemLanguage::English)->IsSelected());
    EXPECT_EQ(localization->CurrentLanguage(), SystemLanguage::English);
    Tap("LanguageMenu", "Panel/SelectButton");
    EXPECT_EQ(localization->CurrentLanguage(), SystemLanguage::German);
    EXPECT_TRUE(localization->IsUserSetLanguage());
    // The choice is stored under the language's name, not as a number.
    EXPECT_EQ(engine::Preferences::GetString("CurrentLanguage"), "German");
    EXPECT_TRUE(IsShown("MainMenu"));
    Run(0.4f);

    // Now the close button works; a cell chosen and then closed changes nothing.
    Open("LanguageMenu");
    EXPECT_TRUE(At("LanguageMenu", "Panel/CloseButton")->GetComponent<engine::Button>()->IsInteractable());
    // Marks French and leaves without the select button. The mark belongs to the menu only, so the
    // service must stay on German.
    Tap(Cell(SystemLanguage::French)->GetGameObject());
    Tap("LanguageMenu", "Panel/CloseButton");
    EXPECT_TRUE(IsShown("MainMenu"));
    EXPECT_EQ(localization->CurrentLanguage(), SystemLanguage::German);
    Run(0.4f);
    // The French mark from the abandoned choice must not survive: the cells are marked from the
    // service's language again when the menu is shown.
    Open("LanguageMenu");
    EXPECT_TRUE(Cell(SystemLanguage::German)->IsSelected()) << "the next show marks the current language";
    EXPECT_FALSE(Cell(SystemLanguage::French)->IsSelected());
}

}  // namespace
