#pragma once
// Pictures read from the assets folder with SDL_image, decoded once and kept for the whole run.
// Renderers make their own textures from these surfaces (see DrawListRenderer); sizes come from
// here so layout works without any renderer (headless frames that are never rasterised).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine::platform {

class PictureStore {
public:
    // `assetsDir`: the folder relative paths are read from (no trailing slash needed).
    explicit PictureStore(std::string assetsDir);
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The decoded picture at `path` (relative to the assets folder, or absolute), owned by the
    // store and valid until it is destroyed; null when it cannot be read (logged once per path).
    SDL_Surface* Surface(std::string_view path);
    // Its size in pixels; {0, 0} when it cannot be read.
    Vec2Int Size(std::string_view path);

    const std::string& AssetsDir() const { return _assetsDir; }
    std::string FullPath(std::string_view path) const;

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    std::string _assetsDir;
    // Null entries remember failed paths so they are neither retried nor logged again.
    std::unordered_map<std::string, std::unique_ptr<SDL_Surface, SurfaceDeleter>> _surfaces;
};

}  // namespace engine::platform
