#include "platform/sdl/draw/PictureTextures.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"
#include "platform/sdl/PictureStore.h"
#include "platform/sdl/draw/CacheBounds.h"
#include "platform/sdl/draw/DrawTarget.h"

namespace engine::platform {

const Picture* PictureTextures::For(TextureId id) {
    auto it = _pictures.find(id);
    if (it != _pictures.end()) {
        it->second.lastFrame = _target.frame;
        return &it->second;
    }
    Picture pic;
    pic.id = id;
    pic.lastFrame = _target.frame;
    const std::string& path = TextureRegistry::Path(id);
    if (path.empty()) {
        _target.WarnOnce(kUnknownTexture,
                         Format("DrawListRenderer: unknown texture id {0}; such commands are skipped", id));
    } else if (SDL_Surface* s = _store.Surface(path)) {
        // The store's pictures are RGBA32: bytes r, g, b, a.
        const auto* row = static_cast<const uint8_t*>(s->pixels);
        bool opaque = true, uniform = s->w > 0 && s->h > 0;
        if (uniform) std::copy(row, row + 4, pic.rgba);
        for (int y = 0; y < s->h && (opaque || uniform); ++y, row += s->pitch)
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* px = row + x * 4;
                opaque = opaque && px[3] == 255;
                uniform = uniform && px[0] == pic.rgba[0] && px[1] == pic.rgba[1] && px[2] == pic.rgba[2] &&
                          px[3] == pic.rgba[3];
            }
        // The software renderer scales a picture of another pixel format than its target through
        // a temporary surface of the drawn size (32 MiB a second for a full-screen background at
        // 1080 x 1920); an opaque picture in the target's format is scaled straight into it.
        // The others are kept in ARGB8888, the format text is drawn in and the one of the scratch
        // they are scaled through (ScaledCopies).
        // There the pixels are converted straight into the texture, so a large picture is not
        // held a third time, converted, while its texture is made (the highest mark of memory).
        if (_target.software) {
            const uint32_t format =
                opaque && _target.format != 0 ? _target.format : uint32_t(SDL_PIXELFORMAT_ARGB8888);
            pic.texture =
                SDL_CreateTexture(_target.renderer, format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
            void* pixels = nullptr;
            int pitch = 0;
            bool converted = false;
            if (pic.texture && SDL_LockTexture(pic.texture, nullptr, &pixels, &pitch) == 0) {
                converted = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, format,
                                              pixels, pitch) == 0;
                SDL_UnlockTexture(pic.texture);
            }
            if (!converted && pic.texture) {
                SDL_DestroyTexture(pic.texture);
                pic.texture = nullptr;
            }
        } else {
            pic.texture = SDL_CreateTextureFromSurface(_target.renderer, s);
        }
        if (!pic.texture) {
            Log::Error(Format("DrawListRenderer: cannot make a texture of '{0}': {1}", path, SDL_GetError()));
        } else {
            SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
            pic.size = {s->w, s->h};
            pic.opaque = opaque;
            pic.uniform = uniform;
            if (_target.software && !uniform && s->w <= UINT16_MAX) {
                pic.rows.resize(size_t(s->h));
                const auto* line = static_cast<const uint8_t*>(s->pixels);
                for (int y = 0; y < s->h; ++y, line += s->pitch) {
                    Picture::RowRun& best = pic.rows[size_t(y)];
                    for (int x = 0; x < s->w;) {
                        int end = x + 1;
                        while (end < s->w && std::equal(line + end * 4, line + end * 4 + 4, line + x * 4))
                            ++end;
                        if (end - x > best.end - best.first) {
                            best.first = uint16_t(x);
                            best.end = uint16_t(end);
                            std::copy(line + x * 4, line + x * 4 + 4, best.rgba);
                        }
                        x = end;
                    }
                }
            }
        }
        // The texture holds the pixels from now on.
        _store.ReleasePixels(path);
    }
    return &_pictures.emplace(id, pic).first->second;
}

size_t PictureTextures::TextureCount() const {
    size_t n = 0;
    for (const auto& [id, pic] : _pictures) n += pic.texture ? 1 : 0;
    return n;
}

void PictureTextures::DropIdle(const DrawList& list) {
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.texture == 0) continue;
        auto found = _pictures.find(cmd.texture);
        if (found != _pictures.end()) found->second.lastFrame = _target.frame;
    }
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        const Picture& pic = it->second;
        // Pictures that could not be made stay, so they are neither retried nor logged again.
        if (pic.texture && pic.lastFrame + kPictureKeepFrames < _target.frame &&
            size_t(pic.size.x) * size_t(pic.size.y) * 4 >= kPictureDropBytes) {
            SDL_DestroyTexture(pic.texture);
            it = _pictures.erase(it);
        } else {
            ++it;
        }
    }
}

void PictureTextures::Release() {
    for (auto& [id, pic] : _pictures)
        if (pic.texture) SDL_DestroyTexture(pic.texture);
    _pictures.clear();
}

}  // namespace engine::platform
