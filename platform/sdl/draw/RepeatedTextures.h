#pragma once
// Repeating pictures (DrawCommand::repeat: uv beyond 0..1 wraps around, a picture scrolled by its
// texture offset) made plain. SDL's renderers clamp uv, so every triangle of such a command is
// cut along the lines where u or v is whole and each piece moved back by its whole units into
// 0..1. A picture scrolled by a quarter becomes two rectangles side by side, the picture from a
// quarter on and then its first quarter, which the painter draws as copies like any picture (on
// the software renderer their texel edges are rounded as any copy's are).
//
// Two triangles in a row that make one flat quad (one affine map over both, one colour: an
// Image's quad) are cut as one, so their pieces stay rectangles; other triangles are cut one by
// one, each piece a fan of triangles, position and colour interpolated along its edges. A polygon
// spanning more than kMaxCells whole units of the picture is not drawn (one log line): the engine
// never makes one, and it would cost a piece per unit.
//
// Everything else of the list is kept as it is, commands in their order; a repeating command with
// indices out of range is left to the painter, which skips it.
#include <cstddef>

#include "engine/render/DrawList.h"

namespace engine::platform {

class RepeatedTextures {
public:
    static constexpr size_t kMaxCells = 1024;

    // `list` itself when none of its commands repeats; otherwise a copy, held here until the next
    // call, whose repeating commands are plain triangles with uv in 0..1 drawing the same.
    const DrawList& Resolve(const DrawList& list);

private:
    DrawList _cut;
    bool _warned = false;
};

}  // namespace engine::platform
