#include "platform/sdl/PictureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/storage/TextResources.h"

namespace engine::platform {

void PictureStore::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

std::string PictureFileToOpen(std::string_view assetsDir, std::string_view path) {
    if (!TextResources::IsSafeRelativePath(path)) {
        Log::Error(Format("PictureStore: refused picture path '{0}': it must stay inside the assets folder", path));
        return {};
    }
    std::string full(assetsDir);
    if (!full.empty() && full.back() != '/') full += '/';
    full += path;
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0) {
        Log::Error(Format("PictureStore: cannot read picture '{0}': no such file", full));
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        Log::Error(Format("PictureStore: cannot read picture '{0}': not a regular file", full));
        return {};
    }
    return full;
}

PictureStore::PictureStore(std::string assetsDir) : _assetsDir(std::move(assetsDir)) {
    while (_assetsDir.size() > 1 && _assetsDir.back() == '/') _assetsDir.pop_back();
}

PictureStore::~PictureStore() = default;

std::string PictureStore::FullPath(std::string_view path) const {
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
        std::string full = PictureFileToOpen(_assetsDir, path);  // "" when refused (logged)
        SDL_Surface* raw = full.empty() ? nullptr : IMG_Load(full.c_str());
        if (!full.empty() && !raw) {
            Log::Error(Format("PictureStore.Surface: cannot read picture '{0}': {1}", full, IMG_GetError()));
        } else if (raw) {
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
