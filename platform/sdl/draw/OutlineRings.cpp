/*
 * Finds runs of eight text commands that form an outline and keeps a white texture of their merged
 * coverage for each. The steps build on one another: AreCopies yields the centre that Place
 * measures from, and Place yields the offsets and border that For builds and looks up a ring with.
 * Rings live in one map, with `_bytes` as the sum of their sizes, so whatever adds or removes an
 * entry must adjust both. Use is stamped with the target's frame number, which decides what For
 * evicts and what DropIdle lets go.
 */
#include "platform/sdl/draw/OutlineRings.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/draw/CacheBounds.h"
#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/TextCache.h"

namespace engine::platform {

bool OutlineRings::AreCopies(const DrawList& list, size_t i, size_t end, Vec2& centre) {
    // Checked first, as the lines below read eight commands from `i` on without further tests.
    if (i + kCopies > end || i + kCopies > list.commands.size()) return false;
    const DrawCommand& c0 = list.commands[i];
    if (c0.kind != DrawKind::Text || c0.text.empty() || !Finite(c0.axisX) || !Finite(c0.axisY)) return false;
    Vec2 sum{};
    for (size_t k = 0; k < kCopies; ++k) {
        const DrawCommand& c = list.commands[i + k];
        // The clip rectangle counts only when clipping is on, so stale values in unclipped
        // commands do not split a run. Origins may differ but must be finite.
        if (c.kind != DrawKind::Text || c.text != c0.text || c.font != c0.font || c.fontSize != c0.fontSize ||
            c.color != c0.color || c.axisX != c0.axisX || c.axisY != c0.axisY || c.clipped != c0.clipped ||
            (c.clipped && c.clip != c0.clip) || !Finite(c.origin))
            return false;
        sum = sum + c.origin;
    }
    centre = sum * (1.f / float(kCopies));
    // Finite origins can still add up to infinity, so the mean is tested as well.
    return Finite(centre);
}

// Projects each copy's offset from the centre onto the text's axes and rounds it to whole raster
// pixels. With axisX = (1, 0), a texel of 0.5 and an offset of 3 units along x, the place is 3 /
// 0.5 = 6. On false, `out` may be partly filled.
bool OutlineRings::Place(const DrawList& list, size_t i, Vec2 centre, float texel, float scale, Places& out) {
    const DrawCommand& c0 = list.commands[i];
    const float xx = c0.axisX.x * c0.axisX.x + c0.axisX.y * c0.axisX.y;
    const float yy = c0.axisY.x * c0.axisY.x + c0.axisY.y * c0.axisY.y;
    // Written as negated comparisons so that NaN is refused too, along with the zero lengths that
    // would be divided by below.
    if (!(xx > 0.f) || !(yy > 0.f) || !(texel > 0.f)) return false;
    out.pad = 0;
    for (size_t k = 0; k < kCopies; ++k) {
        const Vec2 o = list.commands[i + k].origin - centre;
        const float a = (o.x * c0.axisX.x + o.y * c0.axisX.y) / (xx * texel);
        const float b = -(o.x * c0.axisY.x + o.y * c0.axisY.y) / (yy * texel);
        // The bound comes before the rounding, so the conversion to int stays in range.
        if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) > kMaxPad || std::fabs(b) > kMaxPad)
            return false;
        const int ia = int(std::lround(a)), ib = int(std::lround(b));
        // Turns the rounded place back into canvas units to measure the error. This also catches
        // skewed axes, for which the two projections do not add up to the offset.
        const Vec2 back = c0.axisX * (float(ia) * texel) - c0.axisY * (float(ib) * texel);
        const Vec2 miss = (back - o) * scale;
        // Compares squared distance in render pixels. At a texel of 0.5, a place of 6.4 rounds to
        // 6 and misses by 0.2 units: fine at scale 1 (0.04), refused at scale 4 (0.8 squared is
        // 0.64).
        if (miss.x * miss.x + miss.y * miss.y > 0.5f) return false;
        out.offsets[k][0] = ia;
        out.offsets[k][1] = ib;
        out.pad = std::max({out.pad, std::abs(ia), std::abs(ib)});
    }
    return true;
}

