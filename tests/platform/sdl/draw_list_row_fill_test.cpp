// On the software renderer a part of a picture whose rows are each one colour (a panel's middle,
// its top and bottom edges, a button's gradient) is drawn as fills of its rows' colours instead of
// being scaled and blended. It must look as the scaled copy does: the same pixels at full alpha,
// within a level or two where it is tinted, faded or see-through.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/render/RenderBackend.h"
#include "platform/headless/HeadlessBackend.h"

using engine::Color;
using engine::DrawList;
using engine::TextureRegistry;
using engine::platform::BackendOptions;
using engine::platform::HeadlessBackend;
using namespace platformtest;

namespace {

constexpr int kW = 400, kH = 600;
constexpr int kPicW = 100, kPicH = 160;
constexpr int kNoiseColumns = 8;  // left of them each row is one colour
constexpr int kRampRows = 6;      // the top rows fade in from transparent

// Rows of one colour right of a few columns of noise: a see-through ramp, then an opaque gradient.
std::string WriteRowsPicture() {
    TestPicture picture = TestPicturePath("row_fill.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPicW, kPicH, 32, SDL_PIXELFORMAT_RGBA32);
    const int ramp[kRampRows] = {0, 30, 80, 150, 210, 255};
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x) {
            auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            if (x < kNoiseColumns) {
                px[0] = uint8_t(x * 37 + y * 11);
                px[1] = uint8_t(x * 5 + y * 71);
                px[2] = uint8_t(x * 91 + y * 3);
                px[3] = 255;
            } else {
                px[0] = uint8_t(40 + 3 * y);
                px[1] = uint8_t(220 - y);
                px[2] = uint8_t(90 + (y * y) % 97);
                px[3] = uint8_t(y < kRampRows ? ramp[y] : 255);
            }
        }
    EXPECT_EQ(IMG_SavePNG(s, picture.file.c_str()), 0);
    SDL_FreeSurface(s);
    return picture.name;
}

struct Case {
    const char* name;
    SDL_Rect source;   // picture pixels
    float x, y, w, h;  // target, canvas units (one per pixel, y up)
    Color tint = Color::White();
    int tolerance = 0;     // levels
    bool clipped = false;  // a clip cuts the copy
};

// The opaque gradient, and all rows (the see-through ramp included), right of the noise.
constexpr SDL_Rect kOpaqueRows{kNoiseColumns, kRampRows, kPicW - kNoiseColumns, kPicH - kRampRows};
constexpr SDL_Rect kAllRows{kNoiseColumns, 0, kPicW - kNoiseColumns, kPicH};

// clang-format off
const Case kCases[] = {
    {"opaque rows magnified", kOpaqueRows, 40.f, 60.f, 300.f, 450.f},
    {"opaque rows shrunk", kOpaqueRows, 10.f, 10.f, 70.f, 100.f},
    {"opaque rows at their size", kOpaqueRows, 100.f, 100.f, float(kOpaqueRows.w), float(kOpaqueRows.h)},
    {"opaque rows, odd size", {kNoiseColumns + 3, kRampRows + 1, 57, 131}, 13.f, 27.f, 161.f, 517.f},
    {"opaque rows over the screen's edge", kOpaqueRows, -70.f, 300.f, 250.f, 400.f},
    {"opaque rows clipped", kOpaqueRows, 40.f, 60.f, 300.f, 450.f, Color::White(), 0, true},
    {"tinted", kOpaqueRows, 40.f, 60.f, 300.f, 450.f, Color{1.f, 0.5f, 0.8f, 1.f}, 2},
    {"faded", kOpaqueRows, 40.f, 60.f, 300.f, 450.f, Color{1.f, 1.f, 1.f, 0.45f}, 2},
    {"see-through rows", kAllRows, 40.f, 60.f, 300.f, 333.f, Color::White(), 2},
    {"see-through rows tinted and faded", kAllRows, 40.f, 60.f, 300.f, 333.f, Color{0.6f, 1.f, 1.f, 0.7f}, 2},
};
// clang-format on

DrawList CaseList(const Case& c, engine::TextureId picture) {
    DrawList list = EmptyList(float(kW), float(kH));
    // Two colours under the copy, so that blending shows.
    AddQuad(list, 0.f, 0.f, kW / 2.f, float(kH), Color::Rgb(0x203080));
    AddQuad(list, kW / 2.f, 0.f, kW / 2.f, float(kH), Color::Rgb(0xC08020));
    const size_t first = list.vertices.size();
    engine::DrawCommand& cmd = AddQuad(list, c.x, c.y, c.w, c.h, c.tint, picture);
    if (c.clipped) {
        cmd.clipped = true;
        cmd.clip = engine::Rect{c.x + 37.f, c.y + 51.f, c.w / 2.f, c.h / 3.f};
    }
    // AddQuad maps the whole picture; the case takes a part of it (v runs down the picture).
    const float u0 = float(c.source.x) / kPicW, u1 = float(c.source.x + c.source.w) / kPicW;
    const float v0 = float(c.source.y) / kPicH, v1 = float(c.source.y + c.source.h) / kPicH;
    const engine::Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    for (int k = 0; k < 4; ++k) list.vertices[first + size_t(k)].uv = uv[k];
    return list;
}

std::vector<Rgba> Pixels(SDL_Surface* s) {
    std::vector<Rgba> out;
    out.reserve(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) out.push_back(PixelAt(s, x, y));
    return out;
}

TEST(RowFillTest, RowsOfOneColourDrawnAsFillsLookAsTheScaledCopy) {
    BackendOptions options;
    options.windowSize = {kW, kH};
    options.assetsDir = TestAssetsDir();
    HeadlessBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(options, error)) << error;
    const engine::TextureId picture = TextureRegistry::Intern(WriteRowsPicture());
    ASSERT_NE(backend.Rasterise(EmptyList(float(kW), float(kH))), nullptr);  // makes the drawer
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        backend.Drawer()->SetRowFills(false);
        SDL_Surface* scaled = backend.Rasterise(CaseList(c, picture));
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(backend.Drawer()->LastStats().rowFilledQuads, 0);
        const std::vector<Rgba> want = Pixels(scaled);

