#pragma once
// What the parts of the draw-list executor share while they draw one frame into one target: the
// SDL renderer, whether it is SDL's software renderer, the target's size and pixel format, the
// clip rectangle now set on the renderer, the frame surface, the frame number, this frame's list
// in render pixels, its counters and the warnings already logged. DrawListRenderer owns one; every
// part borrows it for its whole life. Small conversions and SDL state helpers the parts share are
// below it.
//
// The frame surface (software renderer only) is the surface SDL draws into when no texture is its
// target: the headless picture or the window's surface, when it is RGB888 or ARGB8888. Parts that
// blend in place (FrameBlends.h) write it directly, after flushing what SDL holds queued.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/CanvasMapping.h"
#include "platform/sdl/draw/DrawStats.h"

namespace engine::platform {

// Kinds of malformed input, each logged once per executor.
enum WarnKind { kBadIndices = 0, kUnknownTexture, kTextTexture, kBadText, kHugeTriangle };

struct DrawTarget {
    SDL_Renderer* renderer = nullptr;
    bool software = false;  // SDL's software renderer: the target keeps its pixels between frames
    Vec2Int size;           // output pixels
    // The target's pixel format (software renderer): the static layer and opaque pictures are kept
    // in it, so copying them is a plain copy of rows.
    uint32_t format = SDL_PIXELFORMAT_ARGB8888;
    // The clip set on the renderer (clipOn false: none).
    bool clipOn = false;
    PixelRect clip;
    SDL_Surface* frame32 = nullptr;  // this frame's frame surface, null when not known or not 32-bit
    int64_t frame = 0;               // frames executed, this one included
    bool rowFills = true;            // ColourFills may draw rows of one colour as fills
    // The list's vertices in render pixels (UVs clamped to 0..1) and its indices, for this frame.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    DrawStats stats;
    uint32_t warned = 0;  // bit per WarnKind already logged

    // Takes the list's vertices into render pixels through `mapping` (a non-finite position
    // becomes the origin, UVs are clamped to 0..1, so SDL never refuses a call over one) and its
    // indices as ints.
    void TakeGeometry(const DrawList& list, const CanvasMapping& mapping);
    void WarnOnce(int kind, const std::string& text);
    // Where a draw may land: the clip, or the whole target.
    PixelRect Room() const { return clipOn ? clip : PixelRect{0, 0, size.x, size.y}; }
    void ClearClip() {
        SDL_RenderSetClipRect(renderer, nullptr);
        clipOn = false;
    }
    // A texture of the surface's pixels. On the software renderer a streaming ARGB8888 texture,
    // written once: its pixels can be read to scale only the part of a copy that shows
    // (ScaledCopies) or to blend it in place. Null when SDL cannot make it.
    SDL_Texture* ReadableTexture(SDL_Surface* s);
};

inline Uint8 ToByte(float v) {
    if (!(v > 0.f)) return 0;  // also NaN
    if (v >= 1.f) return 255;
    return Uint8(std::lround(v * 255.f));
}

inline SDL_Color ToSdl(const Color& c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline float ClampUv(float v) { return v > 0.f ? std::min(v, 1.f) : 0.f; }  // NaN -> 0

inline bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A picture's colour (r, g, b, a bytes) times a tint.
inline SDL_Color Tinted(const uint8_t* rgba, SDL_Color tint) {
    auto mul = [](uint8_t a, uint8_t b) { return Uint8((unsigned(a) * unsigned(b) + 127) / 255); };
    return SDL_Color{mul(rgba[0], tint.r), mul(rgba[1], tint.g), mul(rgba[2], tint.b), mul(rgba[3], tint.a)};
}

// Texture state is set only when it differs: SDL's setters mark the texture changed.
void SetBlend(SDL_Texture* tex, SDL_BlendMode mode);
void SetModulation(SDL_Texture* tex, SDL_Color c);
uint32_t FormatOf(SDL_Texture* texture);  // 0 when SDL cannot tell

inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine::platform
