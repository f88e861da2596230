#include "platform/sdl/draw/ColourFills.h"

#include <algorithm>
#include <cstddef>

#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/FrameBlends.h"
#include "platform/sdl/draw/PictureTextures.h"
#include "platform/sdl/draw/QuadShapes.h"

namespace engine::platform {

bool ColourFills::Fill(const SDL_FRect& rect, SDL_Color c) {
    if (c.a == 0) return true;
    if (c.a < 255 && BlendColorOntoFrame(_target, rect, c)) return true;
    if (c.a < 255 && BlendStrips(rect, c)) return true;
    SDL_SetRenderDrawBlendMode(_target.renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_target.renderer, c.r, c.g, c.b, c.a);
    int rc = SDL_RenderFillRectF(_target.renderer, &rect);
    SDL_SetRenderDrawBlendMode(_target.renderer, SDL_BLENDMODE_BLEND);
    return rc == 0;
}

bool ColourFills::RowsOfOneColour(const Picture& picture, const SDL_Rect& source) {
    if (source.y < 0 || source.h <= 0 || source.y + source.h > int(picture.rows.size())) return false;
    for (int y = source.y; y < source.y + source.h; ++y) {
        const Picture::RowRun& run = picture.rows[size_t(y)];
        if (run.first > source.x || run.end < source.x + source.w) return false;
    }
    return true;
}

bool ColourFills::FillRows(const Picture& picture, const CopyQuad& quad) {
    // SDL's linear scaling (SDL_SoftStretchLinear, SDL 2.26) samples target row i at the source
    // position fp(i) = x0 + i * step in 16.16 fixed point, blending rows fp >> 16 and the one below
    // by the 7-bit fraction; rows before the first and past the last source row take the edge row
    // as it is. A row of one colour stays that colour across, so each target row is one colour
    // and the part is drawn as fills, rows of the same colour together.
    const int src = quad.source.h, dst = int(quad.target.h);
    if (dst <= 0 || src <= 0) return true;
    const int step = int((uint32_t(src) << 16) / uint32_t(dst));
    int64_t x0 = int64_t(step) * 0x8000;
    x0 = ((x0 + 0x8000) >> 16) - 0x8000;
    int leftPad = 0, rightPad = 0;
    int64_t fp = x0;
    for (int i = 0; i < dst; ++i, fp += step) {
        if (fp < 0)
            ++leftPad;
        else if (int(uint32_t(fp) >> 16) > src - 2)
            ++rightPad;
    }
    _rowColors.resize(size_t(dst));
    fp = x0;
    for (int i = 0; i < dst; ++i, fp += step) {
        const bool padded = i < leftPad || i > dst - 1 - rightPad;
        int index = padded ? (i < leftPad ? 0 : src - 1) : int(uint32_t(fp) >> 16);
        const unsigned frac0 = padded ? 0u : unsigned(uint32_t(fp >> 9) & 127u), frac1 = 128u - frac0;
        index = std::clamp(index, 0, src - 1);
        const uint8_t* c0 = picture.rows[size_t(quad.source.y + index)].rgba;
        const uint8_t* c1 =
            picture.rows[size_t(quad.source.y + std::min(index + (padded ? 0 : 1), src - 1))].rgba;
        uint8_t scaled[4];
        for (int k = 0; k < 4; ++k) scaled[k] = uint8_t((frac1 * c0[k] + frac0 * c1[k]) >> 7);
        _rowColors[size_t(i)] = Tinted(scaled, quad.color);
    }
    // Only what can show is drawn: each row is one colour, so cutting it to the target and the
    // clip changes no pixel.
    const PixelRect room = _target.Room();
    const PixelRect part{int(quad.target.x), int(quad.target.y), int(quad.target.w), dst};
    const PixelRect shown = Intersect(part, room);
    if (shown.IsEmpty()) return true;
    bool ok = true;
    const int last = shown.y + shown.h - part.y;
    for (int i = shown.y - part.y; i < last;) {
        const SDL_Color c = _rowColors[size_t(i)];
        int end = i + 1;
        if (c.a == 255 || c.a == 0) {
            while (end < last && SameColor(_rowColors[size_t(end)], c)) ++end;
            const SDL_FRect rows{float(shown.x), float(part.y + i), float(shown.w), float(end - i)};
            ok = Fill(rows, c) && ok;
        } else {
            while (end < last && end - i < kStripRows && _rowColors[size_t(end)].a == c.a) ++end;
            ok = BlendRows(shown.x, part.y + i, shown.w, &_rowColors[size_t(i)], end - i) && ok;
        }
        i = end;
    }
    return ok;
}

bool ColourFills::BlendRows(int x, int y, int w, const SDL_Color* colors, int n) {
    // Rows of one alpha in a strip of their colours, blended as one copy with that alpha: SDL's
    // blitter blends two channels at once there, where a translucent fill blends pixel by pixel.
    if (!_rowStrip || _rowStripWidth < w) {
        if (_rowStrip) SDL_DestroyTexture(_rowStrip);
        _rowStripWidth = std::max(w, _target.size.x);
        _rowStrip = SDL_CreateTexture(_target.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      _rowStripWidth, kStripRows);
        if (!_rowStrip) {
            _rowStripWidth = 0;
            return false;
        }
        SDL_SetTextureBlendMode(_rowStrip, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect part{0, 0, w, n};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_rowStrip, &part, &pixels, &pitch) != 0) return false;
    for (int k = 0; k < n; ++k) {
        const SDL_Color& c = colors[k];
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + ptrdiff_t(k) * pitch);
        std::fill(row, row + w, 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
    SDL_UnlockTexture(_rowStrip);
    SDL_SetTextureAlphaMod(_rowStrip, colors[0].a);
    const SDL_Rect target{x, y, w, n};
    return SDL_RenderCopy(_target.renderer, _rowStrip, &part, &target) == 0;
}

bool ColourFills::BlendStrips(const SDL_FRect& rect, SDL_Color color) {
    // SDL's software renderer blends a fill one pixel at a time; a copy of an opaque picture with
    // alpha modulation goes through its two-pixels-at-once blitter at a fraction of the cost. So a
    // large translucent rectangle on whole pixels (a cover, a dimmed backdrop) is copies of one
    // strip of its colour, kept for the next frame.
    if (!_target.software || _target.clipOn) return false;
    const int x = int(rect.x), y = int(rect.y), w = int(rect.w), h = int(rect.h);
    if (float(x) != rect.x || float(y) != rect.y || float(w) != rect.w || float(h) != rect.h) return false;
    if (int64_t(w) * h < int64_t(kStripMinPixels)) return false;
    if (!_strip || _stripWidth < w) {
        if (_strip) SDL_DestroyTexture(_strip);
        _strip = SDL_CreateTexture(_target.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w,
                                   kStripRows);
        _stripWidth = w;
        _stripColor = 0;
        if (!_strip) return false;
    }
    const uint32_t pixel = 0xFF000000u | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    if (pixel != _stripColor) {
        std::vector<uint32_t> pixels(size_t(_stripWidth) * kStripRows, pixel);
        if (SDL_UpdateTexture(_strip, nullptr, pixels.data(), _stripWidth * 4) != 0) return false;
        _stripColor = pixel;
    }
    SDL_SetTextureBlendMode(_strip, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(_strip, 255, 255, 255);
    SDL_SetTextureAlphaMod(_strip, color.a);
    bool ok = true;
    for (int row = y; row < y + h; row += kStripRows) {
        SDL_Rect src{0, 0, w, std::min(kStripRows, y + h - row)};
        SDL_Rect dst{x, row, src.w, src.h};
        ok = SDL_RenderCopy(_target.renderer, _strip, &src, &dst) == 0 && ok;
    }
    return ok;
}

void ColourFills::Release() {
    if (_strip) SDL_DestroyTexture(_strip);
    _strip = nullptr;
    _stripWidth = 0;
    if (_rowStrip) SDL_DestroyTexture(_rowStrip);
    _rowStrip = nullptr;
    _rowStripWidth = 0;
}

}  // namespace engine::platform
