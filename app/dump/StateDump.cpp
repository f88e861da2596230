/*
 * Builds a JSON snapshot of the running engine and of whatever the game has registered. Build
 * writes frame, canvas and scene facts, walks the object trees from their roots under one shared
 * size limit, then calls the registered sections and stores each result under its name in the same
 * root object. BuildSection runs a single section without the tree walk, and Write saves the full
 * text to disk. The registry is shared static state without a lock, so registering and dumping
 * belong on one thread.
 */
#include "app/dump/StateDump.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/frame/Engine.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/Text.h"

namespace tavik::app {

namespace {

constexpr int kMaxDepth = 64;
constexpr int kMaxObjects = 20000;

struct Registered {
    int id = 0;
    StateDump::Section section;
};

// A local static is created on first use, so sections can be registered even while other static
// objects are being set up.
std::map<std::string, Registered>& Sections() {
    static std::map<std::string, Registered> sections;
    return sections;
}
int g_nextId = 1;

nlohmann::json Rounded(float v) {
    // Three decimals are plenty for canvas units and keep dumps readable and diffable.
    return std::round(double(v) * 1000.0) / 1000.0;
}

// Budget is passed by reference, so the whole dump draws on one count, while depth follows the
// current branch only.
nlohmann::json ObjectTree(engine::GameObject* go, int depth, int& budget) {
    nlohmann::json node;
    node["name"] = go->GetName();
    node["active"] = go->ActiveSelf();
    // Written only when the two flags differ, as for an object that is switched on under a parent
    // that is switched off.
    if (go->ActiveSelf() != go->ActiveInHierarchy()) node["activeInHierarchy"] = go->ActiveInHierarchy();
    if (engine::RectTransform* t = go->GetTransform()) {
        engine::Rect r = t->WorldBounds();
        node["rect"] = {Rounded(r.x), Rounded(r.y), Rounded(r.w), Rounded(r.h)};
    }
    // What the player reads: the string of every text element that is drawn.
    if (auto* text = go->GetComponent<engine::Text>(); text && text->IsActiveAndEnabled())
        node["text"] = text->GetText();
    if (go->ChildCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (size_t i = 0; i < go->ChildCount(); ++i) {
            // Depth is tested first, so a branch cut for depth spends no budget. Depths 0 to 63
            // are written, and since the count must stay above 0 after the decrement, a budget of
            // 20000 admits 19999 objects, roots included.
            if (depth + 1 >= kMaxDepth || --budget <= 0) {
                node["truncated"] = true;
                break;
            }
            children.push_back(ObjectTree(go->GetChild(i), depth + 1, budget));
        }
        node["children"] = std::move(children);
    }
    return node;
}

}  // namespace

// Replacing a section also replaces its id: if "menus" was added as 1 and again as 2,
// RemoveSection(1) finds nothing and the newer section stays.
int StateDump::AddSection(const std::string& name, Section section) {
    int id = g_nextId++;
    Sections()[name] = Registered{id, std::move(section)};
    return id;
}

void StateDump::RemoveSection(int id) {
    auto& s = Sections();
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (it->second.id == id) {
            s.erase(it);
            return;
        }
    }
}

void StateDump::ClearSections() { Sections().clear(); }

std::string StateDump::Build() {
    nlohmann::json root;
    root["frame"] = engine::Time::FrameCount();
    root["time"] = std::round(engine::Time::TimeSinceStart() * 1000.0) / 1000.0;
    if (engine::Engine* e = engine::Engine::Current()) {
        const engine::DrawList& list = e->GetDrawList();
        root["canvas"] = {{"size", {Rounded(list.canvasSize.x), Rounded(list.canvasSize.y)}},
                          {"scale", Rounded(list.canvasScale)}};
    }
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    root["activeScene"] = active ? active->Name() : "";
    nlohmann::json scenes = nlohmann::json::array();
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        engine::Scene* s = engine::SceneManager::GetSceneAt(i);
        if (!s) continue;
        scenes.push_back({{"name", s->Name()}, {"buildIndex", s->BuildIndex()}, {"loaded", s->IsLoaded()}});
    }
    root["scenes"] = std::move(scenes);

    // Root objects by scene (objects kept across scene changes come last, under their own scene).
    nlohmann::json objects = nlohmann::json::array();
    int budget = kMaxObjects;
    engine::SceneManager::ForEachRoot([&](engine::GameObject* go) {
        if (--budget <= 0) return false;
        nlohmann::json tree = ObjectTree(go, 0, budget);
        engine::Scene* s = go->GetScene();
        tree["scene"] = s ? s->Name() : "";
        objects.push_back(std::move(tree));
        return true;
    });
    root["objects"] = std::move(objects);

    // Sections write into the same root, so one named "objects" would replace the tree above. A
    // section must not remove or replace itself while it runs, because that would destroy the
    // function being called.
    for (auto& [name, reg] : Sections()) {
        nlohmann::json out;
        try {
            if (reg.section) reg.section(out);
        } catch (const std::exception& ex) {
            // Assigning here drops whatever the section had written before it threw.
            out = {{"error", ex.what()}};
        } catch (...) {
            out = {{"error", "section failed"}};
        }
        root[name] = std::move(out);
    }
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw and lose the whole dump over one bad string.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string StateDump::BuildSection(const std::string& name) {
    auto it = Sections().find(name);
    nlohmann::json out;
    // Uses find because operator[] would add an empty entry for an unknown name. With no section
    // to call, out stays null and prints as "null".
    if (it != Sections().end() && it->second.section) {
        try {
            it->second.section(out);
        } catch (const std::exception& ex) {
            out = {{"error", ex.what()}};
        }
    }
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool StateDump::Write(const std::string& path) {
    // An empty path returns before Build, so no section runs.
    if (path.empty()) return false;
    if (!engine::WriteFileAtomic(path, Build())) {
        engine::Log::Error(engine::Format("StateDump: cannot write '{0}'", path));
        return false;
    }
    return true;
}

}  // namespace tavik::app
