#pragma once
// Scaled copies on the software renderer: only the part that shows. A picture or text drawn scaled
// at a size not kept (ScaledPictures) has only its part inside the target and the clip scaled, by
// our own linear scaler (LinearStretch.h: SDL 2.26's pixels, sampled at the whole copy's
// positions, so a redrawn region shows no seam where it ends), into one reusable scratch texture,
// then copied 1:1 with its tint and blending. SDL would otherwise scale the whole copy through a
// surface of the drawn size, made and freed for every copy.
//
// The scratch is ARGB8888 (an opaque RGB888 picture has its colours in the same bytes and is
// copied unblended), the target's width and as many whole bands of kStripRows rows as
// kScratchPixels holds. A taller copy is scaled and drawn a chunk of rows at a time, so the
// scratch never grows. It goes after kScratchKeepFrames frames unused, counting frames the screen
// stood still (Rest).
//
// See-through pictures in bands: in each band of kStripRows target rows (counted from the
// target's top, so every region cuts the same bands) the columns, kRowBlendMinColumns or more,
// that sample only a run of one colour in every row are drawn as such rows (ColourFills); the
// rest is copied from the scaled part. Within two levels of the blended copy.
#include <SDL.h>

#include <cstdint>

#include "platform/CanvasMapping.h"

namespace engine::platform {

class ColourFills;
struct CopyQuad;
struct DrawTarget;
struct Picture;

class ScaledCopies {
public:
    static constexpr int64_t kScratchPixels = int64_t(1) << 16;  // 256 KiB
    static constexpr int64_t kScratchKeepFrames = 30;
    static constexpr int kRowBlendMinColumns = 64;

    // Both borrowed for this object's life.
    ScaledCopies(DrawTarget& target, ColourFills& fills) : _target(target), _fills(fills) {}
    ~ScaledCopies() { Release(); }
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // Scales the part `shown` of the copy of `quad` to `to` through the scratch and draws it there;
    // false when the picture or the scratch cannot take that path (nothing drawn then).
    bool Copy(const Picture& picture, const CopyQuad& quad, const PixelRect& to, const PixelRect& shown,
              bool opaque);
    // Once a frame, executed (`drawn`) or showing nothing new: the scratch goes once unused for
    // long.
    void NoteFrame(bool drawn);
    void Release();

private:
    SDL_Texture* Scratch();
    // Blends the scaled part in the scratch onto `shown`, bands of rows of one colour as such.
    bool BlendByRows(const Picture& picture, const CopyQuad& quad, const PixelRect& to,
                     const PixelRect& shown, SDL_Texture* scratch);

    DrawTarget& _target;
    ColourFills& _fills;
    SDL_Texture* _scratch = nullptr;
    Vec2Int _scratchSize;
    int64_t _scratchUsed = 0;  // the frame it was last asked for
    int64_t _restFrames = 0;   // frames not drawn since the last one drawn
};

}  // namespace engine::platform
