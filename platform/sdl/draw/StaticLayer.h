#pragma once
// The static layer (software renderer): the clear colour and the commands that stayed the same for
// a while (background, board plate, empty cells), drawn into a texture of the target's size and
// format. Each drawn region of a frame starts by copying its part of the layer (ShowAt) and draws
// only the other commands over it.
//
// The rules by which commands join and leave it (Prepare):
// - The layer follows the frames piece by piece: its commands are found again in each frame in
//   their order. One that changed or went leaves it, and so does one that a command off the layer
//   drawn before it now reaches over (drawing it under that one would change what covers what).
// - A command joins after kSteadyFrames drawn frames unchanged, at most the target's area a frame,
//   unless a command off the layer before it reaches over it. In a frame that redraws most of the
//   target anyway (a fade, a scene coming in) a command joins after one frame unchanged, and in
//   the first such frame after quieter ones (a menu opening) at once: most of it stands still from
//   then on, and waiting would draw it all twice, in two frames that each redraw the whole target.
// - A see-through rectangle over the whole target (the dim under a menu) never joins: its going
//   would mean drawing the whole layer again. Behind an opaque cover only what it hides may join.
// - A mesh of quads that stood still for kSteadyFrames and comes where the layer's next command is
//   a mesh of the same kind (picture, clip) takes that one's place at once when under half of it
//   differs: only the quads left over on either side are drawn into the layer again (a cleared
//   cell's place, not the whole board). A mesh changing frame after frame is cheaper drawn over
//   the layer and leaves and joins as any command does.
// - Where commands left or joined, only their rectangles of the layer are drawn again; the layer
//   is made whole only on its first frame and after a resize or a change of canvas.
//
// Drawing it again (LayerRepair.cpp): a region costs its pixels and a pass over the commands under
// it, so regions are joined while that adds fewer pixels than 1/128 of the target. Where the frame
// surface is known and in the layer's format, a region is drawn on the frame, where the blends in
// place apply, and its rows copied from there into the layer, a streaming texture; that region of
// the frame must then be drawn again with the other commands (TakeRepaired). Elsewhere the layer
// is SDL's render target. Past a frame's pixel budget (behind a cover) the rest is owed: drawn by a
// later frame, and by the first one that shows the layer at the latest.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/CanvasMapping.h"
#include "platform/sdl/draw/FrameChanges.h"

struct SDL_Texture;

namespace engine::platform {

struct DrawTarget;

class StaticLayer {
public:
    static constexpr int64_t kSteadyFrames = 20;
    // Whether command i, of bounds r, is one see-through rectangle over (nearly) the whole target.
    using CoversMost = std::function<bool(size_t i, const PixelRect& r)>;
    // Draws the layer's commands (those Members() marks) inside `region` onto SDL's current target,
    // which holds the clear colour there.
    using DrawRegion = std::function<void(const PixelRect& region)>;

    explicit StaticLayer(DrawTarget& target) : _target(target) {}  // borrowed for this object's life
    ~StaticLayer() { Drop(); }
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;

    // Brings the layer up to this frame, described by `changes` (`partial`: only its dirty
    // rectangles changed), and draws it again where that changed it, at most `budget` pixels of it.
    // Commands from `joinEnd` on never join. Returns how many of this frame's commands the layer
    // shows (0: none, or it could not be drawn); Members() marks them.
    size_t Prepare(const DrawList& list, const FrameChanges& changes, bool partial, size_t joinEnd,
                   int64_t budget, const CoversMost& coversMost, const DrawRegion& draw);
    // Notes since when each of this frame's commands has been drawn as it is (what Prepare counts
    // steady frames by) without changing the layer, for a frame that draws none of it, and counts
    // the frame as one that redrew most of the target.
    void NoteUndrawnFrame(const FrameChanges& changes);
    // This frame's commands in the layer (1) and not (0).
    const std::vector<char>& Members() const { return _member; }
    // Regions of the layer still to be drawn (the budget ran out).
    bool Owes() const { return !_owed.empty(); }
    // The regions of this frame drawn on the frame surface for the layer; the frame must draw them
    // again. Emptied by the call.
    std::vector<PixelRect> TakeRepaired();
    // Copies the layer's pixels of `region` onto SDL's current target, unblended.
    void ShowAt(const PixelRect& region);
    // Forgets the layer and its texture: the next frame that prepares it makes it whole.
    void Drop();

private:
    std::vector<int64_t> NoteAges(const FrameChanges& changes);
    bool TakesPlaceOf(const FrameChanges& changes, size_t command, size_t member,
                      std::vector<PixelRect>& damage) const;
    bool Repair(const DrawList& list, std::vector<PixelRect>& damage, int64_t budget, const DrawRegion& draw);
    void ClearMembers();

    DrawTarget& _target;
    SDL_Texture* _texture = nullptr;
    Vec2Int _size;
    uint64_t _frameHash = 0;           // FrameChanges::FrameHash of the frames it was drawn for
    bool _onFrame = false;             // drawn on the frame surface and copied (a streaming texture)
    bool _lastHeavy = false;           // the frame before redrew most of the target
    std::vector<PixelRect> _owed;      // regions still to be drawn
    std::vector<PixelRect> _repaired;  // this frame's regions drawn on the frame
    // The commands in it, in order: content, pixels, the frame each took its place as it is, kind
    // (kind, clip and picture) and quads (none when not followed).
    std::vector<uint64_t> _hashes;
    std::vector<PixelRect> _bounds;
    std::vector<int64_t> _since;
    std::vector<uint64_t> _kinds;
    std::vector<std::vector<FrameChanges::Piece>> _pieces;
    // Command contents of the last frame (sorted) with the frame each was first drawn so.
    std::vector<std::pair<uint64_t, int64_t>> _seen;
    std::vector<char> _member;  // this frame's commands in the layer
};

}  // namespace engine::platform
