// The back key (Escape, the back key of phones and browsers) on the main scene's menus, each opened
// the way a player opens it: by tapping its button on the main menu.
#include <gtest/gtest.h>

#include <string>

#include "MainMenusFixture.h"
#include "engine/storage/Preferences.h"
#include "menus/type1/LanguageMenu.h"

namespace {

using tavik::SystemLanguage;
using tavik::menus::type1::LanguageCell;
using tavik::menus::type1::LanguageMenu;

// Drives the main scene's menus with taps and back-key events, then checks which menu is on top.
// Each test starts with the main menu shown by SetUp, and taps aim at objects found by path inside
// a menu instance. Input is only queued, so every step runs frames before Top() or IsShown() is
// read, long enough for show and hide animations to end where a menu changes.
class BackKeyTest : public menustest::MainMenusTest {
protected:
    void SetUp() override { BuildMainMenus(); }

    // One press and release of the back key; the animations it starts end.
    void Back() {
        // The press gets a frame of its own before the release is queued, so the two never arrive
        // in the same frame.
        input.keys.push_back({"Escape", true});
        Frame();
        input.keys.push_back({"Escape", false});
        Run(0.5f);
    }
    tavik::menus::BaseMenu* Top() const { return menus->TopMenu(); }
    // The fallback name lets a failed assertion print its message even when no menu is on top,
    // instead of dereferencing null.
    std::string TopName() const { return Top() ? Top()->GetGameObject()->GetName() : "(none)"; }
};

TEST_F(BackKeyTest, EachPopUpOfTheMainMenuClosesBackToIt) {
    struct Case {
        const char* button;  // on the main menu
        const char* menu;    // what it opens
    };
    const Case cases[] = {
        {"Content/Row/WheelButton/Button", "SpinMenu"},
        {"Content/SettingsButton", "SettingsMenu"},
        {"Content/Column/DifficultyButton", "SelectDifficultMenu"},
        {"Content/Row/MoreGamesButton/Button", "MoreGamesMenu"},
    };
    // The cases share one fixture, so each must end on the main menu for the next tap to work. The
    // ASSERT at the top of the loop ends the whole test if the previous case left another menu
    // open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        ASSERT_EQ(Top(), menus->GetInstance("MainMenu"));
        Tap("MainMenu", c.button);
        Run(0.5f);
        ASSERT_TRUE(IsShown(c.menu));
        ASSERT_EQ(Top(), menus->GetInstance(c.menu)) << TopName();
        Back();
        EXPECT_FALSE(IsShown(c.menu));
        EXPECT_TRUE(IsShown("MainMenu"));
        EXPECT_EQ(Top(), menus->GetInstance("MainMenu")) << TopName();
    }
}

// Goes through the three ways out of the quit menu in turn: the back key, the stay button and the
// quit button. Quitting comes last because it is the one that sets the quit request.
TEST_F(BackKeyTest, OnTheMainMenuItAsksWhetherToQuitExceptInABrowser) {
    ASSERT_EQ(Top(), menus->GetInstance("MainMenu"));
    Back();
    ASSERT_EQ(Top(), menus->GetInstance("QuitMenu")) << TopName();
    Back();  // the back key again: stay
    EXPECT_EQ(Top(), menus->GetInstance("MainMenu")) << TopName();
    EXPECT_FALSE(engine.IsQuitRequested());
    Back();
    Tap("QuitMenu", "Panel/StayButton");
    Run(0.5f);
    EXPECT_EQ(Top(), menus->GetInstance("MainMenu")) << TopName();
    Back();
    Tap("QuitMenu", "Panel/QuitButton");
    EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(BackKeyTest, InABrowserTheMainMenuLeavesTheBackKeyToThePage) {
    engine::Application::SetPlatform("Web");
    Back();
    EXPECT_EQ(Top(), menus->GetInstance("MainMenu")) << TopName();
    EXPECT_FALSE(engine.IsQuitRequested());
}

TEST_F(BackKeyTest, TheLanguageMenuStaysUntilAFirstChoiceThenCloses) {
    ASSERT_FALSE(localization->IsUserSetLanguage());
    // Both routes must end on the main menu: even when the settings menu was the way in, closing
    // the language menu is expected to leave MainMenu on top.
    auto openFrom = [this](bool settings) {
        if (settings) {
            Tap("MainMenu", "Content/SettingsButton");
            Run(0.5f);
            Tap("SettingsMenu", "Panel/LanguageButton");
        } else {
            Tap("MainMenu", "Content/Row/LanguageButton/Button");
        }
        Run(0.5f);
    };
    for (bool settings : {false, true}) {
        SCOPED_TRACE(settings ? "from the settings" : "from the main menu");
        openFrom(settings);
        ASSERT_TRUE(IsShown("LanguageMenu"));
        Back();
        EXPECT_TRUE(IsShown("LanguageMenu")) << "no language chosen yet";
        EXPECT_EQ(Top(), menus->GetInstance("LanguageMenu")) << TopName();
        Back();
        EXPECT_TRUE(IsShown("LanguageMenu")) << "nor at the second press";
        // Leaves through a first choice.
        LanguageCell* english = nullptr;
        // An entry may be empty or have no data yet, so both are checked before its Id is read.
        for (const auto& cell : Menu<LanguageMenu>()->Cells())
            if (cell && cell->Data() && cell->Data()->Id == SystemLanguage::English) english = cell.Get();
        ASSERT_NE(english, nullptr);
        Tap(english->GetGameObject());
        Tap("LanguageMenu", "Panel/SelectButton");
        Run(0.5f);
        ASSERT_TRUE(localization->IsUserSetLanguage());
        ASSERT_EQ(Top(), menus->GetInstance("MainMenu")) << TopName();
        // Shown again, the key now closes it.
        openFrom(settings);
        ASSERT_TRUE(IsShown("LanguageMenu"));
        Back();
        EXPECT_FALSE(IsShown("LanguageMenu"));
        EXPECT_EQ(Top(), menus->GetInstance("MainMenu")) << TopName();
        // The stored choice has to go before Init runs; otherwise the second route would start
        // with a language already chosen and the first back press would close the menu.
        engine::Preferences::DeleteKey("CurrentLanguage");
        localization->Init(nullptr, nullptr);  // a new player for the next case
    }
}

TEST_F(BackKeyTest, TheRewardPopUpAndASpinningWheelIgnoreTheKey) {
    Tap("MainMenu", "Content/Row/WheelButton/Button");
    Run(0.5f);
    ASSERT_TRUE(IsShown("SpinMenu"));
    Tap("SpinMenu", "Panel/SpinButton");
    // Short enough to catch the wheel turning: with the 0.5 s inside Back(), the menu is checked
    // about 0.8 s after the spin starts.
    Run(0.3f);
    Back();
    EXPECT_TRUE(IsShown("SpinMenu")) << "the wheel is turning";
    // Waits at most 1200 frames and stops once the reward appears, so a spin that never ends fails
    // the next ASSERT instead of hanging.
    for (int i = 0; i < 1200 && !IsShown("RewardResourceMenu"); ++i) Frame();
    ASSERT_TRUE(IsShown("RewardResourceMenu"));
    Back();
    EXPECT_TRUE(IsShown("RewardResourceMenu")) << "it closes by itself";
    Run(2.f);
    EXPECT_FALSE(IsShown("RewardResourceMenu"));
    EXPECT_EQ(Top(), menus->GetInstance("SpinMenu")) << TopName();
}

}  // namespace