        backend.Drawer()->SetRowFills(true);
        SDL_Surface* filled = backend.Rasterise(CaseList(c, picture));
        ASSERT_NE(filled, nullptr);
        EXPECT_EQ(backend.Drawer()->LastStats().rowFilledQuads, 1);
        const std::vector<Rgba> got = Pixels(filled);

        int worst = 0;
        long off = 0;
        size_t first = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            int d = std::max({std::abs(got[i].r - want[i].r), std::abs(got[i].g - want[i].g),
                              std::abs(got[i].b - want[i].b)});
            if (d > c.tolerance && off++ == 0) first = i;
            worst = std::max(worst, d);
        }
        EXPECT_EQ(off, 0) << "worst " << worst << " levels; first at " << first % kW << ", " << first / kW;
    }
    // A part that is not rows of one colour (the noise columns in it) is scaled as usual, and
    // where its rows are one colour over enough columns it is blended as bands of such rows,
    // alike within two levels.
    for (Case mixed : {kCases[0], kCases[5], kCases[9]}) {
        SCOPED_TRACE(std::string("with the noise: ") + mixed.name);
        mixed.source.x = 0;
        mixed.source.w += kNoiseColumns;
        mixed.tolerance = 2;
        backend.Drawer()->SetRowFills(false);
        SDL_Surface* scaled = backend.Rasterise(CaseList(mixed, picture));
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(backend.Drawer()->LastStats().rowBlendedBands, 0);
        const std::vector<Rgba> want = Pixels(scaled);
        backend.Drawer()->SetRowFills(true);
        SDL_Surface* banded = backend.Rasterise(CaseList(mixed, picture));
        ASSERT_NE(banded, nullptr);
        EXPECT_EQ(backend.Drawer()->LastStats().rowFilledQuads, 0);
        EXPECT_GT(backend.Drawer()->LastStats().rowBlendedBands, 3);
        const std::vector<Rgba> got = Pixels(banded);
        int worst = 0;
        for (size_t i = 0; i < got.size(); ++i)
            worst = std::max({worst, std::abs(got[i].r - want[i].r), std::abs(got[i].g - want[i].g),
                              std::abs(got[i].b - want[i].b)});
        EXPECT_LE(worst, mixed.tolerance);
    }
}

}  // namespace
