#pragma once
// Pictures read from the assets folder, decoded on demand. Sizes come from here so layout works
// without any renderer (headless frames that are never rasterised); they are read from the file's
// header, so knowing a size decodes nothing. A renderer takes a picture's pixels once to make its
// texture and then lets them go (ReleasePixels), so each picture is held in memory once.
// Pictures wanted soon (a scene's, while a cover hides it) can be decoded ahead on the store's own
// thread (Prefetch); everything else about the store belongs to the thread that made it.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Math.h"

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

    // The decoded picture at `path` (relative to the assets folder) as 8-bit
    // straight-alpha RGBA, owned by the store and valid until ReleasePixels or the store goes;
    // null when it cannot be read (logged once per path).
    SDL_Surface* Surface(std::string_view path);
    // Starts decoding `path` on the store's thread when its pixels are neither held nor on their
    // way. True when Surface(path) now returns without decoding: the pixels are held or decoded,
    // or the picture cannot be read; false while it is still being decoded.
    bool Prefetch(std::string_view path);
    // Frees the decoded pixels of `path` (a later Surface reads the file again); the size stays known.
    void ReleasePixels(std::string_view path);
    // Its size in pixels; {0, 0} when it cannot be read.
    Vec2Int Size(std::string_view path);

    const std::string& AssetsDir() const { return _assetsDir; }
    std::string FullPath(std::string_view path) const;
    // Pictures whose pixels are held now.
    size_t HeldCount() const;

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    struct Entry {
        std::unique_ptr<SDL_Surface, SurfaceDeleter> pixels;
        Vec2Int size;
        bool sized = false;
        bool failed = false;    // neither retried nor logged again
        bool decoding = false;  // handed to the worker; Surface takes its result
    };
    Entry& EntryFor(std::string_view path);
    // Keeps in `e` the pixels decoded from the file `full`, or logs `error` when there are none.
    SDL_Surface* Keep(Entry& e, SDL_Surface* pixels, const std::string& full, const std::string& error);
    struct Worker;  // the decoding thread and its queue
    std::string _assetsDir;
    std::unordered_map<std::string, Entry> _entries;
    std::unique_ptr<Worker> _worker;  // made on the first Prefetch
};

}  // namespace engine::platform
