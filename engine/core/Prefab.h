#pragma once
// Prefab: a named factory that builds a fresh object tree, the engine's form of "create a copy of
// the template under a parent". The builder receives the new root (already named after the prefab
// and placed under the parent) and adds components and children to it. Awake and OnEnable of the
// whole tree run after the builder returns, so components can rely on their fields and children
// being set, as with a loaded template. A builder that deactivates the root makes an inactive copy.
//
// PrefabRegistry looks prefabs up by name (menus are found by their type's name). The registry is
// process-wide and outlives engines; registering a name again replaces the earlier prefab.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class RectTransform;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    bool IsValid() const { return static_cast<bool>(_builder); }

    // Builds a copy under `parent` (null: a root of the scene being built, or the active scene).
    // Returns null (logged) for an empty prefab or without an engine.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    GameObject* Instantiate(RectTransform* parent) const;
    // The copy's component of type T (null if it has none; the copy is kept either way).
    template <typename T>
    T* InstantiateAs(GameObject* parent = nullptr) const;

private:
    std::string _name;
    Builder _builder;
};

class PrefabRegistry {
public:
    static void Register(Prefab prefab);
    static const Prefab* Find(std::string_view name);  // null if unknown
    static bool Contains(std::string_view name) { return Find(name) != nullptr; }
    // Instantiates the named prefab; null (logged) if unknown.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    static void Remove(std::string_view name);
    static void Clear();
    // The registered names in name order (tools and tests that check every template).
    static std::vector<std::string> Names();
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <typename T>
T* engine::Prefab::InstantiateAs(GameObject* parent) const {
    GameObject* go = Instantiate(parent);
    return go ? go->GetComponent<T>() : nullptr;
}
