// Full screen and the window's remembered placement: what the stored text means, how it is fitted
// to the displays there are now, and the window backend on SDL's dummy driver switching full
// screen with F11 and Alt+Enter and opening where it was left.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "platform/sdl/WindowBackend.h"
#include "platform/sdl/WindowPlacement.h"
#include "support/TestDataFolder.h"

using engine::Rect;
using engine::Vec2Int;
using engine::platform::WindowPlacement;

namespace {

// The text is x, y, width, height and a 0 or 1 for full screen. A negative position is valid, as a
// window may stand left of the main display.
TEST(WindowPlacement, TheStoredTextReadsBackOrIsRefused) {
    const WindowPlacement p{{-20, 35}, {600, 1000}, true};
    EXPECT_EQ(engine::platform::ParseWindowPlacement(engine::platform::FormatWindowPlacement(p)), p);
    // Refused in turn: nothing at all, too few numbers, one too many, a flag other than 0 or 1, no
    // numbers, a width too small, a height too large, and words after the end.
    for (const char* bad : {"", "1 2 3", "10 10 600 800 0 9", "10 10 600 800 2", "a b c d e",
                            "10 10 20 800 0", "10 10 600 99999 0", "10 10 600 800 0 trailing"})
        EXPECT_EQ(engine::platform::ParseWindowPlacement(bad), std::nullopt) << bad;
    // Extra blanks do no harm.
    EXPECT_EQ(engine::platform::ParseWindowPlacement(" 5 6  700 900 0 "),
              (WindowPlacement{{5, 6}, {700, 900}}));
}

// The window's middle picks the display; the size is then cut to it and the position moved until
// the window fits. "Half off the edge" has its middle at 1500 + 270 = 1770, on the first display,
// so x becomes 1920 - 540 = 1380 and y 1040 - 960 = 80. At 1700 the middle is 1970, on the second,
// so x rises to 1920 and y drops to 1024 - 960 = 64. With no display under it the window is
// centred on the first: (1920 - 540) / 2 = 690.
TEST(WindowPlacement, APlacementIsFittedToTheDisplaysThereAreNow) {
    const std::vector<Rect> two{{0.f, 0.f, 1920.f, 1040.f}, {1920.f, 0.f, 1280.f, 1024.f}};
    struct Case {
        const char* what;
        WindowPlacement stored;
        WindowPlacement fitted;
    } cases[] = {
        {"as it was", {{100, 50}, {540, 960}}, {{100, 50}, {540, 960}}},
        {"on the second display", {{2000, 20}, {540, 960}}, {{2000, 20}, {540, 960}}},
        {"taller than its display", {{100, 0}, {540, 1400}}, {{100, 0}, {540, 1040}}},
        {"half off the edge", {{1500, 500}, {540, 960}}, {{1380, 80}, {540, 960}}},
        {"its middle on the second", {{1700, 500}, {540, 960}}, {{1920, 64}, {540, 960}}},
        {"on a display that is gone", {{5000, 100}, {540, 960}, true}, {{690, 40}, {540, 960}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::platform::FitToDisplays(c.stored, two), c.fitted);
    }
    // Without displays there is nothing to fit to, and the result is empty instead of a made-up
    // place.
    EXPECT_EQ(engine::platform::FitToDisplays({}, {}), std::nullopt);
}

// A fresh data folder for each test, so a placement stored by another one cannot decide how this
// window opens.
class WindowFullScreen : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        data = testsupport::UseFreshDataFolder("mirrun-placement-");
    }
    void TearDown() override {
        engine::Preferences::Reset();
        engine::Application::Reset();
    }
    // Both runs of the last test open with these same options, so a difference between them comes
    // from what was stored.
    bool Open(engine::platform::WindowBackend& backend) {
        engine::platform::BackendOptions options;
        options.windowSize = {120, 200};
        options.assetsDir = MIRRUN_ASSETS_DIR;
        options.audio = false;
        options.rememberPlacement = true;
        std::string error;
        return backend.Open(options, error);
    }
    // Pushes the press and the release, both with the same key and modifiers, as a real stroke
    // would bring them.
    static void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
    std::string data;
};

TEST_F(WindowFullScreen, F11AndAltEnterSwitchFullScreenAndAreNotTheGamesKeys) {
    engine::platform::WindowBackend backend;
    ASSERT_TRUE(Open(backend));
    ASSERT_TRUE(engine::Application::CanSetFullScreen());
    EXPECT_FALSE(engine::Application::IsFullScreen());
    Key(SDLK_F11);
    // The switch happens inside Poll. Neither the press nor the release may reach the game, hence
    // the empty key list.
    engine::FrameInput in = backend.Poll();
    EXPECT_TRUE(engine::Application::IsFullScreen());
    EXPECT_TRUE(in.keys.empty());
    Key(SDLK_RETURN, KMOD_LALT);
    in = backend.Poll();
    EXPECT_FALSE(engine::Application::IsFullScreen());
    EXPECT_TRUE(in.keys.empty());
    Key(SDLK_RETURN);  // without Alt it is the game's Enter
    in = backend.Poll();
    ASSERT_FALSE(in.keys.empty());
    EXPECT_EQ(in.keys.front().name, "Return");
    EXPECT_TRUE(engine::Application::SetFullScreen(true));  // the display page's switch
    EXPECT_TRUE(engine::Application::IsFullScreen());
}

TEST_F(WindowFullScreen, TheNextRunOpensAsTheWindowWasLeft) {
    {
        engine::platform::WindowBackend backend;
        ASSERT_TRUE(Open(backend));
        backend.Poll();
        ASSERT_TRUE(engine::Application::SetFullScreen(true));
        // Closed before the text is read below and before the second window opens, as one run of
        // the game ends before the next.
        backend.Close();
    }
    const std::optional<WindowPlacement> stored = engine::platform::ParseWindowPlacement(
        engine::Preferences::GetString(engine::platform::WindowPlacementKey));
    // Stops here if nothing valid was stored, since the lines below look into the optional.
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->fullScreen);
    EXPECT_EQ(stored->size, (Vec2Int{120, 200})) << "the windowed size is kept for the way back";
    engine::platform::WindowBackend again;
    ASSERT_TRUE(Open(again));
    // Nobody asked this window for full screen; it follows the stored placement.
    EXPECT_TRUE(engine::Application::IsFullScreen());
}

}  // namespace