const OutlineRings::Ring* OutlineRings::For(const TextEntry& text, const DrawCommand& cmd,
                                            const Places& places) {
    const int pad = places.pad;
    // The colour is left out of the key because the ring is white and takes its colour when drawn.
    std::string key = text.key;
    key += '\n';
    key += std::to_string(text.pixelSize);
    for (const auto& off : places.offsets) {
        key += ' ';
        key += std::to_string(off[0]);
        key += ',';
        key += std::to_string(off[1]);
    }
    auto found = _rings.find(key);
    if (found == _rings.end()) {
        Ring made;
        made.lastFrame = _target.frame;
        made.pad = pad;
        // The raster again, read on the CPU: the union of its coverage at the eight places.
        TTF_Font* font = _fonts.FontFor(cmd.font, cmd.text, text.pixelSize);
        SDL_Surface* glyphs =
            font ? TTF_RenderUTF8_Blended(font, cmd.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        SDL_Surface* raster =
            glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (glyphs) SDL_FreeSurface(glyphs);
        SDL_Surface* ring = nullptr;
        // A raster of another size than the cached text would not line up with it, so no ring is
        // made then.
        if (raster && raster->w == text.w && raster->h == text.h) {
            made.size = Vec2Int{raster->w + 2 * pad, raster->h + 2 * pad};
            ring = SDL_CreateRGBSurfaceWithFormat(0, made.size.x, made.size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        if (ring && SDL_LockSurface(ring) == 0 && SDL_LockSurface(raster) == 0) {
            std::vector<uint8_t> cover(size_t(made.size.x) * size_t(made.size.y), 0);
            for (const auto& off : places.offsets) {
                // No offset exceeds `pad` in size, so both shifts lie between 0 and 2 * pad and
                // each copy stays inside `cover`.
                const int dx = pad + off[0], dy = pad + off[1];
                for (int y = 0; y < raster->h; ++y) {
                    const auto* src = reinterpret_cast<const uint32_t*>(
                        static_cast<const uint8_t*>(raster->pixels) + size_t(y) * size_t(raster->pitch));
                    uint8_t* dst = cover.data() + size_t(y + dy) * size_t(made.size.x) + size_t(dx);
                    for (int x = 0; x < raster->w; ++x) {
                        const unsigned sa = src[x] >> 24, da = dst[x];
                        // Joins coverages as 1 - (1 - a)(1 - b): 128 over 128 gives 256 - 64 =
                        // 192, and full coverage stays at 255 instead of wrapping.
                        dst[x] = uint8_t(sa + da - (sa * da + 127) / 255);
                    }
                }
            }
            for (int y = 0; y < made.size.y; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(ring->pixels) +
                                                        size_t(y) * size_t(ring->pitch));
                const uint8_t* c = cover.data() + size_t(y) * size_t(made.size.x);
                // Empty pixels are white too, so linear scaling does not pull dark colour into the
                // edges.
                for (int x = 0; x < made.size.x; ++x) row[x] = (uint32_t(c[x]) << 24) | 0xFFFFFFu;
            }
            SDL_UnlockSurface(raster);
            SDL_UnlockSurface(ring);
            made.texture = _target.ReadableTexture(ring);
            if (made.texture) {
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
                made.bytes = size_t(made.size.x) * size_t(made.size.y) * 4;
            }
        }
        if (ring) SDL_FreeSurface(ring);
        if (raster) SDL_FreeSurface(raster);
        // Nothing is stored on failure, so a later call with the same key tries again.
        if (!made.texture) return nullptr;  // drawn copy by copy
        // Bounded like the other caches, by the target's size: the entries drawn longest ago go first.
        const size_t budget = CacheBudget(_target.size, kMaxRingBytes);
        // Room is made before the new ring goes in. The loop also ends when the map is empty, so a
        // ring larger than the budget is still kept, alone.
        while (!_rings.empty() && _bytes + made.bytes > budget) {
            auto oldest = _rings.begin();
            for (auto it = _rings.begin(); it != _rings.end(); ++it)
                if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
            SDL_DestroyTexture(oldest->second.texture);
            _bytes -= oldest->second.bytes;
            _rings.erase(oldest);
        }
        _bytes += made.bytes;
        found = _rings.emplace(std::move(key), made).first;
    }
    Ring& r = found->second;
    r.lastFrame = _target.frame;
    // The pointer survives later insertions into the map, but not the removal of its entry by
    // another For, DropIdle or Release.
    return &r;
}

void OutlineRings::DropIdle() {
    for (auto it = _rings.begin(); it != _rings.end();) {
        if (it->second.lastFrame + kTextKeepFrames < _target.frame) {
            SDL_DestroyTexture(it->second.texture);
            _bytes -= it->second.bytes;
            // Erasing returns the next entry, so the loop advances here without a step of its own.
            it = _rings.erase(it);
        } else {
            ++it;
        }
    }
}

// Has to run while the renderer still exists, since SDL destroys a renderer's textures along with
// it. The object can be used again afterwards, starting empty.
void OutlineRings::Release() {
    for (auto& [key, r] : _rings)
        if (r.texture) SDL_DestroyTexture(r.texture);
    _rings.clear();
    _bytes = 0;
}

}  // namespace engine::platform
