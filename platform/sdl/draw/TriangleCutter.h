#pragma once
// Triangles cut small enough for SDL's software rasteriser. SDL 2.26 rasterises in 32-bit ints on
// corners truncated to whole pixels and doubled (one bit of sub-pixel precision), and for a
// textured triangle multiplies a corner's texel coordinate by the triangle's doubled area in an
// int: that wraps for large magnified triangles (a 270 x 480 picture over 1080 x 1920 pixels) and
// then samples outside the picture. So on the software renderer each triangle is first cut into
// pieces whose edges stay below a limit.
//
// Edges are halved by their own length only, so the two triangles beside an edge cut it alike and
// a mesh stays without cracks; the middle of an edge is the same vertex from either side. Pieces
// wholly outside the target are dropped; a triangle that still reaches past the coordinates SDL
// can convert after kMaxSplitDepth halvings is not drawn at all.
#include <SDL.h>

#include <vector>

#include "engine/base/Math.h"

namespace engine::platform {

// The longest edge (render pixels) of an untextured triangle: its edge functions, products of
// two coordinate differences, stay below 2^30.
inline constexpr float kSoftwareMaxEdge = 8192.f;

// The longest edge a triangle textured with a picture of `texSize` may have.
float SoftwareEdgeLimit(Vec2Int texSize);

// Appends the pieces of triangle a, b, c (three vertices each, in its winding) to `out`. False when
// a part of it reached too far outside the target to be drawn and was left out.
bool CutTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxEdge,
                 Vec2Int targetSize, std::vector<SDL_Vertex>& out);

}  // namespace engine::platform
