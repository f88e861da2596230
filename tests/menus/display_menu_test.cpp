// The display page of the settings: its switches store the player's looks, and the full-screen
// switch is there only where the window can change to full screen.
#include <gtest/gtest.h>

#include <vector>

#include "MainMenusFixture.h"
#include "core/persistence/PlayerLooks.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"

namespace {

using tavik::PlayerLooks;

// Taps the switches of the display page and checks three things against each other: the look as
// the game reads it, the value kept in the preferences and the part of the switch on screen. The
// full-screen row depends on a handler registered with the application, so one test runs without
// it and the other registers it before the menus are built.
class DisplayMenuTest : public menustest::MainMenusTest {
protected:
    // The preferences are reached through static calls, so a look switched on here could otherwise
    // be seen by a later test in the same process.
    void TearDown() override { engine::Preferences::Reset(); }
};

TEST_F(DisplayMenuTest, EachSwitchStoresItsLookAndShowsIt) {
    BuildMainMenus();
    Open("DisplayMenu");
    struct Case {
        const char* row;
        PlayerLooks::Option option;
        std::string_view key;
    } cases[] = {
        {"Panel/ColorBlind", PlayerLooks::Option::ColorBlind, PlayerLooks::ColorBlindKey},
        {"Panel/HighContrast", PlayerLooks::Option::HighContrast, PlayerLooks::HighContrastKey},
        {"Panel/ReducedMotion", PlayerLooks::Option::ReducedMotion, PlayerLooks::ReducedMotionKey},
    };
    // Each look is switched on and off again, so a case leaves nothing on for the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string sw = std::string(c.row) + "/Switch";
        EXPECT_FALSE(PlayerLooks::IsOn(c.option));
        EXPECT_TRUE(At("DisplayMenu", (sw + "/Off").c_str())->ActiveSelf());
        Tap("DisplayMenu", sw.c_str());
        EXPECT_TRUE(PlayerLooks::IsOn(c.option));
        // The fallback of -1 tells a value that was never stored from a stored 0.
        EXPECT_EQ(engine::Preferences::GetInt(c.key, -1), 1);
        EXPECT_TRUE(At("DisplayMenu", (sw + "/On").c_str())->ActiveSelf());
        Tap("DisplayMenu", sw.c_str());
        EXPECT_FALSE(PlayerLooks::IsOn(c.option));
    }
    EXPECT_EQ(At("DisplayMenu", "Panel/FullScreen"), nullptr) << "no window to make full screen";
}

TEST_F(DisplayMenuTest, TheFullScreenSwitchAsksTheWindow) {
    std::vector<bool> asked;
    // Stands in for the window: it notes the request, reports the new state back and accepts. The
    // report is what lets the second tap ask for the opposite, giving true and then false.
    engine::Application::SetFullScreenHandler([&](bool on) {
        asked.push_back(on);
        engine::Application::ReportFullScreen(on);
        return true;
    });
    BuildMainMenus();
    Open("DisplayMenu");
    ASSERT_NE(At("DisplayMenu", "Panel/FullScreen"), nullptr);
    Tap("DisplayMenu", "Panel/FullScreen/Switch");
    Tap("DisplayMenu", "Panel/FullScreen/Switch");
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

}  // namespace
