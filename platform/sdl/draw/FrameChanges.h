#pragma once
// Which pixels of the target differ between this frame's draw list and the last one's (software
// renderer, whose target keeps its pixels from one frame to the next).
//
// Every command gets a key, its content (vertices as drawn, in render pixels, or its text, font,
// size, colour and placing) chained with the content of the command before it, and its pixel
// bounds (its vertices, or its text raster's quad, with a pixel of room, cut to the target and its
// clip). A command counts as unchanged when it follows the same command as before: what is drawn
// under it and over it in the same order then covers the same pixels. The commands in one frame
// and not the other mark their bounds dirty, merged into at most kMaxDirtyRects rectangles.
//
// The frame is drawn whole instead (Partial() false) when three quarters of the target or more
// changed, when the clear colour, canvas or target size changed, and after Forget. A mesh of 2 to
// kMaxPieces quads is also described quad by quad (a hash and the pixels of each), so the static
// layer can follow a board whose few cells change (StaticLayer::TakesPlaceOf).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/CanvasMapping.h"

namespace engine::platform {

struct DrawTarget;
class TextCache;

class FrameChanges {
public:
    static constexpr size_t kMaxDirtyRects = 8;
    static constexpr size_t kMaxPieces = 512;  // quads followed in one command
    struct Piece {
        uint64_t hash = 0;
        PixelRect bounds;
    };

    // Describes this frame's commands (the target holds its vertices in render pixels; a text's
    // raster is made now if it is not cached) and compares them with the last frame's.
    void Compare(const DrawList& list, const CanvasMapping& mapping, const DrawTarget& target,
                 TextCache& texts);
    // The next frame is drawn whole (the target lost what it showed).
    void Forget() { _lastKeys.clear(); }

    // Only Dirty() differs from the last frame; false: draw the frame whole.
    bool Partial() const { return _partial; }
    const std::vector<PixelRect>& Dirty() const { return _dirty; }
    // This frame follows the last one (same clear colour, canvas and target, not forgotten), so its
    // commands can be matched with the last frame's in order.
    bool Comparable() const { return _comparable; }
    uint64_t FrameHash() const { return _frameHash; }  // clear colour, canvas and target size

    // This frame, per command: its content (not chained), its kind (kind, clip and picture), its
    // pixels, and its quads (QuadsOf: first and count in Quads(); none when not followed).
    const std::vector<uint64_t>& Contents() const { return _own; }
    const std::vector<uint64_t>& Kinds() const { return _kind; }
    const std::vector<PixelRect>& Bounds() const { return _bounds; }
    const std::vector<Piece>& Quads() const { return _quads; }
    std::pair<size_t, size_t> QuadsOf(size_t command) const { return _quadAt[command]; }

    // Joins the pair whose union adds the fewest pixels to the two (none or fewer than none for
    // rectangles that overlap much), again and again while that is at most `slack` or more than
    // `most` are left. More than 64 become one around them all.
    static void MergeRects(std::vector<PixelRect>& rects, size_t most, int64_t slack = 0);

private:
    struct CommandKey {
        uint64_t key = 0;
        PixelRect bounds;
        bool operator<(const CommandKey& o) const { return key < o.key; }
    };

    bool _partial = false;
    std::vector<PixelRect> _dirty;
    bool _comparable = false;
    uint64_t _frameHash = 0;
    std::vector<uint64_t> _own;
    std::vector<uint64_t> _kind;
    std::vector<PixelRect> _bounds;
    std::vector<Piece> _quads;
    std::vector<std::pair<size_t, size_t>> _quadAt;
    std::vector<CommandKey> _lastKeys;  // sorted; empty: the next frame is drawn whole
};

}  // namespace engine::platform
