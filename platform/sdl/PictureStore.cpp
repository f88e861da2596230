#include "platform/sdl/PictureStore.h"

#include <SDL.h>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/storage/TextResources.h"
#include "platform/sdl/PictureLoader.h"

namespace engine::platform {

void PictureStore::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

std::string PictureFileToOpen(std::string_view assetsDir, std::string_view path) {
    if (!TextResources::IsSafeRelativePath(path)) {
        Log::Error(
            Format("PictureStore: refused picture path '{0}': it must stay inside the assets folder", path));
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

PictureStore::Entry& PictureStore::EntryFor(std::string_view path) {
    auto it = _entries.find(std::string(path));
    if (it == _entries.end()) it = _entries.emplace(std::string(path), Entry{}).first;
    return it->second;
}

SDL_Surface* PictureStore::Surface(std::string_view path) {
    Entry& e = EntryFor(path);
    if (e.pixels || e.failed) return e.pixels.get();
    if (path.empty()) {
        Log::Error("PictureStore.Surface: empty picture path");
        e.failed = true;
        return nullptr;
    }
    std::string full = PictureFileToOpen(_assetsDir, path);  // "" when refused (logged)
    std::string error;
    if (!full.empty()) e.pixels.reset(LoadPicture(full, error));
    if (!e.pixels) {
        if (!full.empty())
            Log::Error(Format("PictureStore.Surface: cannot read picture '{0}': {1}", full, error));
        e.failed = true;
        e.sized = true;
        e.size = {0, 0};
        return nullptr;
    }
    e.size = {e.pixels->w, e.pixels->h};
    e.sized = true;
    return e.pixels.get();
}

void PictureStore::ReleasePixels(std::string_view path) {
    auto it = _entries.find(std::string(path));
    if (it != _entries.end()) it->second.pixels.reset();
}

Vec2Int PictureStore::Size(std::string_view path) {
    Entry& e = EntryFor(path);
    if (e.sized) return e.size;
    if (!path.empty()) {
        const std::string full = PictureFileToOpen(_assetsDir, path);  // "" when refused (logged)
        if (full.empty()) {
            e.failed = e.sized = true;
            e.size = {0, 0};
            return e.size;
        }
        if (std::optional<Vec2Int> size = ReadPictureSize(full)) {
            e.size = *size;
            e.sized = true;
            return e.size;
        }
    }
    // Not told by the header: decode it (and keep it, as it will most likely be drawn).
    SDL_Surface* s = Surface(path);
    return s ? Vec2Int{s->w, s->h} : Vec2Int{0, 0};
}

size_t PictureStore::HeldCount() const {
    size_t n = 0;
    for (const auto& [path, e] : _entries) n += e.pixels ? 1 : 0;
    return n;
}

}  // namespace engine::platform
