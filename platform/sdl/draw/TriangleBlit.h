#pragma once
// Textured triangles blended onto a 32-bit surface as SDL 2.26's software renderer draws them with
// SDL_RenderGeometry, byte for byte, at a fraction of the cost. SDL (SDL_SW_BlitTriangle, its
// blending path) takes each corner truncated to whole pixels and doubled, and each texel
// coordinate as u * width truncated (the largest of them one less, so they stay inside); it walks
// the triangle's bounding box (cut to the surface and the clip) with integer edge functions and
// the top-left rule, and for each pixel inside takes the texel at the barycentric mean of the
// corners' texel coordinates (nearest, two 64-bit divisions a pixel), then tints, fades,
// premultiplies and blends it with its integer sums, decoding both pixels through their formats.
//
// Here the texel coordinates are stepped exactly along each row (quotient and remainder), the
// texels a row covers are gathered, and the row is blended by BlendModulated, which has those very
// sums. Only the case the game uses is taken: an ARGB8888 picture, corners of one colour, every
// texel coordinate inside the picture. Anything else returns false and draws nothing, for SDL to
// draw it.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/CanvasMapping.h"

namespace engine::platform {

// The ARGB8888 pixels of a picture (rows `pitch` bytes apart).
struct TexelSource {
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    Vec2Int size;
};

// A 32-bit target: RGB888 (its fourth byte written 0) or, with `alpha`, ARGB8888.
struct BlendTarget {
    uint8_t* pixels = nullptr;
    int pitch = 0;
    Vec2Int size;
    bool alpha = false;
};

// Draws triangle a, b, c (render pixels; UVs 0..1) of `texels` onto `target` inside `clip` (SDL's
// clip rectangle; the whole target when none). `rows` is scratch kept by the caller. False, with
// nothing drawn, when the triangle is not one this draws.
bool BlitTriangle(const TexelSource& texels, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                  const BlendTarget& target, const PixelRect& clip, std::vector<uint32_t>& rows);

}  // namespace engine::platform
