#include "platform/sdl/PictureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine::platform {

void PictureStore::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

PictureStore::PictureStore(std::string assetsDir) : _assetsDir(std::move(assetsDir)) {
    while (_assetsDir.size() > 1 && _assetsDir.back() == '/') _assetsDir.pop_back();
}

PictureStore::~PictureStore() = default;

std::string PictureStore::FullPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') return std::string(path);
    if (_assetsDir.empty()) return std::string(path);
    std::string full = _assetsDir;
    full += '/';
    full += path;
    return full;
}

SDL_Surface* PictureStore::Surface(std::string_view path) {
    std::string key(path);
    auto it = _surfaces.find(key);
    if (it != _surfaces.end()) return it->second.get();
    SDL_Surface* loaded = nullptr;
    if (path.empty()) {
        Log::Error("PictureStore.Surface: empty picture path");
    } else {
        std::string full = FullPath(path);
        SDL_Surface* raw = IMG_Load(full.c_str());
        if (!raw) {
            Log::Error(Format("PictureStore.Surface: cannot read picture '{0}': {1}", full, IMG_GetError()));
        } else {
            // One pixel layout for every picture: 8-bit straight-alpha RGBA.
            loaded = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            if (!loaded) Log::Error(Format("PictureStore.Surface: cannot convert picture '{0}': {1}", full, SDL_GetError()));
        }
    }
    _surfaces.emplace(std::move(key), std::unique_ptr<SDL_Surface, SurfaceDeleter>(loaded));
    return loaded;
}

Vec2Int PictureStore::Size(std::string_view path) {
    SDL_Surface* s = Surface(path);
    return s ? Vec2Int{s->w, s->h} : Vec2Int{0, 0};
}

}  // namespace engine::platform
