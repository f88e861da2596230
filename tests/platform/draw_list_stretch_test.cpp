// Large, strongly magnified pictures on SDL's software renderer (headless screenshots): a 270 x 480
// picture over a whole portrait screen, upright, mirrored, tinted and rotated, at several sizes.
// Both triangles of every quad must show the picture, not what lies past its pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "platform/headless/HeadlessBackend.h"
#include "PlatformTestSupport.h"

using engine::Color;
using engine::DrawList;
using engine::TextureId;
using engine::TextureRegistry;
using engine::Vec2;
using engine::platform::BackendOptions;
using engine::platform::HeadlessBackend;
using namespace platformtest;

namespace {

constexpr int kPicW = 270, kPicH = 480;
const Rgba kSolid{40, 200, 90, 255};
// Quadrants of the four-colour picture (row 0 at the top): top-left, top-right, bottom-left, bottom-right.
const Rgba kQuadrant[4] = {{220, 30, 30, 255}, {30, 200, 40, 255}, {30, 60, 220, 255}, {230, 210, 20, 255}};

std::string WritePicture(const std::string& name, bool quadrants) {
    std::string path = testing::TempDir() + name;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPicW, kPicH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!quadrants) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, kSolid.r, kSolid.g, kSolid.b, 255));
    } else {
        for (int q = 0; q < 4; ++q) {
            SDL_Rect r{(q % 2) * kPicW / 2, (q / 2) * kPicH / 2, kPicW / 2, kPicH / 2};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, kQuadrant[q].r, kQuadrant[q].g, kQuadrant[q].b, 255));
        }
    }
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

// The quad's shape: where each picture corner lands (canvas units) and how its two triangles run.
struct QuadCase {
    const char* name;
    float angleDegrees = 0.f;   // about the canvas centre
    float scale = 1.f;          // of the whole-canvas quad, about the centre
    bool mirrored = false;      // u runs right to left
    bool otherDiagonal = false; // triangles share the top-left/bottom-right diagonal instead
    Color tint = Color::White();
};

class StretchedPictureTest : public ::testing::TestWithParam<engine::Vec2Int> {
protected:
    static constexpr float kCanvasW = 1080.f, kCanvasH = 1920.f;

    void SetUp() override {
        size = GetParam();
        BackendOptions options;
        options.windowSize = size;
        options.assetsDir = MIRRUN_ASSETS_DIR;
        std::string error;
        ASSERT_TRUE(backend.Open(options, error)) << error;
        if (solidPath.empty()) solidPath = WritePicture("stretch_solid.png", false);
        if (quadPath.empty()) quadPath = WritePicture("stretch_quadrants.png", true);
    }

    // Canvas position of picture point (u, v) (v down) for the case's transform.
    static Vec2 Place(const QuadCase& c, float u, float v) {
        float x = (u - 0.5f) * kCanvasW * c.scale, y = (0.5f - v) * kCanvasH * c.scale;
        float a = c.angleDegrees * 3.14159265f / 180.f;
        return {kCanvasW * 0.5f + x * std::cos(a) - y * std::sin(a), kCanvasH * 0.5f + x * std::sin(a) + y * std::cos(a)};
    }

