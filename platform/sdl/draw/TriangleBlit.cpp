#include "platform/sdl/draw/TriangleBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/draw/ModulatedBlend.h"

namespace engine::platform {

namespace {

// Corners in SDL's fixed point (one fractional bit) and texel coordinates, as it keeps them.
struct Point {
    int64_t x = 0, y = 0;
};

// AB x AC.
int64_t Cross(const Point& a, const Point& b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool IsTopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    const int64_t q = n / d;
    return q * d > n ? q - 1 : q;
}

// n / d rounded down, kept exact while n grows by `step` a pixel: quotient and remainder. In 32
// bits: the divisor (the doubled area) stays below 2^30 for the triangles taken here.
struct Quotient {
    int32_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
    void Start(int64_t n, int64_t step, int64_t divisor) {
        d = int32_t(divisor);
        const int64_t q64 = FloorDiv(n, divisor), dq64 = FloorDiv(step, divisor);
        q = int32_t(q64);
        r = int32_t(n - q64 * divisor);
        dq = int32_t(dq64);
        dr = int32_t(step - dq64 * divisor);
    }
};

// Narrows [first, end) to the x at which value + x * step >= 0.
void Inside(int64_t value, int64_t step, int& first, int& end) {
    if (step == 0) {
        if (value < 0) end = first;
        return;
    }
    if (step > 0) {  // from x >= ceil(-value / step)
        const int64_t from = value >= 0 ? 0 : (-value + step - 1) / step;
        if (from > first) first = int(std::min<int64_t>(from, end));
    } else {  // to x <= floor(value / -step)
        const int64_t to = value < 0 ? -1 : value / -step;
        if (to + 1 < end) end = int(std::max<int64_t>(to + 1, first));
    }
}

// SDL_IntersectRect: empty when either is empty; otherwise the overlap, whose size may come out
// zero or negative (nothing is drawn then).
SDL_Rect Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return SDL_Rect{a.x, a.y, 0, 0};
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool BlitTriangle(const TexelSource& texels, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                  const BlendTarget& target, const PixelRect& clip, std::vector<uint32_t>& rows) {
    const SDL_Color tint = a.color;
    auto same = [](SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    if (!same(tint, b.color) || !same(tint, c.color)) return false;  // SDL interpolates the colours
    if (!texels.pixels || texels.size.x <= 0 || texels.size.y <= 0) return false;
    const SDL_Vertex* corner[3] = {&a, &b, &c};
    Point d[3], s[3];
    for (int k = 0; k < 3; ++k) {
        const SDL_Vertex& v = *corner[k];
        // SDL's software renderer: int(position) and int(uv * size), the positions doubled.
        if (!(std::abs(v.position.x) < 1e8f) || !(std::abs(v.position.y) < 1e8f)) return false;
        d[k] = Point{int64_t(int(v.position.x)) * 2, int64_t(int(v.position.y)) * 2};
        s[k] = Point{int(v.tex_coord.x * float(texels.size.x)), int(v.tex_coord.y * float(texels.size.y))};
    }
    int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return true;  // flat: SDL draws nothing
    // The texel coordinates reach the largest included: the largest is taken one less.
    const int64_t minU = std::min({s[0].x, s[1].x, s[2].x}), maxU = std::max({s[0].x, s[1].x, s[2].x});
    const int64_t minV = std::min({s[0].y, s[1].y, s[2].y}), maxV = std::max({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
        if (maxU > minU && p.x == maxU) --p.x;
        if (maxV > minV && p.y == maxV) --p.y;
        // SDL would read outside the picture there; it is left to draw that itself.
        if (p.x < 0 || p.y < 0 || p.x >= texels.size.x || p.y >= texels.size.y) return false;
    }
    // The bounding box in whole pixels, cut to the target and the clip.
    const int64_t minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int64_t minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect box{int(minX >> 1), int(minY >> 1), int((maxX - minX) >> 1), int((maxY - minY) >> 1)};
    box = Overlap(box, SDL_Rect{0, 0, target.size.x, target.size.y});
    box = Overlap(box, SDL_Rect{clip.x, clip.y, clip.w, clip.h});
    if (box.w <= 0 || box.h <= 0) return true;

    const bool clockwise = area > 0;
    area = std::abs(area);
    if (area >= (int64_t(1) << 30)) return false;  // the steps below are 32-bit; SDL overflows near there
    const int64_t sign = clockwise ? 1 : -1;
    // Edge function steps a pixel across (x) and down (y), in the doubled coordinates.
    const int64_t e0x = sign * ((d[1].y - d[2].y) * 2), e1x = sign * ((d[2].y - d[0].y) * 2),
                  e2x = sign * ((d[0].y - d[1].y) * 2);
    const int64_t e0y = sign * ((d[2].x - d[1].x) * 2), e1y = sign * ((d[0].x - d[2].x) * 2),
                  e2y = sign * ((d[1].x - d[0].x) * 2);
    const int64_t px = int64_t(box.x) * 2 + 1, py = int64_t(box.y) * 2 + 1;  // the middle of the first pixel
    int64_t w0Row = sign * Cross(d[1], d[2], px, py), w1Row = sign * Cross(d[2], d[0], px, py),
            w2Row = sign * Cross(d[0], d[1], px, py);
    const int64_t bias0 = IsTopLeft(d[1], d[2], clockwise) ? 0 : -1;
    const int64_t bias1 = IsTopLeft(d[2], d[0], clockwise) ? 0 : -1;
    const int64_t bias2 = IsTopLeft(d[0], d[1], clockwise) ? 0 : -1;
    // A pixel takes the texel at (w0 * s0 + w1 * s1 + w2 * s2) / area, as SDL sums it.
    const int64_t su0 = s[0].x - s[2].x, su1 = s[1].x - s[2].x, sv0 = s[0].y - s[2].y, sv1 = s[1].y - s[2].y;
    const int64_t u2 = s[2].x * area, v2 = s[2].y * area;
    const int64_t uStep = e0x * su0 + e1x * su1, vStep = e0x * sv0 + e1x * sv1;

    rows.resize(size_t(box.w));
    const BlendTint blendTint{tint.r, tint.g, tint.b, tint.a};
    uint8_t* line = target.pixels + std::ptrdiff_t(box.y) * target.pitch + std::ptrdiff_t(box.x) * 4;
    for (int y = 0; y < box.h; ++y, line += target.pitch, w0Row += e0y, w1Row += e1y, w2Row += e2y) {
        // The row's pixels inside all three edges, a run: w + bias >= 0 at x for w = row + x * step.
        int first = 0, end = box.w;
        Inside(w0Row + bias0, e0x, first, end);
        Inside(w1Row + bias1, e1x, first, end);
        Inside(w2Row + bias2, e2x, first, end);
        if (first >= end) continue;
        Quotient u, v;
        u.Start((w0Row + first * e0x) * su0 + (w1Row + first * e1x) * su1 + u2, uStep, area);
        v.Start((w0Row + first * e0x) * sv0 + (w1Row + first * e1x) * sv1 + v2, vStep, area);
        int32_t uq = u.q, ur = u.r, vq = v.q, vr = v.r;
        const int32_t d32 = u.d, udq = u.dq, udr = u.dr, vdq = v.dq, vdr = v.dr;
        uint32_t* out = rows.data();
        const uint8_t* base = texels.pixels;
        const std::ptrdiff_t pitch = texels.pitch;
        for (int x = first; x < end; ++x) {
            std::memcpy(out++, base + vq * pitch + std::ptrdiff_t(uq) * 4, 4);
            uq += udq;
            ur += udr;
            const bool uCarry = ur >= d32;
            uq += uCarry;
            ur -= uCarry ? d32 : 0;
            vq += vdq;
            vr += vdr;
            const bool vCarry = vr >= d32;
            vq += vCarry;
            vr -= vCarry ? d32 : 0;
        }
        BlendModulated(reinterpret_cast<const uint8_t*>(rows.data()), 0, line + std::ptrdiff_t(first) * 4,
                       target.pitch, end - first, 1, blendTint, target.alpha);
    }
    return true;
}

}  // namespace engine::platform
