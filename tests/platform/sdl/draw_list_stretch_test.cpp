// Large, strongly magnified pictures on SDL's software renderer (headless screenshots): a 270 x 480
// picture over a whole portrait screen, upright, mirrored, tinted and rotated, at several sizes.
// Both triangles of every quad must show the picture, not what lies past its pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/render/RenderBackend.h"
#include "platform/headless/HeadlessBackend.h"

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
    TestPicture picture = TestPicturePath(name);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPicW, kPicH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!quadrants) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, kSolid.r, kSolid.g, kSolid.b, 255));
    } else {
        for (int q = 0; q < 4; ++q) {
            SDL_Rect r{(q % 2) * kPicW / 2, (q / 2) * kPicH / 2, kPicW / 2, kPicH / 2};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, kQuadrant[q].r, kQuadrant[q].g, kQuadrant[q].b, 255));
        }
    }
    EXPECT_EQ(IMG_SavePNG(s, picture.file.c_str()), 0);
    SDL_FreeSurface(s);
    return picture.name;
}

// The quad's shape: where each picture corner lands (canvas units) and how its two triangles run.
struct QuadCase {
    const char* name;
    float angleDegrees = 0.f;    // about the canvas centre
    float scale = 1.f;           // of the whole-canvas quad, about the centre
    bool mirrored = false;       // u runs right to left
    bool otherDiagonal = false;  // triangles share the top-left/bottom-right diagonal instead
    Color tint = Color::White();
};

class StretchedPictureTest : public ::testing::TestWithParam<engine::Vec2Int> {
protected:
    static constexpr float kCanvasW = 1080.f, kCanvasH = 1920.f;

    void SetUp() override {
        size = GetParam();
        BackendOptions options;
        options.windowSize = size;
        options.assetsDir = TestAssetsDir();
        std::string error;
        ASSERT_TRUE(backend.Open(options, error)) << error;
        if (solidPath.empty()) solidPath = WritePicture("stretch_solid.png", false);
        if (quadPath.empty()) quadPath = WritePicture("stretch_quadrants.png", true);
    }

