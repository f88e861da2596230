// A small scene with a scrolling picture (MaterialOffsetAnimation on an Image) run frame by frame:
// at two moments the window's software renderer, which draws each frame by what changed, and the
// headless rasteriser, which draws it whole, show the same bytes, and the picture has moved by
// its speed times the time gone, wrapping around.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/CanvasMapping.h"
#include "platform/PlatformTestSupport.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/WindowBackend.h"
#include "util/RotateNode.h"

namespace {

using engine::Vec2;
using namespace platformtest;

constexpr int kW = 120, kH = 200;
// Four upright bands of four texels each, left to right.
const Rgba kBands[4] = {{230, 30, 30, 255}, {30, 200, 60, 255}, {40, 60, 220, 255}, {240, 220, 40, 255}};

std::string WriteBands() {
    const TestPicture picture = TestPicturePath("bands.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 4, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgba& c = kBands[x / 4];
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = 255;
        }
    EXPECT_EQ(IMG_SavePNG(s, picture.file.c_str()), 0);
    SDL_FreeSurface(s);
    return picture.name;
}

// The screenshot at `path` as RGBA32 bytes, row by row.
std::string PixelsOf(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    std::string bytes;
    for (int y = 0; y < s->h; ++y)
        bytes.append(static_cast<const char*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    return bytes;
}

Rgba At(const std::string& rgba, int x, int y) {
    const auto* p = reinterpret_cast<const uint8_t*>(rgba.data()) + (size_t(y) * kW + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

class ScrollingTextureScene : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        engine::platform::BackendOptions options;
        options.windowSize = {kW, kH};
        options.assetsDir = TestAssetsDir();
        options.audio = false;
        std::string error;
        ASSERT_TRUE(headless.Open(options, error)) << error;
        ASSERT_TRUE(window.Open(options, error)) << error;
        ASSERT_NE(window.RendererName().find("software"), std::string::npos) << window.RendererName();
    }
    void TearDown() override {
        game.Shutdown();
        unsetenv("SDL_RENDER_DRIVER");
        engine::Application::Reset();
    }

    engine::platform::HeadlessBackend headless;
    engine::platform::WindowBackend window;
    engine::Engine game;
};

TEST_F(ScrollingTextureScene, TheWindowAndTheHeadlessRasteriserShowTheSameScrollAtTwoMoments) {
    const std::string bands = WriteBands();
    game.SetRenderBackend(&headless);
    engine::FrameInput input;
    input.screenSize = {kW, kH};
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // A still picture beside the scrolling one, which the window keeps from frame to frame.
    auto* still = engine::GameObject::Create("Still", canvas);
    still->AddComponent<engine::Image>()->SetSprite("pictures/cell_red.png");
    auto* strip = engine::GameObject::Create("Strip", canvas);
    for (engine::GameObject* go : {still, strip}) {
        go->GetTransform()->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        go->GetTransform()->SetPivot({0.f, 0.f});
    }
    still->GetTransform()->SetSize({300.f, 300.f});
    still->GetTransform()->SetWorldPosition({100.f, 1400.f});
    strip->GetTransform()->SetSize({960.f, 480.f});
    strip->GetTransform()->SetWorldPosition({60.f, 400.f});
    auto* image = strip->AddComponent<engine::Image>();
    image->SetSprite(bands);
    auto* scroll = strip->AddComponent<tavik::MaterialOffsetAnimation>();
    scroll->SetOffsetSpeed({0.25f, 0.f});

    float lastShift = -1.f;
    for (int moment : {61, 91}) {
        SCOPED_TRACE(moment);
        while (engine::Time::FrameCount() < moment) {
            game.Step(input, 1.f / 60.f);
            window.Present(game.GetDrawList());
        }
        const engine::DrawList& list = game.GetDrawList();
        const std::string inWindow =
            TempPathRemovedAtExit("scroll_window_" + std::to_string(moment) + ".png");
        const std::string inHeadless =
            TempPathRemovedAtExit("scroll_headless_" + std::to_string(moment) + ".png");
        ASSERT_TRUE(window.SaveScreenshot(list, inWindow));
        ASSERT_TRUE(headless.SaveScreenshot(list, inHeadless));
        const std::string w = PixelsOf(inWindow), h = PixelsOf(inHeadless);
        ASSERT_EQ(w.size(), size_t(kW) * kH * 4);
        EXPECT_TRUE(w == h) << "the window's frame, drawn by its changes, equals the frame drawn whole";

        // Where the strip is on the screen, and how far the picture has moved through it.
        const auto mapping = engine::platform::CanvasMapping::For(list, {kW, kH});
        const Vec2 left = mapping.CanvasToRender({60.f, 640.f}),
                   right = mapping.CanvasToRender({1020.f, 640.f});
        const float width = right.x - left.x;
        const float offset = scroll->Offset().x;
        EXPECT_NEAR(offset, 0.25f * float(engine::Time::TimeSinceStart()), 1e-4f);
        const float shift = offset - std::floor(offset);
        EXPECT_NE(shift, lastShift);
        lastShift = shift;
        // Each band's colour is where the picture, moved left by `shift` of its width, puts it:
        // sampled a texel and a half inside the bands, away from the linear blend at their edges.
        int checked = 0;
        for (int px = int(std::ceil(left.x)); px < int(right.x); ++px) {
            const float u = (float(px) + 0.5f - left.x) / width + shift;
            const float texel = (u - std::floor(u)) * 16.f, within = texel - 4.f * std::floor(texel / 4.f);
            if (within < 1.5f || within > 2.5f) continue;
            const Rgba& want = kBands[int(texel / 4.f) % 4];
            EXPECT_TRUE(Near(At(h, px, int(left.y)), want.r, want.g, want.b)) << "x " << px << ", u " << u;
            ++checked;
        }
        EXPECT_GE(checked, 8);
    }
}

}  // namespace
