// The headless backend's life cycle: backends opened one after the other (and side by side) in one
// process each draw correctly, pictures and text included.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "PlatformTestSupport.h"
#include "engine/core/Application.h"
#include "engine/render/RenderBackend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/WindowBackend.h"

using engine::Color;
using engine::DrawList;
using engine::TextureRegistry;
using engine::platform::BackendOptions;
using engine::platform::HeadlessBackend;
using engine::platform::WindowBackend;
using namespace platformtest;

namespace {

// A solid 16 x 16 picture written once for the whole file.
std::string SolidPicture() {
    static const std::string path = [] {
        TestPicture p = TestPicturePath("headless_reopen_solid.png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 140, 220, 255));
        IMG_SavePNG(s, p.file.c_str());
        SDL_FreeSurface(s);
        return p.name;
    }();
    return path;
}

// A picture quad on the left, a red quad on the right, a line of white text at the top.
DrawList Scene() {
    DrawList list = EmptyList(100, 200);
    AddQuad(list, 0, 0, 50, 100, Color::White(), TextureRegistry::Intern(SolidPicture()));
    AddQuad(list, 50, 0, 50, 100, Color::Rgb(0xff0000));
    AddText(list, "Mirrun", {5, 190}, 20);
    return list;
}

void ExpectScene(HeadlessBackend& backend) {
    SDL_Surface* s = backend.Rasterise(Scene());
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Near(PixelAt(s, 25, 150), 30, 140, 220));
    EXPECT_TRUE(Near(PixelAt(s, 75, 150), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(s, 50, 50), 0, 0, 0));
    int lit = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 0; x < 100; ++x) lit += PixelAt(s, x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 40) << "the text is missing";
    EXPECT_EQ(backend.Drawer()->LastStats().skipped, 0);
    EXPECT_EQ(backend.Drawer()->LastStats().textCommands, 1);
}

BackendOptions SmallScreen() {
    BackendOptions options;
    options.windowSize = {100, 200};
    options.assetsDir = TestAssetsDir();
    return options;
}

TEST(HeadlessBackendLifeTest, BackendsOpenedOneAfterAnotherEachDrawTheSame) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto backend = std::make_unique<HeadlessBackend>();
        std::string error;
        ASSERT_TRUE(backend->Open(SmallScreen(), error)) << error;
        EXPECT_EQ(backend->TextureSize(SolidPicture()).x, 16);
        EXPECT_GT(backend->MeasureText("", 20, "Mirrun").width, 20.f);
        ExpectScene(*backend);
        ExpectScene(*backend);  // the cached textures of the first frame
    }
}

TEST(HeadlessBackendLifeTest, ReopenedAfterCloseDrawsAgain) {
    HeadlessBackend backend;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::string error;
        ASSERT_TRUE(backend.Open(SmallScreen(), error)) << error;
        ExpectScene(backend);
        backend.Close();
        EXPECT_EQ(backend.Rasterise(Scene()), nullptr);  // closed: nothing to draw into
    }
}

TEST(HeadlessBackendLifeTest, ClosingOneBackendLeavesAnotherWorking) {
    HeadlessBackend first, second;
    std::string error;
    ASSERT_TRUE(first.Open(SmallScreen(), error)) << error;
    ASSERT_TRUE(second.Open(SmallScreen(), error)) << error;
    ExpectScene(first);
    ExpectScene(second);
    first.Close();
    ExpectScene(second);
    // Pictures and fonts not seen before still load after the other backend shut its libraries.
    TestPicture other = TestPicturePath("headless_reopen_other.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, other.file.c_str()), 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(second.TextureSize(other.name).x, 4);
    EXPECT_GT(second.MeasureText("bold", 20, "Level").width, 10.f);
    std::remove(other.file.c_str());
}

TEST(HeadlessBackendLifeTest, AWindowOpenedAndClosedAroundItLeavesItDrawing) {
    // The window starts and stops SDL itself (SDL_Quit, IMG_Quit) and makes its own textures.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    HeadlessBackend headless;
    std::string error;
    ASSERT_TRUE(headless.Open(SmallScreen(), error)) << error;
    ExpectScene(headless);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            WindowBackend window;
            BackendOptions options = SmallScreen();
            options.audio = false;
            ASSERT_TRUE(window.Open(options, error)) << error;
            std::string shot = TempPath("headless_reopen_window.png");
            EXPECT_TRUE(window.SaveScreenshot(Scene(), shot));
            std::remove(shot.c_str());
        }
        ExpectScene(headless);
        HeadlessBackend later;
        ASSERT_TRUE(later.Open(SmallScreen(), error)) << error;
        ExpectScene(later);
    }
    engine::Application::Reset();
}

}  // namespace
