// The partial linear scaler against SDL's own scaling of the whole picture: every size pair gives
// SDL's pixels, and any part of the target is exactly those pixels of the whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/draw/LinearStretch.h"

using engine::platform::StretchLinear;
using engine::platform::StretchPart;
namespace plain = engine::platform::plain;

namespace {

struct Surface {
    SDL_Surface* s = nullptr;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    uint8_t* Row(int y) const { return static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch; }
};

void Noise(const Surface& picture, uint32_t seed) {
    std::mt19937 random(seed);
    for (int y = 0; y < picture.s->h; ++y)
        for (int x = 0; x < picture.s->w * 4; ++x) picture.Row(y)[x] = uint8_t(random());
}

// SDL's scaling of the whole source into a target of its own.
void SdlScaled(const Surface& source, const SDL_Rect& from, const Surface& target) {
    SDL_Rect to{0, 0, target.s->w, target.s->h};
    ASSERT_EQ(SDL_SoftStretchLinear(source.s, &from, target.s, &to), 0) << SDL_GetError();
}

}  // namespace

TEST(LinearStretchTest, GivesSdlsPixelsForTheWholeAndAnyPart) {
    struct Case {
        int srcW, srcH, dstW, dstH;
    };
    const Case cases[] = {
        {40, 30, 97, 71},    // magnified, odd sizes
        {300, 200, 61, 43},  // shrunk
        {64, 64, 64, 64},    // 1:1
        {5, 7, 900, 1100},   // strongly magnified: long pads at each edge
        {2, 2, 3, 300},      // the smallest blend
        {1, 9, 50, 40},      // one column: every target column is a pad
        {13, 1, 26, 5},      // one row
        {1000, 3, 7, 333},   // shrunk one way, magnified the other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcW << "x" << c.srcH << " -> " << c.dstW << "x" << c.dstH);
        // The source is a part inside a larger picture, as a nine-slice piece is.
        Surface picture(c.srcW + 6, c.srcH + 4);
        Noise(picture, uint32_t(c.srcW * 131 + c.dstH));
        const SDL_Rect from{4, 3, c.srcW, c.srcH};
        Surface sdl(c.dstW, c.dstH);
        SdlScaled(picture, from, sdl);
        const uint8_t* origin = picture.Row(from.y) + from.x * 4;

        std::vector<uint8_t> whole(size_t(c.dstW) * c.dstH * 4);
        ASSERT_TRUE(StretchLinear(origin, picture.s->pitch, c.srcW, c.srcH, c.dstW, c.dstH,
                                  StretchPart{0, 0, c.dstW, c.dstH}, whole.data(), c.dstW * 4));
        int differing = 0;
        for (int y = 0; y < c.dstH; ++y)
            differing +=
                std::memcmp(whole.data() + size_t(y) * c.dstW * 4, sdl.Row(y), size_t(c.dstW) * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows unlike SDL's";

        // Parts: a corner, an edge band, a middle piece, single pixels at the far corner.
        std::mt19937 random(uint32_t(c.dstW + c.dstH));
        std::vector<StretchPart> parts{{0, 0, 1, 1},
                                       {c.dstW - 1, c.dstH - 1, 1, 1},
                                       {0, c.dstH / 2, c.dstW, (c.dstH + 1) / 2},
                                       {c.dstW / 3, 0, (c.dstW + 2) / 3, c.dstH}};
        for (int k = 0; k < 6; ++k) {
            StretchPart p;
            p.x = int(random() % uint32_t(c.dstW));
            p.y = int(random() % uint32_t(c.dstH));
            p.w = 1 + int(random() % uint32_t(c.dstW - p.x));
            p.h = 1 + int(random() % uint32_t(c.dstH - p.y));
            parts.push_back(p);
        }
        for (const StretchPart& p : parts) {
            SCOPED_TRACE(testing::Message() << "part " << p.x << "," << p.y << " " << p.w << "x" << p.h);
            const int pitch = p.w * 4 + 12;  // rows apart by more than their pixels
            std::vector<uint8_t> out(size_t(pitch) * p.h, 0xEE);
            ASSERT_TRUE(StretchLinear(origin, picture.s->pitch, c.srcW, c.srcH, c.dstW, c.dstH, p, out.data(),
                                      pitch));
            int wrong = 0, touched = 0;
            for (int y = 0; y < p.h; ++y) {
                const uint8_t* got = out.data() + size_t(y) * pitch;
                wrong += std::memcmp(got, whole.data() + (size_t(p.y + y) * c.dstW + p.x) * 4,
                                     size_t(p.w) * 4) != 0;
                for (int b = p.w * 4; b < pitch; ++b) touched += got[b] != 0xEE;
            }
            EXPECT_EQ(wrong, 0) << "rows unlike the whole";
            EXPECT_EQ(touched, 0) << "bytes written between rows";
        }
    }
}

TEST(LinearStretchTest, RefusesWhatItCannotScale) {
    std::vector<uint8_t> pixels(64 * 4), out(64 * 4);
    const struct {
        int srcW, srcH, dstW, dstH;
        StretchPart part;
    } cases[] = {
        {0, 4, 8, 8, {0, 0, 1, 1}},      // empty source
        {4, 4, 8, -1, {0, 0, 1, 1}},     // negative target
        {70000, 1, 8, 8, {0, 0, 1, 1}},  // wider than SDL scales
        {4, 4, 8, 8, {7, 0, 2, 1}},      // part past the right edge
        {4, 4, 8, 8, {0, -1, 1, 1}},     // part above the top
        {4, 4, 8, 8, {0, 0, 0, 1}},      // empty part
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(
            StretchLinear(pixels.data(), 16, c.srcW, c.srcH, c.dstW, c.dstH, c.part, out.data(), 32));
    }
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0; }));
}

// The SSE2 loops against the same sums a pixel at a time, on random pictures, sizes and parts:
// magnified, minified, one texel wide or high, parts at the edges and in the middle.
TEST(LinearStretchTest, TheWideLoopsGiveThePlainLoopsBytes) {
    std::mt19937 random(17);
    for (int round = 0; round < 200; ++round) {
        const int srcW = 1 + int(random() % 60), srcH = 1 + int(random() % 60);
        const int dstW = 1 + int(random() % 150), dstH = 1 + int(random() % 150);
        StretchPart part;
        part.x = int(random() % unsigned(dstW));
        part.y = int(random() % unsigned(dstH));
        part.w = 1 + int(random() % unsigned(dstW - part.x));
        part.h = 1 + int(random() % unsigned(dstH - part.y));
        SCOPED_TRACE(std::to_string(srcW) + "x" + std::to_string(srcH) + " -> " + std::to_string(dstW) + "x" +
                     std::to_string(dstH) + " part " + std::to_string(part.x) + "," + std::to_string(part.y) +
                     " " + std::to_string(part.w) + "x" + std::to_string(part.h));
        Surface source(srcW, srcH), wide(part.w, part.h), narrow(part.w, part.h);
        Noise(source, uint32_t(random()));
        ASSERT_TRUE(StretchLinear(source.Row(0), source.s->pitch, srcW, srcH, dstW, dstH, part, wide.Row(0),
                                  wide.s->pitch));
        ASSERT_TRUE(plain::StretchLinear(source.Row(0), source.s->pitch, srcW, srcH, dstW, dstH, part,
                                         narrow.Row(0), narrow.s->pitch));
        for (int y = 0; y < part.h; ++y)
            ASSERT_EQ(std::memcmp(wide.Row(y), narrow.Row(y), size_t(part.w) * 4), 0) << "row " << y;
    }
}
