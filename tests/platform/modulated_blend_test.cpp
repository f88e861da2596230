// The tinted and faded blend must give SDL's bytes exactly: what it draws straight onto the screen
// sits next to what SDL draws into the cached static layer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "platform/sdl/ModulatedBlend.h"

using engine::platform::BlendModulated;
using engine::platform::BlendTint;

namespace {

// A width of 37 gives nine groups of four and one pixel left over in each row, so both the grouped
// path and the tail of a row blender get compared. Keep the width off a multiple of four.
constexpr int kW = 37, kH = 29;  // rows of 4-pixel groups and a remainder

// Each tint and target format gets two targets with the same starting pixels: SDL blits onto one,
// BlendModulated draws onto the other, and the results must match byte for byte.
TEST(ModulatedBlendTest, GivesSdlsBytesForEveryTintOntoBothTargetFormats) {
    // The fixed seed repeats the same pixels on every run. Source and target pixels come from this
    // one sequence, so an extra draw anywhere shifts all the later ones.
    std::mt19937 random(7);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(src, nullptr);
    // Random pixels, with whole rows fully transparent and fully opaque among them.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t p = random();
            // Only the alpha bits are cleared and the colour stays random, so colour leaking from
            // a transparent pixel would show. Rows 1, 8, 15 and 22 are transparent, rows 2, 9, 16
            // and 23 opaque.
            if (y % 7 == 1) p &= 0x00FFFFFFu;
            if (y % 7 == 2) p |= 0xFF000000u;
            std::memcpy(static_cast<uint8_t*>(src->pixels) + y * src->pitch + x * 4, &p, 4);
        }
    // No entry is 255 in all four values: SDL blits that case by another path, which the untinted
    // test covers.
    const BlendTint tints[] = {{255, 255, 255, 254}, {255, 255, 255, 128}, {255, 255, 255, 1},
                               {255, 255, 255, 0},   {204, 153, 255, 179}, {0, 0, 0, 255},
                               {255, 128, 3, 255},   {17, 250, 99, 31}};
    for (const uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (const BlendTint& t : tints) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " tint " + std::to_string(t.r) + "," +
                         std::to_string(t.g) + "," + std::to_string(t.b) + "," + std::to_string(t.a));
            SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
            SDL_Surface* got = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    // One value goes into both targets, because a blend depends on what lies
                    // beneath it.
                    const uint32_t p = random();
                    std::memcpy(static_cast<uint8_t*>(want->pixels) + y * want->pitch + x * 4, &p, 4);
                    std::memcpy(static_cast<uint8_t*>(got->pixels) + y * got->pitch + x * 4, &p, 4);
                }
            // The modulation is state of the source surface and outlasts a blit, so it is set
            // again for each tint. It leaves the stored pixels alone, which is why BlendModulated
            // can read the same source and take the tint as an argument.
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(src, t.r, t.g, t.b);
            SDL_SetSurfaceAlphaMod(src, t.a);
            ASSERT_EQ(SDL_BlitSurface(src, nullptr, want, nullptr), 0);
            BlendModulated(static_cast<const uint8_t*>(src->pixels), src->pitch,
                           static_cast<uint8_t*>(got->pixels), got->pitch, kW, kH, t,
                           format == SDL_PIXELFORMAT_ARGB8888);
            int off = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const auto* a = static_cast<const uint8_t*>(want->pixels) + y * want->pitch + x * 4;
                    const auto* b = static_cast<const uint8_t*>(got->pixels) + y * got->pitch + x * 4;
                    // All four bytes count, including the one RGB888 leaves unused. The right side
                    // of && runs only on a mismatch, so every differing pixel is counted but just
                    // the first three are printed.
                    if (std::memcmp(a, b, 4) != 0 && off++ < 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": SDL " << std::hex
                                      << *(const uint32_t*)a << ", ours " << *(const uint32_t*)b;
                }
            EXPECT_EQ(off, 0);
            SDL_FreeSurface(want);
            SDL_FreeSurface(got);
        }
    SDL_FreeSurface(src);
}

#if defined(__x86_64__) || defined(__i386__)
// An untinted copy takes SDL's MMX blitter on x86, whose sums differ from the generic ones.
TEST(ModulatedBlendTest, AnUntintedCopyGivesSdlsBytesOntoBothTargetFormats) {
    std::mt19937 random(11);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(src, nullptr);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t p = random();
            if ((x + y) % 5 == 0) p &= 0x00FFFFFFu;      // fully transparent
            // Runs after the transparent mask, so a pixel matching both, such as (0, 0), ends
            // opaque. The diagonals mix alphas within a group: in row 0, x = 5 is transparent and
            // x = 7 opaque.
            if ((x + 2 * y) % 7 == 0) p |= 0xFF000000u;  // opaque
            std::memcpy(static_cast<uint8_t*>(src->pixels) + y * src->pitch + x * 4, &p, 4);
        }
    // Colour and alpha modulation stay at their default of 255, which makes this a plain alpha
    // blend.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    for (const uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Surface* got = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t p = random();
                std::memcpy(static_cast<uint8_t*>(want->pixels) + y * want->pitch + x * 4, &p, 4);
                std::memcpy(static_cast<uint8_t*>(got->pixels) + y * got->pitch + x * 4, &p, 4);
            }
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, want, nullptr), 0);
        engine::platform::BlendStraight(static_cast<const uint8_t*>(src->pixels), src->pitch,
                                        static_cast<uint8_t*>(got->pixels), got->pitch, kW, kH);
        int off = 0;
        // Counts differing rows, not pixels, comparing 37 * 4 = 148 bytes of each and leaving out
        // any padding up to the pitch.
        for (int y = 0; y < kH; ++y)
            off += std::memcmp(static_cast<const uint8_t*>(want->pixels) + y * want->pitch,
                               static_cast<const uint8_t*>(got->pixels) + y * got->pitch, kW * 4) != 0;
        EXPECT_EQ(off, 0) << "rows differ";
        SDL_FreeSurface(want);
        SDL_FreeSurface(got);
    }
    SDL_FreeSurface(src);
}
#endif

}  // namespace