    DrawList QuadList(const QuadCase& c, TextureId texture) {
        DrawList list;
        list.canvasSize = {kCanvasW, kCanvasH};
        list.canvasScale = float(size.x) / kCanvasW;
        list.clearColor = Color::Black();
        auto uOf = [&](float u) { return c.mirrored ? 1.f - u : u; };
        // Lower-left, upper-left, upper-right, lower-right, as the engine's quads come.
        const float corners[4][2] = {{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
        for (auto& k : corners) list.vertices.push_back({Place(c, k[0], k[1]), {uOf(k[0]), k[1]}, c.tint});
        for (uint32_t i : c.otherDiagonal ? std::vector<uint32_t>{1, 2, 3, 1, 3, 0} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3})
            list.indices.push_back(i);
        engine::DrawCommand cmd;
        cmd.texture = texture;
        cmd.indexCount = 6;
        list.commands.push_back(cmd);
        return list;
    }

    // Render pixel of picture point (u, v).
    engine::Vec2Int PixelOf(const QuadCase& c, float u, float v) const {
        Vec2 p = Place(c, u, v);
        float k = float(size.x) / kCanvasW;
        return {int(p.x * k), int(float(size.y) - p.y * k)};
    }

    static Rgba Tinted(Rgba c, Color tint) {
        auto mul = [](int v, float t) { return int(std::lround(v * t)); };
        // Straight alpha over black: the tinted colour times its alpha.
        return {mul(mul(c.r, tint.r), tint.a), mul(mul(c.g, tint.g), tint.a), mul(mul(c.b, tint.b), tint.a), 255};
    }

    engine::Vec2Int size;
    HeadlessBackend backend;
    static std::string solidPath, quadPath;
};

std::string StretchedPictureTest::solidPath;
std::string StretchedPictureTest::quadPath;

const QuadCase kCases[] = {
    {"upright"},
    {"upright, other diagonal", 0.f, 1.f, false, true},
    {"mirrored", 0.f, 1.f, true},
    {"tinted and faded", 0.f, 1.f, false, false, Color{1.f, 0.5f, 1.f, 0.5f}},
    {"rotated 20 degrees", 20.f, 0.8f},
    {"rotated 90 degrees, over the edges", 90.f, 1.3f},
};

TEST_P(StretchedPictureTest, SolidPictureFillsItsWholeQuad) {
    // Upright quads cover the screen: every pixel is the picture's colour.
    for (const QuadCase& c : kCases) {
        if (c.angleDegrees != 0.f) continue;
        SCOPED_TRACE(c.name);
        SDL_Surface* s = backend.Rasterise(QuadList(c, TextureRegistry::Intern(solidPath)));
        ASSERT_NE(s, nullptr);
        Rgba want = Tinted(kSolid, c.tint);
        long wrong = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (!Near(PixelAt(s, x, y), want.r, want.g, want.b, 3)) {
                    if (wrong++ == 0) firstX = x, firstY = y;
                }
        EXPECT_EQ(wrong, 0) << "first wrong pixel at " << firstX << ", " << firstY;
        EXPECT_EQ(backend.Drawer()->LastStats().triangleCommands, 1);
    }
}

TEST_P(StretchedPictureTest, EveryQuadrantLandsWhereItBelongsInBothTriangles) {
    // Points well inside each quadrant of the picture, on both sides of either diagonal.
    const float at[4] = {0.08f, 0.4f, 0.6f, 0.92f};
    for (const QuadCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = backend.Rasterise(QuadList(c, TextureRegistry::Intern(quadPath)));
        ASSERT_NE(s, nullptr);
        for (float u : at)
            for (float v : at) {
                engine::Vec2Int p = PixelOf(c, c.mirrored ? 1.f - u : u, v);
                if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) continue;  // off screen
                Rgba want = Tinted(kQuadrant[(u < 0.5f ? 0 : 1) + (v < 0.5f ? 0 : 2)], c.tint);
                Rgba got = PixelAt(s, p.x, p.y);
                EXPECT_TRUE(Near(got, want.r, want.g, want.b, 4))
                    << "uv " << u << ", " << v << " at pixel " << p.x << ", " << p.y << ": " << got.r << " " << got.g
                    << " " << got.b;
            }
        // Outside a quad that does not reach the edges, the clear colour shows.
        if (c.scale < 1.f) {
            EXPECT_TRUE(Near(PixelAt(s, 1, 1), 0, 0, 0));
            EXPECT_TRUE(Near(PixelAt(s, size.x - 2, size.y - 2), 0, 0, 0));
        }
        const auto& stats = backend.Drawer()->LastStats();
        EXPECT_EQ(stats.triangleCommands, 1);
        EXPECT_EQ(stats.skipped, 0);
        if (c.angleDegrees == 0.f) {
            EXPECT_EQ(stats.copiedQuads, 1);
        } else {
            EXPECT_GT(stats.splitTriangles, 0);  // too large for the software rasteriser in one piece
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, StretchedPictureTest,
                         ::testing::Values(engine::Vec2Int{540, 960}, engine::Vec2Int{1080, 1920},
                                           engine::Vec2Int{2160, 3840}),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
