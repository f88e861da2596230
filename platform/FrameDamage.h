#pragma once
// Which parts of the picture differ between this frame's draw list and the last one's, for a
// target that keeps its pixels from one frame to the next (the browser's canvas): only those are
// drawn again.
//
// Every command gets a key: its own content (its kind, clip and picture, and its vertices as drawn
// or its text, font, size, colour and placing) hashed with the content of the command drawn just
// before it, and its pixel bounds, which the backend gives (render pixels). A command counts as
// unchanged when the last frame had a command with the same key: what is drawn just under it is
// then the same too. The commands of one frame that the other lacks mark their bounds damaged;
// the damage is merged into at most MaxRects rectangles. The frame is drawn whole instead
// (Partial() false) when more than WholeShare of the target is damaged, when the clear colour or
// the target's size changed, and after Forget.
//
// Plain computation on the main thread; nothing here draws.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/CanvasMapping.h"

namespace engine::platform {

class FrameDamage {
public:
    static constexpr size_t MaxRects = 8;
    static constexpr double WholeShare = 0.6;

    // `content[i]` is command i's own content hash (ContentOf), `bounds[i]` its pixels (empty when
    // it draws nothing). Compares them with the last frame's.
    void Compare(const DrawList& list, const std::vector<uint64_t>& content,
                 const std::vector<PixelRect>& bounds, Vec2Int target);
    // The next frame is drawn whole (the target lost what it showed, or drew something else).
    void Forget() { _last.clear(); }

    bool Partial() const { return _partial; }
    // The damaged rectangles, disjoint or not, inside the target (Partial frames only).
    const std::vector<PixelRect>& Damage() const { return _damage; }

    // A command's own content: kind, clip, picture, and `vertices` (its triangles' vertices in
    // render pixels, with their texture coordinates and colours, in index order) or its text.
    static uint64_t ContentOf(const DrawCommand& command, const float* vertices, size_t floats);

    // The smallest rectangle holding both; an empty one gives the other.
    static PixelRect Union(const PixelRect& a, const PixelRect& b);
    static PixelRect Intersection(const PixelRect& a, const PixelRect& b);
    // Joins the pair whose union adds the fewest pixels, again and again, until at most `most` are
    // left.
    static void Merge(std::vector<PixelRect>& rects, size_t most);

private:
    struct Key {
        uint64_t key = 0;
        PixelRect bounds;
        bool operator<(const Key& o) const { return key < o.key; }
    };

    bool _partial = false;
    std::vector<PixelRect> _damage;
    std::vector<Key> _last;  // sorted; empty: the next frame is drawn whole
    uint64_t _lastFrame = 0;
};

}  // namespace engine::platform
