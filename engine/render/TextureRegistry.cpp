/*
 * Maps picture paths to small ids and back through one table that is created on first use and only
 * grows, so an id keeps its path while the program runs.
 */
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
struct Registry {
    std::unordered_map<std::string, TextureId> ids;
    std::deque<std::string> paths;  // index = id - 1; deque keeps references stable
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

TextureId TextureRegistry::Intern(std::string_view path) {
    Registry& r = Reg();
    std::string key(path);
    auto it = r.ids.find(key);
    if (it != r.ids.end()) return it->second;
    r.paths.push_back(key);
    // Taken after the push, so the first path gets id 1 and 0 stays free for untextured drawing.
    TextureId id = static_cast<TextureId>(r.paths.size());
    r.ids.emplace(std::move(key), id);
    return id;
}

const std::string& TextureRegistry::Path(TextureId id) {
    static const std::string empty;
    Registry& r = Reg();
    if (id == 0 || id > r.paths.size()) return empty;
    return r.paths[id - 1];
}

}  // namespace engine
