#include "platform/sdl/draw/ScaledPictures.h"

#include <SDL.h>

#include <cstddef>
#include <initializer_list>

#include "platform/sdl/draw/CacheBounds.h"
#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/LinearStretch.h"
#include "platform/sdl/draw/PictureTextures.h"
#include "platform/sdl/draw/QuadShapes.h"

namespace engine::platform {

size_t ScaledPictures::KeyHash::operator()(const Key& k) const {
    size_t h = k.id;
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ size_t(uint32_t(v));
    return h;
}

SDL_Texture* ScaledPictures::For(const Picture& picture, const CopyQuad& quad) {
    const int w = int(quad.target.w), h = int(quad.target.h);
    if (!_target.software || picture.id == 0 || quad.flip != SDL_FLIP_NONE || w <= 0 || h <= 0 ||
        float(w) != quad.target.w || float(h) != quad.target.h || (w == quad.source.w && h == quad.source.h))
        return nullptr;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    const size_t budget = CacheBudget(_target.size, kMaxScaledBytes);
    // Large pictures (a background, a board plate) are left to the static layer, which holds them
    // drawn already; keeping them at their drawn size as well would cost the memory twice.
    if (bytes > budget / 2 || int64_t(w) * h * 8 > int64_t(_target.size.x) * _target.size.y) return nullptr;
    Key key{picture.id, quad.source.x, quad.source.y, quad.source.w, quad.source.h, w, h};
    auto it = _scaled.find(key);
    if (it == _scaled.end()) {
        // First seen at this size: drawn scaled. A size that comes back next frame is kept; the
        // passing sizes of a growing or shrinking picture never are.
        _scaled.emplace(key, Entry{nullptr, _target.frame});
        return nullptr;
    }
    Entry& e = it->second;
    if (e.texture) {
        e.lastFrame = _target.frame;
        return e.texture;
    }
    const bool steady = e.lastFrame + 1 >= _target.frame;
    e.lastFrame = _target.frame;
    if (!steady || !MakeRoom(bytes, budget)) return nullptr;
    // A see-through picture is scaled by our scaler (SDL's pixels) into a streaming texture, whose
    // pixels a tinted or faded copy can blend straight onto the frame (FrameBlends.h).
    if (!picture.opaque && FormatOf(picture.texture) == SDL_PIXELFORMAT_ARGB8888 && quad.source.x >= 0 &&
        quad.source.y >= 0 && quad.source.x + quad.source.w <= picture.size.x &&
        quad.source.y + quad.source.h <= picture.size.y) {
        SDL_Texture* t =
            SDL_CreateTexture(_target.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* source = nullptr;
        void* out = nullptr;
        int sourcePitch = 0, outPitch = 0;
        bool ok = t && SDL_LockTexture(picture.texture, nullptr, &source, &sourcePitch) == 0;
        if (ok) {
            ok = SDL_LockTexture(t, nullptr, &out, &outPitch) == 0;
            if (ok) {
                const auto* first = static_cast<const uint8_t*>(source) +
                                    std::ptrdiff_t(quad.source.y) * sourcePitch + quad.source.x * 4;
                ok = StretchLinear(first, sourcePitch, quad.source.w, quad.source.h, w, h,
                                   StretchPart{0, 0, w, h}, static_cast<uint8_t*>(out), outPitch);
                SDL_UnlockTexture(t);
            }
            SDL_UnlockTexture(picture.texture);
        }
        if (ok) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            e.texture = t;
            e.bytes = bytes;
            _bytes += bytes;
            return t;
        }
        if (t) SDL_DestroyTexture(t);
    }
    // An opaque picture is kept in the target's own format, so copying it is a plain copy of rows.
    const uint32_t format =
        picture.opaque && _target.format != 0 ? _target.format : uint32_t(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = SDL_CreateTexture(_target.renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(_target.renderer);
    bool ok = SDL_SetRenderTarget(_target.renderer, t) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(_target.renderer, 0, 0, 0, 0);
        SDL_RenderClear(_target.renderer);
        SetModulation(picture.texture, SDL_Color{255, 255, 255, 255});
        SetBlend(picture.texture, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(_target.renderer, picture.texture, &quad.source, nullptr) == 0;
    }
    SDL_SetRenderTarget(_target.renderer, previous);
    if (_target.clipOn) {
        SDL_Rect sr{_target.clip.x, _target.clip.y, _target.clip.w, _target.clip.h};
        SDL_RenderSetClipRect(_target.renderer, &sr);
    }
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e.texture = t;
    e.bytes = bytes;
    _bytes += bytes;
    return t;
}

void ScaledPictures::DropIdle() {
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (it->second.lastFrame + kScaledKeepFrames < _target.frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            _bytes -= it->second.bytes;
            it = _scaled.erase(it);
        } else {
            ++it;
        }
    }
}

bool ScaledPictures::MakeRoom(size_t bytes, size_t budget) {
    while (_bytes + bytes > budget) {
        auto oldest = _scaled.end();
        for (auto it = _scaled.begin(); it != _scaled.end(); ++it)
            if (it->second.texture && it->second.lastFrame + 1 < _target.frame &&
                (oldest == _scaled.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == _scaled.end()) return false;  // all in use: draw this one scaled
        SDL_DestroyTexture(oldest->second.texture);
        _bytes -= oldest->second.bytes;
        _scaled.erase(oldest);
    }
    return true;
}

void ScaledPictures::Release() {
    for (auto& [key, e] : _scaled)
        if (e.texture) SDL_DestroyTexture(e.texture);
    _scaled.clear();
    _bytes = 0;
}

}  // namespace engine::platform
