// Textured triangles blended by TriangleBlit must give the bytes SDL's software renderer gives for
// the same triangle through SDL_RenderGeometry: they sit beside what SDL draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/draw/TriangleBlit.h"

using engine::platform::BlendTarget;
using engine::platform::BlitTriangle;
using engine::platform::PixelRect;
using engine::platform::TexelSource;

namespace {

constexpr int kW = 96, kH = 80;

// Owns its surface and frees it at the end of each round, also when an ASSERT returns early. Do
// not copy one, as both would free the same surface.
struct Picture {
    SDL_Surface* pixels = nullptr;  // ARGB8888
    ~Picture() { SDL_FreeSurface(pixels); }
};

// A picture of random pixels, some fully transparent, some opaque.
void Fill(SDL_Surface* s, std::mt19937& random) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = uint32_t(random());
            // Opaque is applied second and wins when both are picked, so about 15% of pixels end
            // up transparent, 25% are forced opaque and the rest keep a random alpha.
            if (random() % 5 == 0) p &= 0x00FFFFFFu;
            if (random() % 4 == 0) p |= 0xFF000000u;
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, &p, 4);
        }
}

SDL_Vertex Corner(std::mt19937& random, SDL_Color color) {
    // Corners fall up to 20 pixels outside the target, so many triangles cross its edges.
    std::uniform_real_distribution<float> x(-20.f, kW + 20.f), y(-20.f, kH + 20.f), uv(0.f, 1.f);
    SDL_Vertex v;
    v.position = SDL_FPoint{x(random), y(random)};
    v.tex_coord = SDL_FPoint{uv(random), uv(random)};
    // The distribution stops short of 1, so the edge is set by hand. There u times the width is
    // one past the last column: 70 in a picture whose columns end at 69.
    if (random() % 6 == 0) v.tex_coord.x = 1.f;  // the picture's far edge
    v.color = color;
    return v;
}

TEST(TriangleBlitTest, GivesSdlsBytesForRandomTrianglesTintsAndClipsOntoBothTargetFormats) {
    // The fixed seed makes a failing round come up again on the same standard library.
    std::mt19937 random(3);
    int drawn = 0, left = 0;
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (int round = 0; round < 300; ++round) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " round " + std::to_string(round));
            const int texW = 1 + int(random() % 70), texH = 1 + int(random() % 70);
            Picture picture{SDL_CreateRGBSurfaceWithFormat(0, texW, texH, 32, SDL_PIXELFORMAT_ARGB8888)};
            Fill(picture.pixels, random);
            SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
            Fill(want, random);
            // Copied before SDL draws, so both blends start from the same bytes.
            SDL_Surface* got = SDL_ConvertSurface(want, want->format, 0);

            // About a third of the rounds keep opaque white, the untinted case; the others tint
            // and fade at random.
            SDL_Color color{255, 255, 255, 255};
            if (random() % 3 != 0)
                color = SDL_Color{Uint8(random()), Uint8(random()), Uint8(random()), Uint8(random())};
            const SDL_Vertex v[3] = {Corner(random, color), Corner(random, color), Corner(random, color)};
            PixelRect clip{0, 0, kW, kH};
            // A clip may reach past the target: x up to 39 plus width up to 59 is 98, beyond the
            // 96 columns.
            const bool clipped = random() % 3 == 0;
            if (clipped)
                clip = PixelRect{int(random() % 40), int(random() % 40), 10 + int(random() % 50),
                                 5 + int(random() % 40)};

            // SDL: a streaming texture of the picture on a software renderer drawing into `want`.
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(want);
            ASSERT_NE(renderer, nullptr);
            SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STREAMING, texW, texH);
            ASSERT_NE(texture, nullptr);
            SDL_UpdateTexture(texture, nullptr, picture.pixels->pixels, picture.pixels->pitch);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
            if (clipped) SDL_RenderSetClipRect(renderer, &sdlClip);
            ASSERT_EQ(SDL_RenderGeometry(renderer, texture, v, 3, nullptr, 0), 0) << SDL_GetError();
            // SDL may queue draws, and the comparison reads the surface directly, so the queue
            // must be emptied first.
            SDL_RenderFlush(renderer);

            std::vector<uint32_t> rows;
            const TexelSource texels{
                static_cast<const uint8_t*>(picture.pixels->pixels), picture.pixels->pitch, {texW, texH}};
            const BlendTarget target{
                static_cast<uint8_t*>(got->pixels), got->pitch, {kW, kH}, format == SDL_PIXELFORMAT_ARGB8888};
            // On false the round is only counted, since SDL's drawing stands. On true whole rows
            // are compared, so a stray write outside the triangle or the clip fails too, as does a
            // change to RGB888's unused byte.
            if (BlitTriangle(texels, v[0], v[1], v[2], target, clip, rows)) {
                ++drawn;
                for (int y = 0; y < kH; ++y)
                    ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(want->pixels) + y * want->pitch,
                                          static_cast<uint8_t*>(got->pixels) + y * got->pitch, kW * 4),
                              0)
                        << "row " << y;
            } else {
                ++left;
            }
            // The order matters: destroying a renderer frees its textures, and the renderer draws
            // into `want`, so the texture goes first and the surface last.
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(want);
            SDL_FreeSurface(got);
        }
    }
    // Of 600 rounds, at most 99 may be refused; otherwise a BlitTriangle that always returned
    // false would pass.
    EXPECT_GT(drawn, 500) << "nearly every triangle is drawn here; " << left << " were left to SDL";
}

TEST(TriangleBlitTest, LeavesTrianglesOfSeveralColoursToSdl) {
    std::vector<uint32_t> pixel(4, 0xFF808080u), target(16, 0);
    // Pitches are in bytes: 8 for two texels, 16 for the frame's four pixels.
    const TexelSource texels{reinterpret_cast<const uint8_t*>(pixel.data()), 8, {2, 2}};
    const BlendTarget frame{reinterpret_cast<uint8_t*>(target.data()), 16, {4, 4}, true};
    SDL_Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                       {{4, 0}, {255, 255, 255, 255}, {1, 0}},
                       {{0, 4}, {255, 0, 0, 255}, {0, 1}}};
    std::vector<uint32_t> rows;
    EXPECT_FALSE(BlitTriangle(texels, v[0], v[1], v[2], frame, PixelRect{0, 0, 4, 4}, rows));
    // A refusal must leave the frame untouched, because SDL then draws the whole triangle onto it.
    EXPECT_EQ(target, std::vector<uint32_t>(16, 0)) << "nothing drawn";
    // With the corners alike the same triangle is accepted, so the colour alone caused the
    // refusal. An opaque texel under a white tint replaces the pixel exactly.
    v[2].color = v[0].color;
    EXPECT_TRUE(BlitTriangle(texels, v[0], v[1], v[2], frame, PixelRect{0, 0, 4, 4}, rows));
    EXPECT_EQ(target[0], 0xFF808080u);
}

}  // namespace
