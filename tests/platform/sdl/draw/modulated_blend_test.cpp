// The blends onto the frame must give SDL's bytes exactly: what they draw straight onto the screen
// sits next to what SDL draws into the cached static layer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/draw/ModulatedBlend.h"

using engine::platform::BlendColor;
using engine::platform::BlendModulated;
using engine::platform::BlendStraight;
using engine::platform::BlendTint;
namespace plain = engine::platform::plain;

namespace {

constexpr int kW = 37, kH = 29;  // rows of 4-pixel groups and a remainder

// A surface of random pixels; `edit(x, y, pixel)` may change each.
template <class Edit>
SDL_Surface* RandomPixels(uint32_t format, std::mt19937& random, Edit edit) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = edit(x, y, uint32_t(random()));
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, &p, 4);
        }
    return s;
}

int RowsDiffering(SDL_Surface* a, SDL_Surface* b) {
    int off = 0;
    for (int y = 0; y < kH; ++y)
        off += std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                           static_cast<const uint8_t*>(b->pixels) + y * b->pitch, kW * 4) != 0;
    return off;
}

// Blits `src` with SDL onto a random target of `format` and blends it with `ours` onto a copy of
// that target; the rows that differ.
template <class Ours>
int DifferingFromSdl(SDL_Surface* src, uint32_t format, std::mt19937& random, Ours ours) {
    SDL_Surface* want = RandomPixels(format, random, [](int, int, uint32_t p) { return p; });
    SDL_Surface* got = SDL_ConvertSurface(want, want->format, 0);
    EXPECT_EQ(SDL_BlitSurface(src, nullptr, want, nullptr), 0);
    ours(static_cast<const uint8_t*>(src->pixels), src->pitch, static_cast<uint8_t*>(got->pixels),
         got->pitch);
    const int off = RowsDiffering(want, got);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
    return off;
}

TEST(ModulatedBlendTest, GivesSdlsBytesForEveryTintOntoBothTargetFormats) {
    std::mt19937 random(7);
    // Whole rows fully transparent and fully opaque among the others.
    SDL_Surface* src = RandomPixels(SDL_PIXELFORMAT_ARGB8888, random, [](int, int y, uint32_t p) {
        if (y % 7 == 1) p &= 0x00FFFFFFu;
        if (y % 7 == 2) p |= 0xFF000000u;
        return p;
    });
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    const BlendTint tints[] = {{255, 255, 255, 254}, {255, 255, 255, 128}, {255, 255, 255, 1},
                               {255, 255, 255, 0},   {204, 153, 255, 179}, {0, 0, 0, 255},
                               {255, 128, 3, 255},   {17, 250, 99, 31}};
    for (const uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (const BlendTint& t : tints) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " tint " + std::to_string(t.r) + "," +
                         std::to_string(t.g) + "," + std::to_string(t.b) + "," + std::to_string(t.a));
            SDL_SetSurfaceColorMod(src, t.r, t.g, t.b);
            SDL_SetSurfaceAlphaMod(src, t.a);
            EXPECT_EQ(DifferingFromSdl(src, format, random,
                                       [&](const uint8_t* s, int sp, uint8_t* d, int dp) {
                                           BlendModulated(s, sp, d, dp, kW, kH, t,
                                                          format == SDL_PIXELFORMAT_ARGB8888);
                                       }),
                      0);
        }
    SDL_FreeSurface(src);
}

// One colour over the target is the blend of a copy of that colour, untinted (whose sums are
// checked against SDL above): the same bytes, onto both formats.
TEST(ModulatedBlendTest, AColourBlendsAsACopyOfItself) {
    std::mt19937 random(5);
    for (const uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (const BlendTint c :
             {BlendTint{10, 20, 30, 140}, BlendTint{255, 255, 255, 1}, BlendTint{0, 0, 0, 254},
              BlendTint{200, 100, 50, 255}, BlendTint{9, 8, 7, 0}}) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " alpha " + std::to_string(c.a));
            const bool dstAlpha = format == SDL_PIXELFORMAT_ARGB8888;
            SDL_Surface* want = RandomPixels(format, random, [](int, int, uint32_t p) { return p; });
            SDL_Surface* got = SDL_ConvertSurface(want, want->format, 0);
            const uint32_t pixel = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
            const std::vector<uint32_t> row(kW, pixel);
            BlendModulated(reinterpret_cast<const uint8_t*>(row.data()), 0,
                           static_cast<uint8_t*>(want->pixels), want->pitch, kW, kH, BlendTint{}, dstAlpha);
            BlendColor(static_cast<uint8_t*>(got->pixels), got->pitch, kW, kH, c, dstAlpha);
            EXPECT_EQ(RowsDiffering(want, got), 0);
            SDL_FreeSurface(want);
            SDL_FreeSurface(got);
        }
}

