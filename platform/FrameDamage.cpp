/*
 * Finds what changed between two frames from sorted command keys, without reading any pixels. The
 * caller hashes commands with ContentOf and hands hashes and bounds to Compare in draw order.
 * Compare walks the new keys against the kept ones and turns the unmatched bounds into a short
 * list through Intersection and Merge. The keys it keeps are what the next Compare measures
 * against.
 */
#include "platform/FrameDamage.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/ContentHash.h"

namespace engine::platform {
namespace {

int64_t Area(const PixelRect& r) { return r.IsEmpty() ? 0 : int64_t(r.w) * int64_t(r.h); }

}  // namespace

// Fields go in one by one because Add hashes raw bytes: a string object hashed that way would give
// its pointer and size, not its text.
uint64_t FrameDamage::ContentOf(const DrawCommand& c, const float* vertices, size_t floats) {
    ContentHash h;
    h.Add(c.kind);
    h.Add(c.clipped);
    if (c.clipped) {
        h.Add(c.clip.x);
        h.Add(c.clip.y);
        h.Add(c.clip.w);
        h.Add(c.clip.h);
    }
    if (c.kind == DrawKind::Triangles) {
        h.Add(c.texture);
        if (vertices && floats) h.Bytes(vertices, floats * sizeof(float));
    } else {
        h.Bytes(c.text.data(), c.text.size());
        // The zero byte keeps text and font apart: without it "ab" with font "c" would hash like
        // "a" with font "bc".
        h.Add(uint8_t(0));
        h.Bytes(c.font.data(), c.font.size());
        h.Add(c.fontSize);
        h.Add(c.color);
        h.Add(c.origin);
        h.Add(c.axisX);
        h.Add(c.axisY);
    }
    return h.Mixed();
}

PixelRect FrameDamage::Union(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect FrameDamage::Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only share an edge have no common pixels: 0..10 and 10..20 give x0 = x1 =
    // 10.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void FrameDamage::Merge(std::vector<PixelRect>& rects, size_t most) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.IsEmpty(); }),
                rects.end());
    // Many small rectangles (a board's cells) would make the pairwise search slow: past 64, one
    // rectangle around them all.
    if (rects.size() > 64) {
        PixelRect all;
        for (const PixelRect& r : rects) all = Union(all, r);
        rects.assign(1, all);
        return;
    }
    while (rects.size() > most || rects.size() > 1) {
        size_t bestA = 0, bestB = 0;
        int64_t bestCost = std::numeric_limits<int64_t>::max();
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                // Two 10x10 squares shifted by 5 in x have a union of 150, so the cost is 150 -
                // 200 = -50 and they join. Shifted by 20, the cost is 300 - 200 = 100, and they
                // join only while the list is over the limit.
                const int64_t cost = Area(Union(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        // Past the limit every join is taken; under it only those that cost no pixels (rectangles
        // that overlap or touch much).
        if (rects.size() <= most && bestCost > 0) break;
        rects[bestA] = Union(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

void FrameDamage::Compare(const DrawList& list, const std::vector<uint64_t>& content,
                          const std::vector<PixelRect>& bounds, Vec2Int target) {
    const size_t n = std::min(content.size(), bounds.size());
    ContentHash frame;
    frame.Add(list.clearColor);
    frame.Add(target);
    const uint64_t frameKey = frame.Mixed();

    std::vector<Key> keys(n);
    uint64_t before = 0;
    for (size_t i = 0; i < n; ++i) {
        ContentHash h;
        h.Add(content[i]);
        // Only the direct predecessor counts. When A B C becomes A X B C, X and B get new keys
        // while C keeps its own, so one insertion does not damage everything after it.
        h.Add(before);
        keys[i] = {h.Mixed(), bounds[i]};
        before = content[i];
    }
    std::sort(keys.begin(), keys.end());

    _damage.clear();
    _partial = !_last.empty() && frameKey == _lastFrame;
    if (_partial) {
        // Both lists are sorted: walk them together; a key in one and not the other (counted, as a
        // frame may hold the same command twice) damages its bounds.
        size_t a = 0, b = 0;
        while (a < keys.size() || b < _last.size()) {
            // The size checks come first, so neither list is read past its end. Keys 3 3 5 against
            // 3 5 pair one 3 and the 5; the other 3 damages its bounds.
            if (b == _last.size() || (a < keys.size() && keys[a].key < _last[b].key)) {
                _damage.push_back(keys[a++].bounds);
            } else if (a == keys.size() || _last[b].key < keys[a].key) {
                _damage.push_back(_last[b++].bounds);
            } else {
                ++a;
                ++b;
            }
        }
        const PixelRect whole{0, 0, target.x, target.y};
        for (PixelRect& r : _damage) r = Intersection(r, whole);
        Merge(_damage, MaxRects);
        int64_t damaged = 0;
        for (const PixelRect& r : _damage) damaged += Area(r);
        // Rectangles that still overlap are counted twice, so the sum may overstate the damage. On
        // a 1000x1000 target, a sum above 600,000 pixels means a whole redraw.
        if (double(damaged) > WholeShare * double(Area(whole))) {
            _partial = false;
            _damage.clear();
        }
    }
    _last = std::move(keys);
    _lastFrame = frameKey;
}

}  // namespace engine::platform
