/*
 * Blends a picture or one flat colour directly into the memory of the frame surface. Both
 * functions first turn down what they cannot handle, then cut the area to the frame and the clip,
 * flush SDL's queue and pass the row blenders a pointer to the first pixel. False means nothing
 * was blended and the draw is still to be done; true also covers a draw with no visible pixel.
 */
#include "platform/sdl/draw/FrameBlends.h"

#include <cstddef>

#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/ModulatedBlend.h"

namespace engine::platform {

bool BlendOntoFrame(DrawTarget& target, SDL_Texture* tex, const SDL_Rect& part, int x, int y,
                    SDL_Color tint) {
    // An untinted copy has other sums in SDL: those of its MMX blitter on x86 (BlendStraight);
    // elsewhere SDL keeps it.
    const bool untinted = (tint.r & tint.g & tint.b & tint.a) == 255;
#if defined(__x86_64__) || defined(__i386__)
    static const bool straight = SDL_HasMMX() == SDL_TRUE;
#else
    constexpr bool straight = false;
#endif
    // The four tint bytes ANDed give 255 only when each is 255, so a white tint at alpha 254 still
    // counts as tinted.
    if (!target.frame32 || (untinted && !straight)) return false;
    if (SDL_GetRenderTarget(target.renderer) != nullptr) return false;  // drawing the static layer
    uint32_t format = 0;
    int access = 0;
    // The blenders read raw 4-byte pixels through a lock, which SDL grants only for streaming
    // textures.
    if (SDL_QueryTexture(tex, &format, &access, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    PixelRect room{0, 0, target.frame32->w, target.frame32->h};
    if (target.clipOn) room = Intersect(room, target.clip);
    const PixelRect to = Intersect(PixelRect{x, y, part.w, part.h}, room);
    if (to.IsEmpty()) return true;
    // Moves the source by what was cut off: with part.x 10, width 20 and x -4, `to` starts at 0
    // and is 16 wide, so reading starts at 14. The lock below returns a pointer to this corner, so
    // the source needs no further offset.
    const SDL_Rect from{part.x + to.x - x, part.y + to.y - y, to.w, to.h};
    SDL_RenderFlush(target.renderer);  // what SDL holds queued lands first
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, &from, &pixels, &pitch) != 0) return false;
    auto* out = static_cast<uint8_t*>(target.frame32->pixels) + std::ptrdiff_t(to.y) * target.frame32->pitch +
                to.x * 4;
    if (untinted)
        BlendStraight(static_cast<const uint8_t*>(pixels), pitch, out, target.frame32->pitch, to.w, to.h);
    else
        BlendModulated(static_cast<const uint8_t*>(pixels), pitch, out, target.frame32->pitch, to.w, to.h,
                       BlendTint{tint.r, tint.g, tint.b, tint.a},
                       target.frame32->format->format == SDL_PIXELFORMAT_ARGB8888);
    SDL_UnlockTexture(tex);
    ++target.stats.directBlends;
    return true;
}

bool BlendColorOntoFrame(DrawTarget& target, const SDL_FRect& rect, SDL_Color c) {
    if (!target.frame32 || SDL_GetRenderTarget(target.renderer) != nullptr) return false;
    // Only a rectangle covering the whole frame is taken, so no fractional edge has to be rounded
    // and the area is simply the frame cut to the clip.
    if (rect.x > 0.f || rect.y > 0.f || rect.x + rect.w < float(target.frame32->w) ||
        rect.y + rect.h < float(target.frame32->h))
        return false;
    PixelRect room{0, 0, target.frame32->w, target.frame32->h};
    if (target.clipOn) room = Intersect(room, target.clip);
    if (room.IsEmpty()) return true;
    SDL_RenderFlush(target.renderer);  // what SDL holds queued lands first
    auto* out = static_cast<uint8_t*>(target.frame32->pixels) +
                std::ptrdiff_t(room.y) * target.frame32->pitch + room.x * 4;
    BlendColor(out, target.frame32->pitch, room.w, room.h, BlendTint{c.r, c.g, c.b, c.a},
               target.frame32->format->format == SDL_PIXELFORMAT_ARGB8888);
    ++target.stats.directBlends;
    return true;
}

}  // namespace engine::platform
