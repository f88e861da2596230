/*
 * Turns an image's settings into vertices and uvs for a DrawContext. Populate works out the colour
 * and the repeat offset, then hands over to the simple, sliced or filled path, and two of these
 * can fall back to the simple one. The geometry is built in the transform's local space and goes
 * through LocalToWorld as vertices are emitted. Local y runs up while v runs down the picture, so
 * the uv code flips the vertical axis. Aspect handling and native sizing rest on
 * Sprite::PixelSize, which caches texture sizes per render backend and gives zero when the size is
 * unknown; callers then use the plain rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/LiveWorld.h"
#include "engine/core/RectTransform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// ---- Sprite ----

Sprite Sprite::FromPath(std::string_view path, SpriteBorder border) {
    Sprite s;
    // An empty path is not interned: the sprite keeps its default texture id but still takes the
    // border.
    if (!path.empty()) s.texture = TextureRegistry::Intern(path);
    s.border = border;
    return s;
}

const std::string& Sprite::Path() const { return TextureRegistry::Path(texture); }

Vec2 Sprite::PixelSize() const {
    if (texture == 0) return {};
    static std::unordered_map<TextureId, Vec2Int> cache;
    static const IRenderBackend* cachedFor = nullptr;
    IRenderBackend* backend = LiveWorld::RenderBackend();
    // Without a backend nothing is cached, so the size is looked up again once there is one.
    if (!backend) return {};
    // The cache is shared by all sprites and holds sizes reported by one backend, so it is emptied
    // when another takes over.
    if (backend != cachedFor) {
        cache.clear();
        cachedFor = backend;
    }
    auto it = cache.find(texture);
    if (it == cache.end()) it = cache.emplace(texture, backend->TextureSize(Path())).first;
    return Vec2{static_cast<float>(it->second.x), static_cast<float>(it->second.y)};
}

// ---- Image ----

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, since its comparisons are false. Non-finite input,
    // +infinity included, becomes 0.
    _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.f, 1.f) : 0.f;
}

Vec2 Image::PreferredSize() const { return _sprite.PixelSize(); }

void Image::SetNativeSize() {
    Vec2 s = _sprite.PixelSize();
    // An unknown picture size leaves the rectangle as it was instead of collapsing it to zero.
    if (s.x > 0.f && s.y > 0.f) GetTransform()->SetSize(s);
}

Rect Image::DrawRect() const {
    Rect r = GetTransform()->GetRect();
    if (!preserveAspect || type == Type::Sliced) return r;
    Vec2 px = _sprite.PixelSize();
    if (px.x <= 0.f || px.y <= 0.f || r.w <= 0.f || r.h <= 0.f) return r;
    float spriteRatio = px.x / px.y, rectRatio = r.w / r.h;
    Vec2 pivot = GetTransform()->Pivot();
    // The spare space is split by the pivot. A 200x100 picture in a 100x100 rectangle has ratio 2
    // against 1, so h = 50, and with pivot.y 0.5 the bottom edge moves up by 25; with pivot.y 0 it
    // stays at the bottom.
    if (spriteRatio > rectRatio) {
        float h = r.w / spriteRatio;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    } else {
        float wdt = r.h * spriteRatio;
        r.x += (r.w - wdt) * pivot.x;
        r.w = wdt;
    }
    return r;
}

void Image::Populate(DrawContext& ctx) {
    Color color = DrawColor(ctx);
    if (color.a <= 0.f) return;
    // Only the offset's fraction matters to a repeating picture; drawn with none, the picture
    // keeps its plain commands. v runs down the picture, the offset's y up.
    Vec2 shift{};
    // Subtracting the floor gives a fraction for negative values too: an offset of (1.25, 0.25)
    // becomes a shift of (0.25, 0.75). A non-finite offset leaves the shift at zero.
    if (!_sprite.IsEmpty() && std::isfinite(textureOffset.x) && std::isfinite(textureOffset.y))
        shift = {textureOffset.x - std::floor(textureOffset.x),
                 -textureOffset.y - std::floor(-textureOffset.y)};
    // A fraction a rounding step below 1 is a whole turn.
    if (shift.x >= 1.f) shift.x = 0.f;
    // For example y = 1e-9 gives -1e-9 + 1, which rounds to exactly 1 in float.
    if (shift.y >= 1.f) shift.y = 0.f;
    ctx.SetUvOffset(shift);
    switch (type) {
    case Type::Simple: PopulateSimple(ctx, color); break;
    case Type::Sliced:
        // Without borders there is nothing to slice. DrawRect still sees type Sliced here, so
        // preserveAspect has no effect on this path.
        if (_sprite.border.IsZero())
            PopulateSimple(ctx, color);
        else
            PopulateSliced(ctx, color);
        break;
    case Type::Filled: PopulateFilled(ctx, color); break;
    }
    // The offset is state on the shared context; left set, it would shift whatever is drawn next.
    ctx.SetUvOffset({});
}

Rect Image::CoverUv() const {
    const Rect full{0.f, 0.f, 1.f, 1.f};
    if (!coverAspect) return full;
    const Rect r = GetTransform()->GetRect();
    const Vec2 px = _sprite.PixelSize();
    if (px.x <= 0.f || px.y <= 0.f || r.w <= 0.f || r.h <= 0.f) return full;
    const float spriteRatio = px.x / px.y, rectRatio = r.w / r.h;
    // A 200x100 picture in a 100x100 rectangle gives w = 1 / 2 = 0.5, so u runs from 0.25 to 0.75
    // and the full height is shown.
    if (spriteRatio > rectRatio) {
        const float w = rectRatio / spriteRatio;  // the picture is wider: crop left and right
        return {(1.f - w) * 0.5f, 0.f, w, 1.f};
    }
    const float h = spriteRatio / rectRatio;  // taller: crop top and bottom
    return {0.f, (1.f - h) * 0.5f, 1.f, h};
}

void Image::PopulateSimple(DrawContext& ctx, Color color) {
    Rect r = DrawRect();
    if (r.w == 0.f || r.h == 0.f) return;
    const Matrix2D& m = GetTransform()->LocalToWorld();
    // Corners go bottom-left, top-left, top-right, bottom-right; PopulateFilled passes its quad in
    // the same order.
    std::array<Vec2, 4> p{m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
                          m.Apply({r.x + r.w, r.y})};
    ctx.AddQuad(p, CoverUv(), color, _sprite.texture);
}

void Image::PopulateSliced(DrawContext& ctx, Color color) {
    Rect r = GetTransform()->GetRect();
    if (r.w <= 0.f || r.h <= 0.f) return;
    Vec2 px = _sprite.PixelSize();
    const SpriteBorder& b = _sprite.border;
    float ppu = pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f;
    float l = b.left / ppu, rt = b.right / ppu, bt = b.bottom / ppu, tp = b.top / ppu;
    // Borders larger than the rectangle shrink evenly so the corners meet.
    if (l + rt > r.w && l + rt > 0.f) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column has no width.
        float k = r.w / (l + rt);
        l *= k;
        rt *= k;
    }
    if (bt + tp > r.h && bt + tp > 0.f) {
        float k = r.h / (bt + tp);
        bt *= k;
        tp *= k;
    }
    float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    float ys[4] = {r.y, r.y + bt, r.y + r.h - tp, r.y + r.h};
    // uv: u left to right, v top to bottom; rows of ys go bottom to top.
    float us[4] = {0.f, px.x > 0.f ? b.left / px.x : 0.f, px.x > 0.f ? 1.f - b.right / px.x : 1.f, 1.f};
    // The uv cuts use the unscaled borders, so a shrunken corner still shows its whole piece of
    // the picture. A bottom border of 8 in a 32 pixel high picture cuts at v = 0.75. With an
    // unknown size the cuts fall on 0 and 1.
    float vs[4] = {1.f, px.y > 0.f ? 1.f - b.bottom / px.y : 1.f, px.y > 0.f ? b.top / px.y : 0.f, 0.f};
    const Matrix2D& m = GetTransform()->LocalToWorld();
    ctx.BeginTriangles(_sprite.texture);
    uint32_t idx[4][4];
    // The 16 grid points are added once, and neighbouring cells share them by index.
    for (int yi = 0; yi < 4; ++yi)
        for (int xi = 0; xi < 4; ++xi)
            idx[yi][xi] = ctx.AddVertex(m.Apply({xs[xi], ys[yi]}), {us[xi], vs[yi]}, color);
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !fillCenter) continue;
            // A missing border, or borders that meet in the middle, leaves an empty column or row;
            // its triangles are skipped.
            if (xs[xi + 1] - xs[xi] <= 0.f || ys[yi + 1] - ys[yi] <= 0.f) continue;
            ctx.AddTriangle(idx[yi][xi], idx[yi + 1][xi], idx[yi + 1][xi + 1]);
            ctx.AddTriangle(idx[yi][xi], idx[yi + 1][xi + 1], idx[yi][xi + 1]);
        }
}

void Image::PopulateFilled(DrawContext& ctx, Color color) {
    if (_fillAmount <= 0.f) return;
    Rect r = DrawRect();
    if (r.w == 0.f || r.h == 0.f) return;
    const Matrix2D& m = GetTransform()->LocalToWorld();
    // Measured against the full drawn rectangle, so a partial fill reveals part of the picture
    // instead of squeezing it.
    auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.w, 1.f - (p.y - r.y) / r.h}; };

    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect f = r;
        if (fillMethod == FillMethod::Horizontal) {
            f.w = r.w * _fillAmount;
            // Origin 1 keeps the far edge fixed: a width of 200 at 0.25 gives a strip 50 wide that
            // starts 150 in, with u from 0.75 to 1.
            if (fillOrigin == 1) f.x = r.x + r.w - f.w;
        } else {
            f.h = r.h * _fillAmount;
            if (fillOrigin == 1) f.y = r.y + r.h - f.h;
        }
        Vec2 c0{f.x, f.y}, c2{f.x + f.w, f.y + f.h};
        std::array<Vec2, 4> p{m.Apply(c0), m.Apply({f.x, f.y + f.h}), m.Apply(c2), m.Apply({f.x + f.w, f.y})};
        // uv0 comes from the top-left corner and uv1 from the bottom-right, because v grows
        // downwards.
        Vec2 uv0 = uvOf({f.x, f.y + f.h}), uv1 = uvOf({f.x + f.w, f.y});
        ctx.AddQuad(p, Rect{uv0.x, uv0.y, uv1.x - uv0.x, uv1.y - uv0.y}, color, _sprite.texture);
        return;
    }

    // A full turn would start and end on the same boundary point, so the whole picture is drawn as
    // one quad.
    if (_fillAmount >= 1.f) {
        PopulateSimple(ctx, color);
        return;
    }
    // Radial: a fan from the centre over the part of the boundary the sweep covers.
    constexpr float kPi = 3.14159265358979323846f;
    Vec2 c = r.Center();
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    float startAngle = 0.f;
    switch (fillOrigin) {
    case 1: startAngle = 0.f; break;           // right
    case 2: startAngle = kPi * 0.5f; break;    // top
    case 3: startAngle = kPi; break;           // left
    default: startAngle = -kPi * 0.5f; break;  // bottom
    }
    // Angles grow counterclockwise with y up, so a clockwise sweep runs negative.
    float dir = fillClockwise ? -1.f : 1.f;
    float sweep = _fillAmount * 2.f * kPi;
    // Finds where a ray from the centre leaves the rectangle: the nearer of the distances to the
    // vertical and the horizontal sides, with 1e30 standing for a side the ray runs parallel to.
    // With half sizes 100 and 50 at 45 degrees these are about 141 and 71, so the ray leaves
    // through the top, 50 right of and 50 above the centre.
    auto boundary = [&](float a) {
        float cs = std::cos(a), sn = std::sin(a);
        float tx = std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f;
        float ty = std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f;
        float t = std::min(tx, ty);
        return Vec2{c.x + cs * t, c.y + sn * t};
    };
    // Corners in sweep order: their angular distance from the start along the sweep direction.
    float cornerOffsets[4];
    Vec2 corners[4] = {{r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, {r.x, r.y}, {r.x + r.w, r.y}};
    for (int i = 0; i < 4; ++i) {
        // In a square with the default bottom start, clockwise, the bottom-left corner lies at
        // -135 degrees: (-135 + 90) * -1 = 45. Top-left comes out at -225, which wraps to 135.
        float a = std::atan2(corners[i].y - c.y, corners[i].x - c.x);
        float d = (a - startAngle) * dir;
        while (d < 0.f) d += 2.f * kPi;
        while (d >= 2.f * kPi) d -= 2.f * kPi;
        cornerOffsets[i] = d;
    }
    int order[4] = {0, 1, 2, 3};
    std::sort(order, order + 4, [&](int a, int b) { return cornerOffsets[a] < cornerOffsets[b]; });

    ctx.BeginTriangles(_sprite.texture);
    uint32_t centre = ctx.AddVertex(m.Apply(c), uvOf(c), color);
    Vec2 first = boundary(startAngle);
    uint32_t prev = ctx.AddVertex(m.Apply(first), uvOf(first), color);
    for (int k = 0; k < 4; ++k) {
        int i = order[k];
        // A corner on the start ray would add an empty triangle, and one at or past the sweep is
        // not reached. A quarter fill of that square takes just the bottom-left corner, giving two
        // triangles.
        if (cornerOffsets[i] <= 0.f || cornerOffsets[i] >= sweep) continue;
        uint32_t v = ctx.AddVertex(m.Apply(corners[i]), uvOf(corners[i]), color);
        ctx.AddTriangle(centre, prev, v);
        prev = v;
    }
    Vec2 last = boundary(startAngle + dir * sweep);
    uint32_t v = ctx.AddVertex(m.Apply(last), uvOf(last), color);
    ctx.AddTriangle(centre, prev, v);
}

}  // namespace engine
