/*
 * Builds object trees from named builders and keeps those builders in one process-wide map.
 * Instantiating by name goes through Find to the prefab, which creates the root and then lets the
 * builder fill it.
 */
#include "engine/core/Prefab.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace {
// Created on first use, so it is ready even for registrations made during static initialisation.
// The transparent comparator lets string_view lookups work without building a string.
std::map<std::string, Prefab, std::less<>>& Registry() {
    static std::map<std::string, Prefab, std::less<>> r;
    return r;
}
}  // namespace

GameObject* Prefab::Instantiate(GameObject* parent) const {
    detail::World* w = detail::CurrentWorld();
    if (!w) {
        Log::Error(Format("Prefab.Instantiate: no engine for '{0}'", _name));
        return nullptr;
    }
    if (!_builder) {
        Log::Error(Format("Prefab.Instantiate: prefab '{0}' has no builder", _name));
        return nullptr;
    }
    // Create opens and closes a build of its own inside this one. The outer pair spans the builder
    // as well, so the tree is filled before the build ends.
    w->BeginBuild();
    GameObject* root = GameObject::Create(_name, parent);
    if (root) _builder(*root);
    w->EndBuild();
    return root;
}

GameObject* Prefab::Instantiate(RectTransform* parent) const {
    return Instantiate(parent ? parent->GetGameObject() : nullptr);
}

void PrefabRegistry::Register(Prefab prefab) {
    // Copied first, because the prefab is moved from on the next line.
    std::string name = prefab.Name();
    Registry()[name] = std::move(prefab);
}

const Prefab* PrefabRegistry::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

GameObject* PrefabRegistry::Instantiate(std::string_view name, GameObject* parent) {
    const Prefab* p = Find(name);
    if (!p) {
        Log::Error(Format("PrefabRegistry.Instantiate: no prefab named '{0}'", name));
        return nullptr;
    }
    return p->Instantiate(parent);
}

void PrefabRegistry::Remove(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it != r.end()) r.erase(it);
}

void PrefabRegistry::Clear() { Registry().clear(); }

std::vector<std::string> PrefabRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, prefab] : Registry()) names.push_back(name);
    return names;
}

}  // namespace engine
