/*
 * Clips textured triangles against the whole-number grid of their uv and rebuilds them with uv
 * inside a single cell. Resolve copies the list, walks its repeating commands, joins consecutive
 * triangles that IsFlatQuad accepts, and hands these quads and the remaining single triangles to
 * the `cut` lambda. That lambda runs ClipAt four times per grid cell and appends the surviving
 * corners and a fan of indices to the copy. New geometry goes after the old, so the index ranges
 * of other commands stay valid.
 */
#include "platform/sdl/draw/RepeatedTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"

namespace engine::platform {

namespace {

using Polygon = std::vector<DrawVertex>;

DrawVertex Between(const DrawVertex& a, const DrawVertex& b, float t) {
    return DrawVertex{a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
                      Color::Lerp(a.color, b.color, t)};
}

// Axis 0 is u here, any other value v; the non-const form lets ClipAt write the bound into a cut
// corner.
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The part of convex `in` on one side of the line where uv[axis] = bound (above it or below it).
void ClipAt(const Polygon& in, Polygon& out, int axis, float bound, bool above) {
    // Cleared before `in` is read, so the two must be different vectors.
    out.clear();
    // A corner exactly on the line counts as inside for both directions, so the cells on either
    // side both keep it.
    const auto inside = [&](const DrawVertex& p) {
        return above ? Axis(p.uv, axis) >= bound : Axis(p.uv, axis) <= bound;
    };
    // Walks the edges a to b, wrapping at the end: a is kept if inside, then the crossing point is
    // added. For u from 0.75 to 1.25 and bound 1, t is 0.25 / 0.5 = 0.5. An empty polygon skips
    // the loop and stays empty.
    for (size_t i = 0; i < in.size(); ++i) {
        const DrawVertex& a = in[i];
        const DrawVertex& b = in[(i + 1) % in.size()];
        const bool ai = inside(a), bi = inside(b);
        if (ai) out.push_back(a);
        // Past this test the ends lie on opposite sides, so their coordinates differ and the
        // divisor below is not zero.
        if (ai == bi) continue;
        const float t = (bound - Axis(a.uv, axis)) / (Axis(b.uv, axis) - Axis(a.uv, axis));
        DrawVertex cut = Between(a, b, t);
        Axis(cut.uv, axis) = bound;  // exactly on the line, so neighbouring pieces share it
        out.push_back(cut);
    }
}

bool SameCorner(const DrawVertex& a, const DrawVertex& b) { return a.position == b.position && a.uv == b.uv; }

bool Finite(const DrawVertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
           std::isfinite(v.uv.y);
}

// The tolerance grows with the coordinates, as float error does: 1e-4 up to scale 1, 0.1 at scale
// 1000.
bool Near(Vec2 a, Vec2 b, float scale) {
    const float tolerance = 1e-4f * std::max(1.f, scale);
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// Whether lone, x, extra, y (in order around) is a parallelogram in both position and uv in one
// colour: one affine map over the two triangles, so it can be cut as one.
bool IsFlatQuad(const DrawVertex& lone, const DrawVertex& x, const DrawVertex& extra, const DrawVertex& y) {
    if (!(lone.color == x.color && x.color == extra.color && extra.color == y.color)) return false;
    const float size = std::max({std::abs(lone.position.x), std::abs(lone.position.y),
                                 std::abs(extra.position.x), std::abs(extra.position.y)});
    // The diagonals of a parallelogram share a midpoint, so the sums of opposite corners must
    // agree.
    return Near(lone.position + extra.position, x.position + y.position, size) &&
           Near(lone.uv + extra.uv, x.uv + y.uv, 1.f);
}

}  // namespace

const DrawList& RepeatedTextures::Resolve(const DrawList& list) {
    const bool any = std::any_of(list.commands.begin(), list.commands.end(), [](const DrawCommand& c) {
        return c.kind == DrawKind::Triangles && c.repeat;
    });
    if (!any) return list;
    _cut.canvasSize = list.canvasSize;
    _cut.canvasScale = list.canvasScale;
    _cut.clearColor = list.clearColor;
    _cut.contentHash = list.contentHash;
    _cut.vertices = list.vertices;
    _cut.indices = list.indices;
    _cut.commands = list.commands;

    Polygon polygon, piece, scratch;
    const auto cut = [&](const Polygon& whole) {
        // Floor and the cell counts below need finite numbers; a polygon with any other corner is
        // dropped whole.
        if (!std::all_of(whole.begin(), whole.end(), Finite)) return;
        float u0 = whole[0].uv.x, u1 = u0, v0 = whole[0].uv.y, v1 = v0;
        for (const DrawVertex& p : whole) {
            u0 = std::min(u0, p.uv.x), u1 = std::max(u1, p.uv.x);
            v0 = std::min(v0, p.uv.y), v1 = std::max(v1, p.uv.y);
        }
        // The last cell is the one before ceil(u1), so u 0.25 to 1.25 gives cells 0 and 1, and 0
        // to 1 gives only cell 0. The max keeps one cell when u is constant at a whole number.
        const float i0 = std::floor(u0), i1 = std::max(i0, std::ceil(u1) - 1.f);
        const float j0 = std::floor(v0), j1 = std::max(j0, std::ceil(v1) - 1.f);
        // Counted before any clipping: 32 by 32 cells still pass, 33 by 32 do not.
        if ((double(i1) - i0 + 1.0) * (double(j1) - j0 + 1.0) > double(kMaxCells)) {
            if (!_warned)
                Log::Warning("DrawListRenderer: a repeating picture spans more than " +
                             std::to_string(kMaxCells) + " copies of itself; such triangles are not drawn");
            _warned = true;
            return;
        }
        for (float j = j0; j <= j1; ++j) {
            for (float i = i0; i <= i1; ++i) {
                // Input and output alternate between the two buffers, and the finished piece ends
                // up in `piece`.
                ClipAt(whole, scratch, 0, i, true);
                ClipAt(scratch, piece, 0, i + 1.f, false);
                ClipAt(piece, scratch, 1, j, true);
                ClipAt(scratch, piece, 1, j + 1.f, false);
                // Corners met twice where the polygon touches a line are one corner.
                polygon.clear();
                for (const DrawVertex& p : piece)
                    if (polygon.empty() || !SameCorner(polygon.back(), p)) polygon.push_back(p);
                while (polygon.size() > 1 && SameCorner(polygon.back(), polygon.front())) polygon.pop_back();
                // The polygon misses this cell or only touches its edge or corner.
                if (polygon.size() < 3) continue;
                const auto base = uint32_t(_cut.vertices.size());
                for (DrawVertex p : polygon) {
                    // Subtracting the cell, not taking the fraction, keeps a far edge at 1: in
                    // cell 1, u 2 becomes 1, not 0. The clamp absorbs rounding.
                    p.uv = {std::clamp(p.uv.x - i, 0.f, 1.f), std::clamp(p.uv.y - j, 0.f, 1.f)};
                    _cut.vertices.push_back(p);
                }
                // A fan from the first corner works because clipping keeps the piece convex; four
                // corners give 0,1,2 and 0,2,3.
                for (uint32_t k = 1; k + 1 < polygon.size(); ++k) {
                    _cut.indices.push_back(base);
                    _cut.indices.push_back(base + k);
                    _cut.indices.push_back(base + k + 1);
                }
            }
        }
    };

    for (DrawCommand& c : _cut.commands) {
        if (c.kind != DrawKind::Triangles || !c.repeat) continue;
        // Cleared before the checks, so a command skipped below also loses the flag but keeps its
        // original indices.
        c.repeat = false;
        // Leftover indices that make no full triangle are ignored; 64 bits keep the sum below from
        // wrapping.
        const uint64_t first = c.firstIndex, count = c.indexCount - c.indexCount % 3;
        if (c.texture == 0 || first + count > list.indices.size()) continue;
        const uint32_t* idx = list.indices.data() + first;
        if (!std::all_of(idx, idx + count, [&](uint32_t i) { return i < list.vertices.size(); })) continue;
        // Reads from `list`, because appending to _cut may move its vertices.
        const auto at = [&](uint64_t k) -> const DrawVertex& { return list.vertices[idx[k]]; };
        c.firstIndex = uint32_t(_cut.indices.size());
        for (uint64_t t = 0; t < count; t += 3) {
            // A second triangle sharing two corners with this one, opposite its own lone corner.
            if (t + 5 < count) {
                const uint32_t a[3] = {idx[t], idx[t + 1], idx[t + 2]};
                const uint32_t b[3] = {idx[t + 3], idx[t + 4], idx[t + 5]};
                int lone = -1, extra = -1, shared = 0;
                for (int k = 0; k < 3; ++k) {
                    const bool inB = std::find(b, b + 3, a[k]) != b + 3;
                    if (!inB) lone = k;
                    shared += inB ? 1 : 0;
                    if (std::find(a, a + 3, b[k]) == a + 3) extra = k;
                }
                if (shared == 2 && lone >= 0 && extra >= 0) {
                    const DrawVertex& l = list.vertices[a[lone]];
                    // Going around from the lone corner puts the extra one between the shared two:
                    // 0,1,2 and 0,2,3 give 1,2,3,0.
                    const DrawVertex& x = list.vertices[a[(lone + 1) % 3]];
                    const DrawVertex& e = list.vertices[b[extra]];
                    const DrawVertex& y = list.vertices[a[(lone + 2) % 3]];
                    if (IsFlatQuad(l, x, e, y)) {
                        cut(Polygon{l, x, e, y});
                        // Together with the loop's own step this passes both triangles.
                        t += 3;
                        continue;
                    }
                }
            }
            cut(Polygon{at(t), at(t + 1), at(t + 2)});
        }
        // Becomes 0 when nothing survived; the command still keeps its place in the order.
        c.indexCount = uint32_t(_cut.indices.size() - c.firstIndex);
    }
    return _cut;
}

}  // namespace engine::platform
