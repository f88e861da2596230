#include "platform/sdl/draw/FrameChanges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "platform/ContentHash.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/TextCache.h"

namespace engine::platform {

namespace {

// The pixels a set of points (render pixels) covers, as a command's bounds.
struct PixelBox {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    bool any = false;
    void Add(float x, float y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (!any) {
            x0 = x1 = x;
            y0 = y1 = y;
            any = true;
            return;
        }
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    PixelRect Pixels(const DrawCommand& cmd, const CanvasMapping& mapping, Vec2Int target) const {
        if (!any) return {};
        // Whole pixels with a pixel of room for filtering and rounding at the edges.
        constexpr float kFar = 1e7f;
        PixelRect r;
        r.x = int(std::floor(std::max(x0, -kFar))) - 1;
        r.y = int(std::floor(std::max(y0, -kFar))) - 1;
        r.w = int(std::ceil(std::min(x1, kFar))) + 1 - r.x + 1;
        r.h = int(std::ceil(std::min(y1, kFar))) + 1 - r.y + 1;
        r = Intersect(r, PixelRect{0, 0, target.x, target.y});
        if (cmd.clipped) r = Intersect(r, mapping.ClipToRender(cmd.clip));
        return r;
    }
};

// The pixels of the triangles of indices first .. first + count of `cmd`.
PixelRect VertexBounds(uint64_t first, uint64_t count, const DrawCommand& cmd, const CanvasMapping& mapping,
                       const DrawTarget& target) {
    PixelBox box;
    for (uint64_t k = first; k < first + count && k < target.indices.size(); ++k) {
        size_t v = size_t(target.indices[k]);
        if (v < target.vertices.size()) box.Add(target.vertices[v].position.x, target.vertices[v].position.y);
    }
    return box.Pixels(cmd, mapping, target.size);
}

// A command's pixels; a text's as DrawText places its raster.
PixelRect CommandBounds(const DrawCommand& cmd, const CanvasMapping& mapping, const DrawTarget& target,
                        TextCache& texts) {
    if (cmd.kind == DrawKind::Triangles)
        return VertexBounds(cmd.firstIndex, cmd.indexCount, cmd, mapping, target);
    // The text's quad as DrawText places it (the texture is made now if it is not cached).
    PixelBox box;
    float axisScale = cmd.axisY.Length();
    float exact = cmd.fontSize * axisScale * mapping.scale;
    if (!cmd.text.empty() && std::isfinite(exact) && exact >= 0.5f && Finite(cmd.origin) &&
        Finite(cmd.axisX) && Finite(cmd.axisY)) {
        int pixelSize = std::clamp(int(std::lround(exact)), 1, FontLibrary::kMaxPixelSize);
        if (const TextEntry* e = texts.For(cmd, pixelSize)) {
            float unitsPerPixel = cmd.fontSize / float(e->pixelSize);
            Vec2 right = cmd.axisX * (float(e->w) * unitsPerPixel);
            Vec2 down = cmd.axisY * -(float(e->h) * unitsPerPixel);
            for (Vec2 c : {cmd.origin, cmd.origin + right, cmd.origin + right + down, cmd.origin + down}) {
                Vec2 p = mapping.CanvasToRender(c);
                box.Add(p.x, p.y);
            }
        }
    }
    return box.Pixels(cmd, mapping, target.size);
}

}  // namespace

void FrameChanges::Compare(const DrawList& list, const CanvasMapping& mapping, const DrawTarget& target,
                           TextCache& texts) {
    _partial = false;
    _dirty.clear();
    const std::vector<int>& indices = target.indices;
    const std::vector<SDL_Vertex>& vertices = target.vertices;
    const size_t n = list.commands.size();
    _bounds.resize(n);
    std::vector<CommandKey> keys(n);
    _own.resize(n);
    ContentHash frame;
    frame.Add(list.clearColor);
    frame.Add(list.canvasScale);
    frame.Add(list.canvasSize);
    frame.Add(target.size);
    uint64_t previous = frame.h;
    _kind.resize(n);
    _quadAt.assign(n, {0, 0});
    _quads.clear();
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand& cmd = list.commands[i];
        ContentHash h;
        h.Add(cmd.kind);
        h.Add(cmd.clipped);
        if (cmd.clipped) h.Add(cmd.clip);
        if (cmd.kind == DrawKind::Triangles) h.Add(cmd.texture);
        _kind[i] = h.h;
        if (cmd.kind == DrawKind::Triangles) {
            h.Add(cmd.indexCount);
            // The vertices as drawn (render pixels, bytes), by what the indices point at; a mesh
            // of a few quads is also taken quad by quad (six indices each).
            uint64_t end = uint64_t(cmd.firstIndex) + cmd.indexCount;
            const size_t quads = cmd.indexCount % 6 == 0 ? cmd.indexCount / 6 : 0;
            const bool pieces = quads >= 2 && quads <= kMaxPieces && end <= indices.size();
            if (pieces) _quadAt[i] = {_quads.size(), quads};
            ContentHash piece;
            for (uint64_t k = cmd.firstIndex; k < end && k < indices.size(); ++k) {
                size_t v = size_t(indices[k]);
                if (v < vertices.size()) {
                    h.Add(vertices[v]);
                    piece.Add(vertices[v]);
                } else {
                    h.Add(v);
                    piece.Add(v);
                }
                if (pieces && (k - cmd.firstIndex) % 6 == 5) {
                    _quads.push_back(Piece{piece.h, VertexBounds(k - 5, 6, cmd, mapping, target)});
                    piece = ContentHash{};
                }
            }
        } else {
            h.Bytes(cmd.text.data(), cmd.text.size());
            h.Add(uint8_t(0));
            h.Bytes(cmd.font.data(), cmd.font.size());
            h.Add(cmd.fontSize);
            h.Add(cmd.color);
            h.Add(cmd.origin);
            h.Add(cmd.axisX);
            h.Add(cmd.axisY);
        }
        _bounds[i] = CommandBounds(cmd, mapping, target, texts);
        // A command counts as unchanged when it follows the same command as before: what is
        // drawn under it and over it in the same order then covers the same pixels.
        ContentHash chained;
        chained.Add(previous);
        chained.Add(h.h);
        keys[i] = CommandKey{chained.h, _bounds[i]};
        _own[i] = h.h;
        previous = h.h;
    }
    const bool comparable = !_lastKeys.empty() && _frameHash == frame.h;
    _comparable = comparable;
    _frameHash = frame.h;
    if (!comparable) {
        _lastKeys = std::move(keys);
        std::sort(_lastKeys.begin(), _lastKeys.end());
        return;  // drawn whole
    }
    std::sort(keys.begin(), keys.end());
    // What is in one frame and not the other (keys sorted, duplicates matched one to one).
    size_t a = 0, b = 0;
    auto note = [this](const PixelRect& r) {
        if (!r.IsEmpty()) _dirty.push_back(r);
    };
    while (a < keys.size() || b < _lastKeys.size()) {
        if (b == _lastKeys.size() || (a < keys.size() && keys[a].key < _lastKeys[b].key)) {
            note(keys[a++].bounds);
        } else if (a == keys.size() || _lastKeys[b].key < keys[a].key) {
            note(_lastKeys[b++].bounds);
        } else {
            ++a;
            ++b;
        }
    }
    _lastKeys = std::move(keys);
    MergeRects(_dirty, kMaxDirtyRects);
    // A change over most of the target is cheaper drawn whole than clipped piece by piece.
    int64_t dirtyArea = 0;
    for (const PixelRect& r : _dirty) dirtyArea += int64_t(r.w) * r.h;
    if (dirtyArea >= int64_t(target.size.x) * target.size.y * 3 / 4) return;
    _partial = true;
}

void FrameChanges::MergeRects(std::vector<PixelRect>& rects, size_t most, int64_t slack) {
    auto area = [](const PixelRect& r) { return int64_t(r.w) * r.h; };
    if (rects.size() > 64) {  // too many to pair up: one rectangle around them all
        PixelRect all;
        for (const PixelRect& r : rects) all = Union(all, r);
        rects.assign(1, all);
        return;
    }
    // Join the pair whose union adds the least, while that is at most `slack` or they are too many.
    while (rects.size() > 1) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                int64_t extra = area(Union(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        if (best > slack && rects.size() <= most) break;
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + long(bj));
    }
}

}  // namespace engine::platform
