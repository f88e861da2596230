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

// The file to open for the picture `path` of the configuration (relative to `assetsDir`), or ""
// when it must not be opened: a path that is absolute, climbs out with "..", or holds control
// characters, and anything but a regular file (a FIFO would block the loader for good). Each
// refusal is logged. Every picture loader calls this before it opens a file.
std::string PictureFileToOpen(std::string_view assetsDir, std::string_view path);

class PictureStore {
public:
    // `assetsDir`: the folder relative paths are read from (no trailing slash needed).
    explicit PictureStore(std::string assetsDir);
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The decoded picture at `path` (relative to the assets folder), owned by the store and valid until it is destroyed; null when it cannot be read (logged once per path).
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
