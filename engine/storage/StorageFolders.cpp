/*
 * Holds one override for each of two folders and falls back to a default while it is empty. The
 * data default is worked out from the environment on each call rather than cached.
 */
#include "engine/storage/StorageFolders.h"

#include <cstdlib>
#include <utility>

namespace engine::storage {

namespace {

struct Folders {
    std::string data;
    std::string assets;
};

Folders& State() {
    static Folders folders;
    return folders;
}

std::string EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string DefaultDataFolder() {
    // Relative XDG paths are to be ignored (XDG Base Directory rules).
    const std::string xdg = EnvText("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/Mirrun";
    const std::string home = EnvText("HOME");
    if (!home.empty() && home[0] == '/') return home + "/.local/share/Mirrun";
    // Reached when neither variable holds an absolute path; being relative, this folder depends on
    // the working directory.
    return "Mirrun-data";
}

std::string DataFolder() { return State().data.empty() ? DefaultDataFolder() : State().data; }
void SetDataFolder(std::string path) { State().data = std::move(path); }

std::string AssetsFolder() {
    return State().assets.empty() ? std::string(MIRRUN_ASSETS_DIR) : State().assets;
}
void SetAssetsFolder(std::string path) { State().assets = std::move(path); }

}  // namespace engine::storage
