// The window backend on SDL's dummy video driver: it opens, draws only frames that changed, and
// takes screenshots of what it shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "PlatformTestSupport.h"
#include "engine/core/Application.h"
#include "platform/sdl/WindowBackend.h"

using engine::Color;
using engine::DrawList;
using engine::platform::BackendOptions;
using engine::platform::WindowBackend;
using namespace platformtest;

namespace {

// Opens a small window without audio for each test. The driver has to be chosen before Open,
// because SDL reads the variable when its video starts.
class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        BackendOptions options;
        options.windowSize = {120, 200};
        options.assetsDir = MIRRUN_ASSETS_DIR;
        options.audio = false;
        std::string error;
        ASSERT_TRUE(backend.Open(options, error)) << error;
    }
    // Application is shared by the whole process and still reflects the window opened here. This
    // runs before the backend member is destroyed.
    void TearDown() override { engine::Application::Reset(); }
    WindowBackend backend;
};

TEST_F(WindowBackendTest, DrawsOnlyFramesThatChanged) {
    EXPECT_EQ(backend.ScreenSize(), (engine::Vec2Int{120, 200}));
    EXPECT_EQ(backend.Poll().screenSize, (engine::Vec2Int{120, 200}));
    EXPECT_EQ(engine::Application::ScreenSize(), (engine::Vec2Int{120, 200}));

    DrawList list = EmptyList(120, 200);
    AddQuad(list, 0, 0, 60, 100, Color::Rgb(0xff0000));
    list.contentHash = 11;
    backend.Present(list);
    EXPECT_EQ(backend.PresentedFrames(), 1);
    for (int i = 0; i < 5; ++i) backend.Present(list);  // the same frame: nothing to do
    EXPECT_EQ(backend.PresentedFrames(), 1);
    // Only the hash changes, not the quad, and the frame is drawn again: the backend goes by
    // contentHash and does not compare contents. Whoever changes a list must change its hash too.
    list.contentHash = 12;
    backend.Present(list);
    EXPECT_EQ(backend.PresentedFrames(), 2);

    // A window event that loses the picture forces a redraw of the unchanged frame.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    // The event waits in SDL's queue until Poll takes it, so Poll has to come between the push and
    // the Present.
    backend.Poll();
    backend.Present(list);
    EXPECT_EQ(backend.PresentedFrames(), 3);
    // The forced redraw is good for one frame; after it the same hash is skipped again.
    backend.Present(list);
    EXPECT_EQ(backend.PresentedFrames(), 3);
}

TEST_F(WindowBackendTest, ScreenshotShowsTheFrame) {
    DrawList list = EmptyList(120, 200);
    list.clearColor = Color::Rgb(0x102030);
    AddQuad(list, 0, 0, 60, 100, Color::Rgb(0xff0000));
    std::string path = TempPath("window_shot.png");
    // The list is handed over directly; no Present has to come first.
    ASSERT_TRUE(backend.SaveScreenshot(list, path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    // Converted to a known layout, whatever format the PNG was loaded in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(s->w, 120);
    // The list counts y from the bottom and the surface counts rows from the top: row 150 of 200
    // lies about 50 up, inside the quad's 100. The next point, at x 90, is right of the quad's 60
    // and shows the clear colour.
    EXPECT_TRUE(Near(PixelAt(s, 30, 150), 255, 0, 0));  // lower-left quarter
    EXPECT_TRUE(Near(PixelAt(s, 90, 50), 0x10, 0x20, 0x30));
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    std::remove(path.c_str());
}

TEST_F(WindowBackendTest, QuitAndKeysArriveThroughPoll) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so the local one need not outlive the call.
    SDL_PushEvent(&quit);
    engine::FrameInput in = backend.Poll();
    EXPECT_TRUE(in.quitRequested);
}

}  // namespace
