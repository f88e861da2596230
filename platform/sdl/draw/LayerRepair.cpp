// How the static layer's pixels are drawn again where it changed, and shown; its rules are in
// StaticLayer.cpp.
#include <SDL.h>

#include <cstddef>
#include <cstring>

#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/StaticLayer.h"

namespace engine::platform {

bool StaticLayer::Repair(const DrawList& list, std::vector<PixelRect>& damage, int64_t budget,
                         const DrawRegion& draw) {
    const bool onFrame = _target.frame32 && _target.frame32->format->format == _target.format &&
                         _target.frame32->w == _target.size.x && _target.frame32->h == _target.size.y;
    if (!_texture || _size != _target.size || _onFrame != onFrame) {
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_target.renderer, _target.format,
                                     onFrame ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                                     _target.size.x, _target.size.y);
        _size = _target.size;
        _onFrame = onFrame;
        damage.assign(1, PixelRect{0, 0, _target.size.x, _target.size.y});
    }
    if (!_texture || (!onFrame && SDL_SetRenderTarget(_target.renderer, _texture) != 0)) {
        Drop();
        return false;
    }
    // Each region costs its pixels and a pass over the commands under it; regions are joined
    // while that adds fewer pixels than such a pass costs (about 1/128 of the target).
    FrameChanges::MergeRects(damage, FrameChanges::kMaxDirtyRects,
                             int64_t(_target.size.x) * _target.size.y / 128);
    // Past the budget (a frame behind a cover) the rest is owed: drawn by a later frame, and by the
    // first one that shows the layer at the latest. A region is cut between rows.
    int64_t left = budget;
    for (size_t k = 0; k < damage.size(); ++k) {
        PixelRect& d = damage[k];
        const int64_t a = int64_t(d.w) * d.h;
        if (a <= left) {
            left -= a;
            continue;
        }
        const int rows = d.w > 0 ? int(left / d.w) : 0;
        if (rows > 0) {
            _owed.push_back(PixelRect{d.x, d.y + rows, d.w, d.h - rows});
            d.h = rows;
            ++k;
        }
        _owed.insert(_owed.end(), damage.begin() + std::ptrdiff_t(k), damage.end());
        damage.resize(k);
        break;
    }
    SDL_Color clear = ToSdl(list.clearColor);
    for (const PixelRect& d : damage) {
        _target.ClearClip();
        SDL_Rect r{d.x, d.y, d.w, d.h};
        SDL_SetRenderDrawBlendMode(_target.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_target.renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(_target.renderer, &r);
        SDL_SetRenderDrawBlendMode(_target.renderer, SDL_BLENDMODE_BLEND);
        _target.stats.layerPixels += int64_t(d.w) * d.h;
        draw(d);
        if (onFrame) {
            SDL_RenderFlush(_target.renderer);
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(_texture, &r, &pixels, &pitch) != 0) {
                _repaired.assign(1, PixelRect{0, 0, _target.size.x, _target.size.y});
                Drop();
                return false;
            }
            const auto* from = static_cast<const uint8_t*>(_target.frame32->pixels) +
                               std::ptrdiff_t(d.y) * _target.frame32->pitch + std::ptrdiff_t(d.x) * 4;
            for (int row = 0; row < d.h; ++row)
                std::memcpy(static_cast<uint8_t*>(pixels) + std::ptrdiff_t(row) * pitch,
                            from + std::ptrdiff_t(row) * _target.frame32->pitch, size_t(d.w) * 4);
            SDL_UnlockTexture(_texture);
            _repaired.push_back(d);
        }
    }
    if (!onFrame) SDL_SetRenderTarget(_target.renderer, nullptr);
    _target.stats.layerRebuilt = true;
    return true;
}

std::vector<PixelRect> StaticLayer::TakeRepaired() {
    std::vector<PixelRect> taken;
    taken.swap(_repaired);
    return taken;
}

void StaticLayer::ShowAt(const PixelRect& region) {
    SDL_Rect r{region.x, region.y, region.w, region.h};
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_target.renderer, _texture, &r, &r);
}

void StaticLayer::Drop() {
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    ClearMembers();
}

}  // namespace engine::platform
