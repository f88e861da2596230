#include "platform/sdl/draw/QuadShapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/sdl/draw/DrawTarget.h"

namespace engine::platform {

namespace {

// The four distinct corners of two triangles of three distinct corners each (so two are shared), all
// of one colour, and the box around them; false when they are not.
bool FourCornersOfOneColour(const SDL_Vertex* verts, const int* six, int (&corners)[4], float& x0, float& y0,
                            float& x1, float& y1) {
    if (six[0] == six[1] || six[1] == six[2] || six[0] == six[2] || six[3] == six[4] || six[4] == six[5] ||
        six[3] == six[5])
        return false;
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < n; ++j) seen = seen || corners[j] == six[k];
        if (seen) continue;
        if (n == 4) return false;
        corners[n++] = six[k];
    }
    if (n != 4) return false;
    const SDL_Vertex& v0 = verts[corners[0]];
    x0 = x1 = v0.position.x;
    y0 = y1 = v0.position.y;
    for (int k = 1; k < 4; ++k) {
        const SDL_Vertex& v = verts[corners[k]];
        if (!SameColor(v.color, v0.color)) return false;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return true;
}

}  // namespace

bool FindCopyQuad(Vec2Int texSize, const SDL_Vertex* verts, const int* six, bool software, Vec2Int targetSize,
                  CopyQuad& out) {
    int corners[4];
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    if (!FourCornersOfOneColour(verts, six, corners, x0, y0, x1, y1)) return false;
    const SDL_Vertex& v0 = verts[corners[0]];
    constexpr float kEdge = 1e-3f;  // render pixels
    if (!(x1 - x0 > kEdge && y1 - y0 > kEdge)) return false;
    // Slot per corner: bit 0 right, bit 1 bottom; all four slots once.
    const SDL_Vertex* at[4] = {nullptr, nullptr, nullptr, nullptr};
    int slotOf[4];
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& v = verts[corners[k]];
        bool left = std::fabs(v.position.x - x0) <= kEdge, right = std::fabs(v.position.x - x1) <= kEdge;
        bool top = std::fabs(v.position.y - y0) <= kEdge, bottom = std::fabs(v.position.y - y1) <= kEdge;
        if (left == right || top == bottom) return false;
        int slot = (right ? 1 : 0) | (bottom ? 2 : 0);
        if (at[slot]) return false;
        at[slot] = &v;
        slotOf[k] = slot;
    }
    // The shared corners must be opposite ones, or the triangles overlap instead of tiling.
    int sharedSlots = 0;
    for (int k = 0; k < 4; ++k) {
        int hits = 0;
        for (int j = 0; j < 6; ++j) hits += six[j] == corners[k] ? 1 : 0;
        if (hits == 2) sharedSlots ^= slotOf[k];
    }
    if (sharedSlots != 3) return false;
    // Unrotated picture: u depends on x only, v on y only.
    const SDL_Vertex &tl = *at[0], &tr = *at[1], &bl = *at[2], &br = *at[3];
    if (tl.tex_coord.x != bl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x ||
        tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y)
        return false;
    float uLeft = tl.tex_coord.x, uRight = tr.tex_coord.x, vTop = tl.tex_coord.y, vBottom = bl.tex_coord.y;
    if (uLeft == uRight || vTop == vBottom) return false;
    // Copies take whole texels. The accelerated renderers sample between texels, so a picture cut
    // inside a texel (a bar filled 37 %) stays on the triangle path there; the software renderer
    // rounds texel coordinates on both paths.
    float s0 = std::min(uLeft, uRight) * float(texSize.x), s1 = std::max(uLeft, uRight) * float(texSize.x);
    float t0 = std::min(vTop, vBottom) * float(texSize.y), t1 = std::max(vTop, vBottom) * float(texSize.y);
    if (!software) {
        constexpr float kTexel = 0.01f;
        for (float e : {s0, s1, t0, t1})
            if (std::fabs(e - std::round(e)) > kTexel) return false;
    }
    out.source = SDL_Rect{int(std::lround(s0)), int(std::lround(t0)), 0, 0};
    out.source.w = int(std::lround(s1)) - out.source.x;
    out.source.h = int(std::lround(t1)) - out.source.y;
    if (out.source.w <= 0 || out.source.h <= 0) return false;
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    out.flip = SDL_RendererFlip(flip);
    out.color = v0.color;
    if (software) {
        // A scaled copy reaching past the target is first scaled whole into a surface of its own
        // size (SDL 2.26); beyond twice the target's area that costs more than cut triangles, and
        // far enough out it does not fit in memory at all.
        float w = float(targetSize.x), h = float(targetSize.y);
        bool inside = x0 >= -0.5f && y0 >= -0.5f && x1 <= w + 0.5f && y1 <= h + 0.5f;
        if (!inside && (x0 < -w || y0 < -h || x1 > 2.f * w || y1 > 2.f * h ||
                        double(x1 - x0) * double(y1 - y0) > 2.0 * double(w) * double(h)))
            return false;
        // SDL truncates the target rectangle to whole pixels; rounding its edges instead covers the
        // pixels whose centres the two triangles cover, and neighbouring pieces meet without gaps.
        float left = std::floor(x0 + 0.5f), right = std::floor(x1 + 0.5f);
        float top = std::floor(y0 + 0.5f), bottom = std::floor(y1 + 0.5f);
        out.target = SDL_FRect{left, top, right - left, bottom - top};
    } else {
        out.target = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

bool FindFillRect(const SDL_Vertex* verts, const int* six, SDL_FRect& out, SDL_Color& color) {
    // Two triangles in one colour covering an upright rectangle: four corners, two of them shared
    // and opposite.
    int corners[4];
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    if (!FourCornersOfOneColour(verts, six, corners, x0, y0, x1, y1)) return false;
    const SDL_Vertex& v0 = verts[corners[0]];
    constexpr float kEdge = 1e-3f;
    int slots = 0;
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& v = verts[corners[k]];
        bool left = std::fabs(v.position.x - x0) <= kEdge, right = std::fabs(v.position.x - x1) <= kEdge;
        bool top = std::fabs(v.position.y - y0) <= kEdge, bottom = std::fabs(v.position.y - y1) <= kEdge;
        if (left == right || top == bottom) return false;
        slots |= 1 << ((right ? 1 : 0) | (bottom ? 2 : 0));
    }
    if (slots != 15) return false;
    // The shared corners must be opposite ones, or the triangles overlap instead of tiling.
    int shared = -1, second = -1;
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (six[a] == six[b]) (shared < 0 ? shared : second) = six[a];
    if (shared < 0 || second < 0) return false;
    const SDL_FPoint &p = verts[shared].position, &q = verts[second].position;
    if (std::fabs(p.x - q.x) <= kEdge || std::fabs(p.y - q.y) <= kEdge) return false;
    // Whole pixels: the pixels whose centres the two triangles cover.
    float left = std::floor(x0 + 0.5f), right = std::floor(x1 + 0.5f);
    float top = std::floor(y0 + 0.5f), bottom = std::floor(y1 + 0.5f);
    out = SDL_FRect{left, top, right - left, bottom - top};
    color = v0.color;
    return true;
}

}  // namespace engine::platform
