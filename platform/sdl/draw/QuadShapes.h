#pragma once
// Rectangles found in triangles. The engine draws everything as indexed triangles; two of them in
// a row that make an upright rectangle are drawn far more cheaply as one copy of a picture or one
// fill of a colour. These functions look at six indices (two triangles) of a mesh in render
// pixels and say whether they are such a rectangle. They draw nothing.
#include <SDL.h>

#include "engine/base/Math.h"

namespace engine::platform {

// A textured rectangle found in two triangles, ready for SDL_RenderCopyF.
struct CopyQuad {
    SDL_Rect source{};   // texels
    SDL_FRect target{};  // render pixels
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};
};

// Two triangles in a row that make an upright rectangle in one colour, with the picture unrotated
// over it (u along x only, v along y only; mirrored allowed), as a copy of `texSize` texels.
// Four distinct corners, two of them shared, opposite ones.
//
// On an accelerated renderer the copy must take whole texels (within 0.01) and its target is the
// corners as they are; such renderers sample between texels, so a picture cut inside a texel (a bar
// filled 37 %) stays triangles there. On the software renderer (`software`) texel edges are
// rounded, as SDL rounds them on both paths, and the target's edges are rounded to the pixels
// whose centres the triangles cover (SDL would truncate them), so neighbouring pieces meet without
// gaps; a copy reaching far past a target of `targetSize`, or over more than twice its area, is
// refused: SDL 2.26 scales such a copy whole into a surface of its own size first.
bool FindCopyQuad(Vec2Int texSize, const SDL_Vertex* verts, const int* six, bool software, Vec2Int targetSize,
                  CopyQuad& out);

// Two triangles in one colour covering an upright rectangle; `out` is the whole pixels whose
// centres they cover, `color` their colour.
bool FindFillRect(const SDL_Vertex* verts, const int* six, SDL_FRect& out, SDL_Color& color);

}  // namespace engine::platform
