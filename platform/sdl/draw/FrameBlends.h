#pragma once
// Blends straight onto the frame surface (software renderer). SDL blends a tinted or faded copy of
// a picture with its own alpha in its generic blitter, one pixel at a time (about 5-6 ns a pixel):
// every text (a white raster tinted), a glow or a panel fading, the round fading out after a win.
// Where the target's frame surface is known (DrawTarget::frame32) and no texture is SDL's render
// target, such a copy, 1:1 from a streaming ARGB8888 texture (pictures, texts, the scaling
// scratch, pictures kept at their drawn size), is blended onto it here with SDL's own integer sums
// (ModulatedBlend.h), several pixels at a time and with SDL's bytes. What SDL holds queued is
// flushed first. Each blend counts in DrawStats::directBlends.
#include <SDL.h>

namespace engine::platform {

struct DrawTarget;

// Blends `part` of `tex` 1:1 at (x, y) of the frame surface with `tint`, inside the clip; false
// (nothing drawn) where that does not apply (no frame surface, a texture as target, another
// format, or an untinted copy where SDL would not use its MMX blitter's sums), for SDL to draw it.
bool BlendOntoFrame(DrawTarget& target, SDL_Texture* tex, const SDL_Rect& part, int x, int y, SDL_Color tint);

// A see-through colour over the whole target (a menu's dimmed backdrop, a flash), blended in place
// with the sums of SDL's blended fill, a few times faster than SDL's own fill or strips; false
// when `rect` does not cover the whole frame surface or there is none.
bool BlendColorOntoFrame(DrawTarget& target, const SDL_FRect& rect, SDL_Color c);

}  // namespace engine::platform