// The four-at-a-time loops against the pixel-at-a-time ones (what targets without SSE2 run) on
// random pixels in runs of see-through, opaque and mixed ones, every width up to a few groups.
TEST(ModulatedBlendTest, TheWideLoopsGiveThePlainLoopsBytes) {
    std::mt19937 random(13);
    auto runs = [&](int x, int, uint32_t p) {
        switch ((x / 4 + int(random() % 3)) % 3) {
        case 0: return p & 0x00FFFFFFu;
        case 1: return p | 0xFF000000u;
        default: return p;
        }
    };
    const BlendTint tints[] = {BlendTint{}, BlendTint{255, 255, 255, 128}, BlendTint{255, 255, 255, 0},
                               BlendTint{30, 200, 90, 255}, BlendTint{250, 3, 128, 77}};
    for (const uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (const int w : {1, 3, 4, 5, 8, 11, kW}) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " width " + std::to_string(w));
            const bool dstAlpha = format == SDL_PIXELFORMAT_ARGB8888;
            SDL_Surface* src = RandomPixels(SDL_PIXELFORMAT_ARGB8888, random, runs);
            const auto* sp = static_cast<const uint8_t*>(src->pixels);
            auto same = [&](auto wide, auto narrow) {
                SDL_Surface* a = RandomPixels(format, random, [](int, int, uint32_t p) { return p; });
                SDL_Surface* b = SDL_ConvertSurface(a, a->format, 0);
                wide(static_cast<uint8_t*>(a->pixels), a->pitch);
                narrow(static_cast<uint8_t*>(b->pixels), b->pitch);
                const int off = RowsDiffering(a, b);
                SDL_FreeSurface(a);
                SDL_FreeSurface(b);
                return off;
            };
            for (const BlendTint& t : tints) {
                SCOPED_TRACE("tint " + std::to_string(t.r) + "," + std::to_string(t.g) + "," +
                             std::to_string(t.b) + "," + std::to_string(t.a));
                EXPECT_EQ(same([&](uint8_t* d,
                                   int dp) { BlendModulated(sp, src->pitch, d, dp, w, kH, t, dstAlpha); },
                               [&](uint8_t* d, int dp) {
                                   plain::BlendModulated(sp, src->pitch, d, dp, w, kH, t, dstAlpha);
                               }),
                          0);
                EXPECT_EQ(same([&](uint8_t* d, int dp) { BlendColor(d, dp, w, kH, t, dstAlpha); },
                               [&](uint8_t* d, int dp) { plain::BlendColor(d, dp, w, kH, t, dstAlpha); }),
                          0);
            }
            EXPECT_EQ(same([&](uint8_t* d, int dp) { BlendStraight(sp, src->pitch, d, dp, w, kH); },
                           [&](uint8_t* d, int dp) { plain::BlendStraight(sp, src->pitch, d, dp, w, kH); }),
                      0);
            SDL_FreeSurface(src);
        }
}

#if defined(__x86_64__) || defined(__i386__)
// An untinted copy takes SDL's MMX blitter on x86, whose sums differ from the generic ones.
TEST(ModulatedBlendTest, AnUntintedCopyGivesSdlsBytesOntoBothTargetFormats) {
    std::mt19937 random(11);
    SDL_Surface* src = RandomPixels(SDL_PIXELFORMAT_ARGB8888, random, [](int x, int y, uint32_t p) {
        if ((x + y) % 5 == 0) p &= 0x00FFFFFFu;      // fully transparent
        if ((x + 2 * y) % 7 == 0) p |= 0xFF000000u;  // opaque
        return p;
    });
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    for (const uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        EXPECT_EQ(DifferingFromSdl(src, format, random,
                                   [](const uint8_t* s, int sp, uint8_t* d, int dp) {
                                       BlendStraight(s, sp, d, dp, kW, kH);
                                   }),
                  0);
    }
    SDL_FreeSurface(src);
}
#endif

}  // namespace
