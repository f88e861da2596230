#pragma once
// What one executed frame did: the counters DrawListRenderer::LastStats() returns, kept by every
// part of the executor in the frame's DrawTarget. Reset at the start of each Execute.
#include <cstdint>

namespace engine::platform {

struct DrawStats {
    int triangleCommands = 0;   // drawn
    int textCommands = 0;       // drawn
    int skipped = 0;            // malformed, clipped away or missing their picture
    int textRenders = 0;        // text textures made (cache misses)
    int copiedQuads = 0;        // textured rectangles drawn as one picture copy
    int splitTriangles = 0;     // software renderer: triangles drawn in smaller pieces
    int filledQuads = 0;        // one-colour rectangles (untextured or a one-colour picture) drawn as fills
    int rowFilledQuads = 0;     // pictures drawn as fills of their rows' colours (ColourFills::FillRows)
    int rowBlendedBands = 0;    // bands of scaled copies blended as rows of one colour
    int64_t redrawnPixels = 0;  // pixels of the target drawn anew (the rest kept from before)
    int layerCommands = 0;      // leading commands shown from the cached static layer
    bool layerRebuilt = false;  // the static layer was drawn anew (in part) this frame
    int64_t layerPixels = 0;    // pixels of the static layer drawn anew
    int scaledCopies = 0;       // pictures copied from a copy kept at their drawn size
    int textRings = 0;          // outlines of eight text copies drawn as one picture
    int directBlends = 0;       // tinted or faded copies blended straight onto the frame surface
    int blitTriangles = 0;      // textured triangles blended onto the frame surface by TriangleBlit
};

}  // namespace engine::platform