    // Canvas position of picture point (u, v) (v down) for the case's transform.
    static Vec2 Place(const QuadCase& c, float u, float v) {
        float x = (u - 0.5f) * kCanvasW * c.scale, y = (0.5f - v) * kCanvasH * c.scale;
        float a = c.angleDegrees * 3.14159265f / 180.f;
        return {kCanvasW * 0.5f + x * std::cos(a) - y * std::sin(a),
                kCanvasH * 0.5f + x * std::sin(a) + y * std::cos(a)};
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
        for (uint32_t i : c.otherDiagonal ? std::vector<uint32_t>{1, 2, 3, 1, 3, 0}
                                          : std::vector<uint32_t>{0, 1, 2, 0, 2, 3})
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
        return {mul(mul(c.r, tint.r), tint.a), mul(mul(c.g, tint.g), tint.a), mul(mul(c.b, tint.b), tint.a),
                255};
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
                    << "uv " << u << ", " << v << " at pixel " << p.x << ", " << p.y << ": " << got.r << " "
                    << got.g << " " << got.b;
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

TEST_P(StretchedPictureTest, HugeQuadsReachingFarPastTheScreenShowTheirMiddle) {
    // Forty times the screen: corners tens of thousands of pixels out, the picture's centre (where
    // its four quadrants meet) at the screen's centre.
    for (float angle : {0.f, 10.f}) {
        SCOPED_TRACE(angle);
        QuadCase c{"huge", angle, 40.f};
        SDL_Surface* s = backend.Rasterise(QuadList(c, TextureRegistry::Intern(quadPath)));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(backend.Drawer()->LastStats().skipped, 0);
        // 60 pixels either side of the centre, in uv.
        const float du = 60.f / (40.f * float(size.x)), dv = 60.f / (40.f * float(size.y));
        for (float u : {0.5f - du, 0.5f + du})
            for (float v : {0.5f - dv, 0.5f + dv}) {
                engine::Vec2Int p = PixelOf(c, u, v);
                ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y) << p.x << ", " << p.y;
                Rgba want = kQuadrant[(u < 0.5f ? 0 : 1) + (v < 0.5f ? 0 : 2)];
                Rgba got = PixelAt(s, p.x, p.y);
                EXPECT_TRUE(Near(got, want.r, want.g, want.b, 4))
                    << "uv " << u << ", " << v << " at pixel " << p.x << ", " << p.y;
            }
    }
}

// A 30 x 30 picture: a red ring 10 texels wide around a green centre.
std::string RingPicture() {
    static const std::string path = [] {
        TestPicture p = TestPicturePath("stretch_ring.png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_Rect centre{10, 10, 10, 10};
        SDL_FillRect(s, &centre, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        EXPECT_EQ(IMG_SavePNG(s, p.file.c_str()), 0);
        SDL_FreeSurface(s);
        return p.name;
    }();
    return path;
}

TEST_P(StretchedPictureTest, NineSliceAndFilledPicturesKeepTheirPieces) {
    const float k = float(size.x) / kCanvasW;  // pixels per canvas unit
    DrawList list;
    list.canvasSize = {kCanvasW, kCanvasH};
    list.canvasScale = k;
    TextureId ring = TextureRegistry::Intern(RingPicture());
    // Nine slices over canvas x 40..1040, y 100..1900 with 60-unit borders, laid out as the engine's
    // sliced images are: rows bottom to top, two triangles a cell sharing the cell's rising diagonal.
    const float xs[4] = {40.f, 100.f, 980.f, 1040.f}, ys[4] = {100.f, 160.f, 1840.f, 1900.f};
    const float us[4] = {0.f, 1.f / 3.f, 2.f / 3.f, 1.f}, vs[4] = {1.f, 2.f / 3.f, 1.f / 3.f, 0.f};
    for (int yi = 0; yi < 4; ++yi)
        for (int xi = 0; xi < 4; ++xi)
            list.vertices.push_back({{xs[xi], ys[yi]}, {us[xi], vs[yi]}, Color::White()});
    engine::DrawCommand sliced;
    sliced.texture = ring;
    for (uint32_t yi = 0; yi < 3; ++yi)
        for (uint32_t xi = 0; xi < 3; ++xi) {
            uint32_t a = yi * 4 + xi, b = (yi + 1) * 4 + xi, c = (yi + 1) * 4 + xi + 1, d = yi * 4 + xi + 1;
            for (uint32_t i : {a, b, c, a, c, d}) list.indices.push_back(i);
        }
    sliced.indexCount = uint32_t(list.indices.size());
    list.commands.push_back(sliced);
    // A bar filled 61 % from the left along the bottom (canvas y 20..80), cut inside a texel.
    const float fill = 0.61f;
    AddQuad(list, 40.f, 20.f, 1000.f * fill, 60.f, Color::White(), ring);
    for (int i = 0; i < 4; ++i) list.vertices[list.vertices.size() - 4 + size_t(i)].uv.x *= fill;

    SDL_Surface* s = backend.Rasterise(list);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(backend.Drawer()->LastStats().skipped, 0);
    // Inside the sliced quad every pixel is the ring's red or the centre's green (a mix only along
    // their border): no seams between the pieces, no stretched corners.
    auto px = [&](float canvasX, float canvasY) {
        return engine::Vec2Int{int(canvasX * k), int(float(size.y) - canvasY * k)};
    };
    engine::Vec2Int lo = px(40.f, 1900.f), hi = px(1040.f, 100.f);
    engine::Vec2Int centreLo = px(100.f, 1840.f), centreHi = px(980.f, 160.f);
    long seams = 0, wrongSide = 0;
    for (int y = lo.y + 1; y < hi.y - 1; ++y)
        for (int x = lo.x + 1; x < hi.x - 1; ++x) {
            Rgba c = PixelAt(s, x, y);
            if (c.r + c.g < 240 || c.b > 10) ++seams;
            bool inCentre =
                x > centreLo.x + 2 && x < centreHi.x - 2 && y > centreLo.y + 2 && y < centreHi.y - 2;
            bool inRing =
                x < centreLo.x - 2 || x > centreHi.x + 2 || y < centreLo.y - 2 || y > centreHi.y + 2;
            if ((inCentre && !Near(c, 0, 255, 0, 4)) || (inRing && !Near(c, 255, 0, 0, 4))) ++wrongSide;
        }
    EXPECT_EQ(seams, 0);
    EXPECT_EQ(wrongSide, 0);
    // The bar shows the picture's left 61 %: red ring, then green centre from 10/30 of the picture,
    // and ends at 61 % of the width.
    int barY = px(0.f, 50.f).y;
    EXPECT_TRUE(Near(PixelAt(s, px(60.f, 0.f).x, barY), 255, 0, 0, 4));
    EXPECT_TRUE(Near(PixelAt(s, px(540.f, 0.f).x, barY), 0, 255, 0, 4));
    EXPECT_TRUE(Near(PixelAt(s, px(40.f + 1000.f * fill + 3.f, 0.f).x, barY), 0, 0, 0, 4));
}

// A copy taller than the scaling scratch is scaled a chunk of rows at a time. Each chunk must
// sample at the whole copy's positions, and a tinted one is blended onto the picture by our own
// blend: the copy must be SDL's own, byte for byte, with no seam where one chunk meets the next.
TEST(ScaledCopyTest, ACopyScaledInChunksIsSdlsOwnCopy) {
    constexpr int kW = 1080, kH = 1920, kNoiseW = 97, kNoiseH = 131;
    TestPicture noise = TestPicturePath("stretch_noise.png");
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, kNoiseW, kNoiseH, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kNoiseH; ++y)
        for (int x = 0; x < kNoiseW; ++x) {
            auto* px = static_cast<uint8_t*>(pic->pixels) + y * pic->pitch + x * 4;
            const uint8_t v[4] = {uint8_t(x * 37 + y * 11), uint8_t(x * 5 + y * 71), uint8_t(x * 91 + y * 3),
                                  uint8_t(60 + (x * 13 + y * 7) % 190)};
            std::memcpy(px, v, 4);
        }
    ASSERT_EQ(IMG_SavePNG(pic, noise.file.c_str()), 0);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(pic);
    ASSERT_NE(argb, nullptr);

    BackendOptions options;
    options.windowSize = {kW, kH};
    options.assetsDir = TestAssetsDir();
    HeadlessBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(options, error)) << error;
    const TextureId picture = TextureRegistry::Intern(noise.name);
    const Color under = Color::Rgb(0x305070);
    struct Case {
        const char* name;
        SDL_Rect target;  // pixels, y down
        Color tint;
    } const cases[] = {
        {"magnified over most of the screen", {31, 57, 1003, 1777}, Color::White()},
        {"tinted and faded", {5, 200, 1070, 1500}, Color{204 / 255.f, 153 / 255.f, 1.f, 179 / 255.f}},
        {"a narrow column", {400, 10, 61, 1900}, Color::White()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = EmptyList(float(kW), float(kH));
        AddQuad(list, 0.f, 0.f, float(kW), float(kH), under);
        const SDL_Rect& t = c.target;
        AddQuad(list, float(t.x), float(kH - t.y - t.h), float(t.w), float(t.h), c.tint, picture);
        SDL_Surface* got = backend.Rasterise(list);
        ASSERT_NE(got, nullptr);
        // The copy is blended straight onto the picture (an untinted one on x86 only, where SDL's
        // sums for it are known).
#if defined(__x86_64__) || defined(__i386__)
        EXPECT_GT(backend.Drawer()->LastStats().directBlends, 0);
#else
        EXPECT_EQ(backend.Drawer()->LastStats().directBlends > 0, c.tint.r < 1.f || c.tint.a < 1.f);
#endif

        SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, got->format->format);
        SDL_FillRect(want, nullptr, SDL_MapRGB(want->format, 0x30, 0x50, 0x70));
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, argb);
        ASSERT_NE(tex, nullptr);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(tex, Uint8(std::lround(c.tint.r * 255.f)),
                               Uint8(std::lround(c.tint.g * 255.f)), Uint8(std::lround(c.tint.b * 255.f)));
        SDL_SetTextureAlphaMod(tex, Uint8(std::lround(c.tint.a * 255.f)));
        ASSERT_EQ(SDL_RenderCopy(sdl, tex, nullptr, &t), 0);
        SDL_RenderPresent(sdl);

        long off = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba a = PixelAt(got, x, y), b = PixelAt(want, x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) {
                    if (off++ == 0) firstX = x, firstY = y;
                }
            }
        EXPECT_EQ(off, 0) << "first at " << firstX << ", " << firstY;
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(want);
    }
    SDL_FreeSurface(argb);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, StretchedPictureTest,
                         ::testing::Values(engine::Vec2Int{540, 960}, engine::Vec2Int{1080, 1920},
                                           engine::Vec2Int{2160, 3840}),
                         [](const auto& param) {
                             return std::to_string(param.param.x) + "x" + std::to_string(param.param.y);
                         });

}  // namespace
