/*
 * Turns shapes given as distance functions into pixels. The builders return closures that own
 * copies of their inputs and nest freely, and Canvas evaluates the resulting function at pixel
 * centres, or at 36 points per pixel near an edge. Colours stay straight until a paint method
 * multiplies them by alpha; from there on the shared pixel buffer is premultiplied, and new layers
 * enter it through Blend, so layers must be painted from back to front. ToRgba8 comes last and
 * converts back to straight 8-bit colour.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace tavik::assetgen {

namespace {
// Edge coverage comes in steps of 1/36. The cost of edge pixels grows with the square of this
// number.
constexpr int kSuper = 6;  // samples per pixel side at edges (6 × 6 = 36)
constexpr float kPi = 3.14159265358979f;
// Pixels whose centre lies this far from an edge are treated as wholly inside or outside. Shapes
// built by Union/Subtract/Intersect give bounds rather than exact distances, so keep a margin.
constexpr float kEdgeBand = 1.5f;
}  // namespace

float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }
P Rot(P a, float degrees) {
    const float r = degrees * kPi / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    // y points down, so a positive angle turns clockwise on screen.
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

Rgba Hex(uint32_t rgb, float alpha) {
    // Takes 0xRRGGBB and ignores the top byte; alpha comes only from the second argument. 0x05061A
    // becomes 5/255, 6/255 and 26/255.
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}
// t is not clamped here, unlike in Lighten and Darken, so a t outside 0..1 extrapolates beyond the
// two colours.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba Lighten(Rgba c, float t) {
    t = Clamp01(t);
    return {c.r + (1.f - c.r) * t, c.g + (1.f - c.g) * t, c.b + (1.f - c.b) * t, c.a};
}
Rgba Darken(Rgba c, float t) {
    t = Clamp01(t);
    return {c.r * (1.f - t), c.g * (1.f - t), c.b * (1.f - t), c.a};
}
Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }
float Clamp01(float x) { return std::clamp(x, 0.f, 1.f); }
// e0 and e1 must differ, since their difference is the divisor. Smoothstep(0, 10, 2.5) has t =
// 0.25 and gives 0.0625 × 2.5 = 0.156.
float Smoothstep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}

Sdf Circle(P c, float r) {
    return [=](P p) { return Len(p - c) - r; };
}

// Measures the distance to a box shrunk by cr and then subtracts cr, which rounds the corners
// without moving the sides. With half = (10, 5) and cr = 2, a point 12 to the right of the centre
// has qx = 4 and qy = -3, so the result is 4 - 2 = 2. cr should not exceed the smaller half side,
// or the shrunk box has a negative size.
Sdf Box(P c, P half, float cr) {
    return [=](P p) {
        const float qx = std::fabs(p.x - c.x) - half.x + cr;
        const float qy = std::fabs(p.y - c.y) - half.y + cr;
        const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - cr;
    };
}

Sdf Hexagon(P c, float circumradius, float cr) {
    // The core hexagon is smaller by cr, and the -cr in the result pushes its edges back out:
    // circumradius 80 with cr 10 gives a core apothem of 59.28 and flat edges at 69.28.
    const float apothem = circumradius * 0.8660254f - cr;
    return [=](P p) {
        // Folding into one sector of a flat-topped hexagon: flat edges at y = ±apothem.
        const float kx = -0.8660254f, ky = 0.5f, kz = 0.57735027f;
        float x = std::fabs(p.x - c.x), y = std::fabs(p.y - c.y);
        // Mirrors the point across the sector's boundary only when it lies beyond it; otherwise d
        // is 0 and the point stays. After that a single edge, of half length kz × apothem, is left
        // to measure.
        const float d = 2.f * std::min(kx * x + ky * y, 0.f);
        x -= d * kx;
        y -= d * ky;
        const float cx = std::clamp(x, -kz * apothem, kz * apothem);
        const float dx = x - cx, dy = y - apothem;
        return std::sqrt(dx * dx + dy * dy) * (dy < 0.f ? -1.f : 1.f) - cr;
    };
}

// Needs at least one point, because v[0] is read first. The last vertex connects back to the
// first, so the outline need not be closed by the caller.
Sdf Polygon(std::vector<P> v) {
    return [v = std::move(v)](P p) {
        const size_t n = v.size();
        // d holds the squared distance until the end, which saves a square root per edge.
        float d = Dot(p - v[0], p - v[0]);
        float s = 1.f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const P e = v[j] - v[i];
            const P w = p - v[i];
            const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
            const P b = w - e * t;
            d = std::min(d, Dot(b, b));
            // The sign flips for each edge that a horizontal ray from p crosses. One comparison is
            // >= and the other <, so a vertex exactly at the ray's height is not counted twice.
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

// h is the place of the nearest point along the segment, 0 at a and 1 at b. The two ends must
// differ, as the squared length is the divisor.
Sdf Segment(P a, P b, float r) {
    return [=](P p) {
        const P pa = p - a, ba = b - a;
        const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
        return Len(pa - ba * h) - r;
    };
}

// Adjacent capsules share an end point, which gives round joints. Fewer than two points leave no
// parts, and the union then draws nothing.
Sdf Polyline(std::vector<P> pts, float r) {
    std::vector<Sdf> parts;
    for (size_t i = 0; i + 1 < pts.size(); ++i) parts.push_back(Segment(pts[i], pts[i + 1], r));
    return Union(std::move(parts));
}

Sdf Arc(P c, float radius, float a0, float a1, float hw) {
    const float span = a1 - a0;
    const P e0 = c + P{std::cos(a0 * kPi / 180.f), std::sin(a0 * kPi / 180.f)} * radius;
    const P e1 = c + P{std::cos(a1 * kPi / 180.f), std::sin(a1 * kPi / 180.f)} * radius;
    return [=](P p) {
        const P q = p - c;
        float ang = std::atan2(q.y, q.x) * 180.f / kPi - a0;
        // fmod keeps the sign of its argument, hence the second round to reach 0..360. For an arc
        // from 300 to 420 degrees, a point at 10 gives -290, then 70, which is within the span of
        // 120. a1 has to be the larger angle.
        ang = std::fmod(std::fmod(ang, 360.f) + 360.f, 360.f);
        if (ang <= span) return std::fabs(Len(q) - radius) - hw;
        return std::min(Len(p - e0), Len(p - e1)) - hw;
    };
}

Sdf Star(P c, int n, float outer, float inner, float rot) {
    std::vector<P> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // Outer and inner corners alternate every 180 / n degrees, 36 for five points. The -90
        // puts the first outer corner straight up when rot is 0.
        const float ang = (rot - 90.f + 180.f * i / n) * kPi / 180.f;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(c + P{std::cos(ang), std::sin(ang)} * r);
    }
    return Polygon(std::move(pts));
}

Sdf Ellipse(P c, P r) {
    return [=](P p) {
        const float x = (p.x - c.x) / r.x, y = (p.y - c.y) / r.y;
        const float k0 = std::sqrt(x * x + y * y);
        const float gx = x / r.x, gy = y / r.y;
        const float k1 = std::sqrt(gx * gx + gy * gy);
        // At the centre both terms vanish and the quotient would be 0 / 0; the smaller radius is
        // the true depth there.
        if (k1 < 1e-6f) return -std::min(r.x, r.y);
        // Divides the scaled distance by its slope to get roughly pixels. With radii (20, 10), a
        // point 22 to the right has k0 = 1.1 and k1 = 0.055, giving 1.1 × 0.1 / 0.055 = 2.
        return k0 * (k0 - 1.f) / k1;
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](P p) { return std::min(a(p), b(p)); };
}
Sdf Union(std::vector<Sdf> all) {
    return [all = std::move(all)](P p) {
        // Also the result for an empty list: far outside everywhere, so nothing is drawn.
        float d = 1e9f;
        for (const auto& s : all) d = std::min(d, s(p));
        return d;
    };
}
Sdf Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, so this is the intersection of a with everything
    // that is not b.
    return [a = std::move(a), b = std::move(b)](P p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](P p) { return std::max(a(p), b(p)); };
}
Sdf Grow(Sdf s, float r) {
    return [s = std::move(s), r](P p) { return s(p) - r; };
}
Sdf Outline(Sdf s, float hw) {
    return [s = std::move(s), hw](P p) { return std::fabs(s(p)) - hw; };
}
Sdf Move(Sdf s, P by) {
    // Moves the sample point the opposite way, which shifts the shape by +by. Turn and Scaled use
    // the same inversion.
    return [s = std::move(s), by](P p) { return s(p - by); };
}
Sdf Turn(Sdf s, P c, float deg) {
    return [s = std::move(s), c, deg](P p) { return s(c + Rot(p - c, -deg)); };
}
Sdf Scaled(Sdf s, P c, float f) {
    // The final × f turns the distance back into canvas pixels. Without it the edge band in Paint
    // and any bevel or blur width would be wrong by that factor. f must be positive.
    return [s = std::move(s), c, f](P p) { return s(c + (p - c) * (1.f / f)) * f; };
}

// Differences across one pixel in x and y, at the cost of four shape evaluations. Where the field
// is flat, as at the centre of a circle, it returns a zero vector instead of dividing by zero.
P Gradient(const Sdf& s, P p) {
    const float e = 0.5f;
    const float gx = s({p.x + e, p.y}) - s({p.x - e, p.y});
    const float gy = s({p.x, p.y + e}) - s({p.x, p.y - e});
    const float l = std::sqrt(gx * gx + gy * gy);
    if (l < 1e-6f) return {0.f, 0.f};
    return {gx / l, gy / l};
}

Canvas::Canvas(int width, int height)
    : _w(width), _h(height), _px(static_cast<size_t>(width) * height * 4, 0.f) {}

// Source-over on premultiplied values, alpha included: half-transparent white (0.5 in all four)
// over opaque black gives 0.5 grey with alpha 1. There is no bounds check, so callers must clip x
// and y first.
void Canvas::Blend(int x, int y, const float* s) {
    float* d = &_px[(static_cast<size_t>(y) * _w + x) * 4];
    const float k = 1.f - s[3];
    for (int i = 0; i < 4; ++i) d[i] = s[i] + d[i] * k;
}

void Canvas::Paint(const Sdf& shape, const std::function<Rgba(P)>& paint) {
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) {
            const P centre{x + 0.5f, y + 0.5f};
            const float d = shape(centre);
            if (d > kEdgeBand) continue;
            float acc[4] = {0.f, 0.f, 0.f, 0.f};
            if (d < -kEdgeBand) {
                // Deep inside, one sample at the centre stands for the whole pixel, so fine detail
                // in `paint` is anti-aliased only near the shape's edge.
                const Rgba c = paint(centre);
                acc[0] = c.r * c.a;
                acc[1] = c.g * c.a;
                acc[2] = c.b * c.a;
                acc[3] = c.a;
            } else {
                int inside = 0;
                for (int sy = 0; sy < kSuper; ++sy) {
                    for (int sx = 0; sx < kSuper; ++sx) {
                        const P p{x + (sx + 0.5f) / kSuper, y + (sy + 0.5f) / kSuper};
                        if (shape(p) >= 0.f) continue;
                        ++inside;
                        const Rgba c = paint(p);
                        acc[0] += c.r * c.a;
                        acc[1] += c.g * c.a;
                        acc[2] += c.b * c.a;
                        acc[3] += c.a;
                    }
                }
                if (inside == 0) continue;
                // Divides by all 36 samples, not by `inside`, so that coverage ends up in the
                // alpha: 18 samples of opaque red give (0.5, 0, 0, 0.5).
                for (float& v : acc) v /= kSuper * kSuper;
            }
            Blend(x, y, acc);
        }
    }
}

void Canvas::Fill(const Sdf& shape, Rgba colour) {
    Paint(shape, [colour](P) { return colour; });
}

// The bottom is exclusive: centres inside rows 10 to 19 give {10, 20}. Only rows on the canvas
// count, so a gradient on a shape that is cut off spans just its visible part. It evaluates the
// shape at every pixel.
P Canvas::ShapeRows(const Sdf& shape) const {
    float top = 1e9f, bottom = -1e9f;
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
            if (shape({x + 0.5f, y + 0.5f}) < 0.f) {
                top = std::min(top, static_cast<float>(y));
                bottom = std::max(bottom, y + 1.f);
            }
    if (top > bottom) return {0.f, 0.f};
    return {top, bottom};
}

void Canvas::FillGradient(const Sdf& shape, Rgba top, Rgba bottom) {
    const P rows = ShapeRows(shape);
    // At least 1, so a shape that covers no pixel centre does not cause a division by zero. Edge
    // samples can lie slightly outside the rows, hence the clamp below.
    const float h = std::max(1.f, rows.y - rows.x);
    Paint(shape, [&](P p) { return Mix(top, bottom, Clamp01((p.y - rows.x) / h)); });
}

void Canvas::FillBevel(const Sdf& shape, Rgba base, const Bevel& bv) {
    const P rows = ShapeRows(shape);
    const float h = std::max(1.f, rows.y - rows.x);
    // Unit vector towards the light, up and left, so its dot product with a unit normal stays
    // within -1..1.
    const P light{-0.6f, -0.8f};
    Paint(shape, [&](P p) {
        const float depth = -shape(p);
        const float t = Clamp01((p.y - rows.x) / h);
        Rgba c = base;
        // Runs from +gradTop at the top to -gradBottom at the bottom; positive lightens, negative
        // darkens. With the defaults it passes zero at t = 0.10 / 0.22, a little above the middle.
        const float g = bv.gradTop + (-bv.gradBottom - bv.gradTop) * t;
        c = g >= 0.f ? Lighten(c, g) : Darken(c, -g);
        // 1 at the edge, falling to 0 at depth `width`. The test below spares the interior the
        // four extra shape evaluations of Gradient.
        const float rim = 1.f - Smoothstep(0.f, bv.width, depth);
        if (rim > 0.f) {
            const float l = Dot(Gradient(shape, p), light) * (bv.sunken ? -1.f : 1.f);
            c = Lighten(c, bv.light * rim * std::max(l, 0.f));
            c = Darken(c, bv.shade * rim * std::max(-l, 0.f));
        }
        // Applied last, so that the dark line also covers rims that were just lightened.
        c = Darken(c, bv.edgeDark * (1.f - Smoothstep(0.f, bv.edgeWidth, depth)));
        return c;
    });
}

void Canvas::PaintSoft(const std::function<Rgba(P)>& paint) {
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) {
            const Rgba c = paint({x + 0.5f, y + 0.5f});
            if (c.a <= 0.f) continue;
            const float s[4] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
            Blend(x, y, s);
        }
    }
}

// The edge of the moved shape gets half of the colour's alpha, fading to none at `blur` outside
// and to full at `blur` inside. It also fills the area under the shape, so call it before painting
// the shape itself.
void Canvas::Shadow(const Sdf& shape, P offset, float blur, Rgba colour) {
    PaintSoft([&](P p) {
        const float d = shape(p - offset);
        return WithAlpha(colour, colour.a * (1.f - Smoothstep(-blur, blur, d)));
    });
}

void Canvas::Glow(const Sdf& shape, float radius, Rgba colour) {
    PaintSoft([&](P p) {
        const float d = std::max(shape(p), 0.f);
        // Full strength inside the shape and a squared falloff outside: at half the radius a
        // quarter of the alpha is left. radius must be above 0.
        const float t = Clamp01(1.f - d / radius);
        return WithAlpha(colour, colour.a * t * t);
    });
}

void Canvas::Erase(const Sdf& shape) {
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) {
            const float d = shape({x + 0.5f, y + 0.5f});
            if (d > kEdgeBand) continue;
            float cover = 1.f;
            if (d >= -kEdgeBand) {
                int inside = 0;
                for (int sy = 0; sy < kSuper; ++sy)
                    for (int sx = 0; sx < kSuper; ++sx)
                        if (shape({x + (sx + 0.5f) / kSuper, y + (sy + 0.5f) / kSuper}) < 0.f) ++inside;
                cover = static_cast<float>(inside) / (kSuper * kSuper);
            }
            float* px = &_px[(static_cast<size_t>(y) * _w + x) * 4];
            // All four components shrink together, since the colour is premultiplied; scaling
            // alpha alone would leave the colour too bright for it.
            for (int i = 0; i < 4; ++i) px[i] *= 1.f - cover;
        }
    }
}

void Canvas::Over(const Canvas& o, int dx, int dy) {
    for (int y = 0; y < o._h; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= _h) continue;
        for (int x = 0; x < o._w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= _w) continue;
            Blend(tx, ty, o.Pixel(x, y));
        }
    }
}

void Canvas::OverScaled(const Canvas& o, float rx, float ry, float rw, float rh) {
    // Source pixels per target pixel. The target size must not be zero, and the source needs at
    // least one pixel for the clamps below to hold.
    const float sx = o._w / rw, sy = o._h / rh;
    const int x0 = std::max(0, static_cast<int>(std::floor(rx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(ry)));
    const int x1 = std::min(_w, static_cast<int>(std::ceil(rx + rw)));
    const int y1 = std::min(_h, static_cast<int>(std::ceil(ry + rh)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Average the source area that this target pixel covers (box filter when shrinking,
            // bilinear-like point sampling when growing).
            const float u0 = (x - rx) * sx, u1 = (x + 1 - rx) * sx;
            const float v0 = (y - ry) * sy, v1 = (y + 1 - ry) * sy;
            const int iu0 = std::clamp(static_cast<int>(std::floor(u0)), 0, o._w - 1);
            // ceil - 1 leaves out a source pixel that only begins at u1. Halving 160 to 80, target
            // pixel 0 covers 0..2 and reads source columns 0 and 1. The lower limit iu0 guarantees
            // at least one sample, so n is never 0.
            const int iu1 = std::clamp(static_cast<int>(std::ceil(u1)) - 1, iu0, o._w - 1);
            const int iv0 = std::clamp(static_cast<int>(std::floor(v0)), 0, o._h - 1);
            const int iv1 = std::clamp(static_cast<int>(std::ceil(v1)) - 1, iv0, o._h - 1);
            float acc[4] = {0.f, 0.f, 0.f, 0.f};
            int n = 0;
            for (int v = iv0; v <= iv1; ++v)
                for (int u = iu0; u <= iu1; ++u) {
                    const float* s = o.Pixel(u, v);
                    for (int i = 0; i < 4; ++i) acc[i] += s[i];
                    ++n;
                }
            // Every source pixel touched counts equally, however little of it is covered.
            // Averaging is correct because the values are premultiplied: transparent pixels add no
            // colour.
            for (float& a : acc) a /= n;
            Blend(x, y, acc);
        }
    }
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
    // The result keeps the requested size, and parts beyond this canvas stay transparent. A zero
    // or negative size yields one transparent pixel.
    Canvas out(std::max(1, w), std::max(1, h));
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const int sx = x + xx, sy = y + yy;
            if (sx < 0 || sy < 0 || sx >= _w || sy >= _h) continue;
            const float* s = Pixel(sx, sy);
            float* d = &out._px[(static_cast<size_t>(yy) * out._w + xx) * 4];
            for (int i = 0; i < 4; ++i) d[i] = s[i];
        }
    return out;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    const size_t n = static_cast<size_t>(_w) * _h;
    std::vector<float> rgb(n * 3, 0.f);
    std::vector<uint8_t> known(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const float a = _px[i * 4 + 3];
        // Just below 1/510, the least alpha that rounds to 1 of 255, so each pixel that stays
        // visible in 8 bits keeps its own colour. Below it, division by a tiny alpha would be
        // unreliable.
        if (a > 1.f / 512.f) {
            for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = std::clamp(_px[i * 4 + k] / a, 0.f, 1.f);
            known[i] = 1;
        }
    }
    // Bleed colours outwards into transparent pixels, a few rings deep.
    for (int pass = 0; pass < 8; ++pass) {
        // New pixels are marked in a copy, so one pass adds exactly one ring and the result does
        // not depend on scan order. Transparent pixels more than eight steps from a known one stay
        // black.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const size_t i = static_cast<size_t>(y) * _w + x;
                if (known[i]) continue;
                float sum[3] = {0.f, 0.f, 0.f};
                int cnt = 0;
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox) {
                        const int nx = x + ox, ny = y + oy;
                        if (nx < 0 || ny < 0 || nx >= _w || ny >= _h) continue;
                        const size_t j = static_cast<size_t>(ny) * _w + nx;
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += rgb[j * 3 + k];
                        ++cnt;
                    }
                if (cnt == 0) continue;
                for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = sum[k] / cnt;
                next[i] = 1;
            }
        known.swap(next);
    }
    std::vector<uint8_t> out(n * 4);
    for (size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k)
            out[i * 4 + k] = static_cast<uint8_t>(std::lround(rgb[i * 3 + k] * 255.f));
        // Alpha comes from the untouched buffer, so the bleeding changes colours only and never
        // makes a pixel visible.
        out[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(_px[i * 4 + 3], 0.f, 1.f) * 255.f));
    }
    return out;
}

}  // namespace tavik::assetgen
