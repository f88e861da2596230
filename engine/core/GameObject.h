#pragma once
// GameObject: a named node of the scene tree. Every game object has a RectTransform (its first
// component, which cannot be removed) and any number of further components.
//
// Ownership: a root object is owned by its scene, a child by its parent, components by their
// object. Nothing is deleted during a frame: Destroy marks the object and the engine deletes it at
// the end of the frame (OnDisable, then OnDestroy of every component, children included). Keep a
// Ref<GameObject> for references that outlive the current call.
//
// Activity: ActiveSelf is the object's own flag; ActiveInHierarchy also needs every ancestor active
// (and the scene loaded). Only components of objects active in the hierarchy get callbacks.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;
class RectTransform;

class GameObject final : public Object {
public:
    // Creates an active object under `parent` (local position zero, world position not kept), or a
    // root of the scene being built, or else of the active scene, when `parent` is null.
    // Returns null (and logs) when no Engine exists.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* Create(std::string name, RectTransform* parent);

    ~GameObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    RectTransform* GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }

    // Tree. Sibling order is drawing order (later siblings draw on top).
    GameObject* GetParent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    GameObject* GetChild(size_t index) const {
        return index < _children.size() ? _children[index].get() : nullptr;
    }
    // The first direct child with this name, or null.
    GameObject* FindChild(std::string_view name) const;
    // A descendant by a "a/b/c" path of names, or null.
    GameObject* FindByPath(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    GameObject* GetRoot();

    // Moves the object under `parent` (null: a root of its current scene). With worldPositionStays
    // the world position, rotation, scale and size are kept; otherwise the local values are.
    // Refused (logged) for a parent inside this object's own subtree.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Adds a component constructed from `args`. Adding a RectTransform returns the existing one.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    // Depth-first from this object, in tree order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The first component of type T in the open scenes (scene order, then tree order) and among the
    // kept objects; by default only those on active objects.
    template <typename T>
    static T* FindFirstObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Keeps a root object (or, with a warning, the root of this object) across scene changes.
    static void DontDestroyOnLoad(GameObject* obj);

    // Every object in the tree below `root` (root included), depth-first in tree order.
    template <typename F>
    void VisitTree(F&& visit, bool includeInactive);

protected:
    void OnDestroyRequested() override;

private:
    friend struct detail::World;
    friend class Scene;
    friend class RectTransform;

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    std::unique_ptr<GameObject> DetachFromOwner();
    template <typename T>
    T* FindInChildrenImpl(bool includeInactive) const;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    RectTransform* _transform = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// ---- templates ----

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_same_v<T, RectTransform>) {
        return _transform;
    } else {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <typename T>
T* GameObject::FindInChildrenImpl(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : _children)
        if (T* t = ch->FindInChildrenImpl<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildrenImpl<T>(includeInactive);
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents<T>(out);
    for (const auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->_parent) {
        if (!includeInactive && !g->_activeInHierarchy) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename F>
void GameObject::VisitTree(F&& visit, bool includeInactive) {
    if (!includeInactive && !_activeInHierarchy) return;
    visit(this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->VisitTree(visit, includeInactive);
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine

#include "engine/core/SceneManager.h"

namespace engine {

template <typename T>
T* GameObject::FindFirstObjectOfType(bool includeInactive) {
    T* found = nullptr;
    SceneManager::ForEachRoot([&](GameObject* root) {
        if (!found) found = root->GetComponentInChildren<T>(includeInactive);
        return found == nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    SceneManager::ForEachRoot([&](GameObject* root) {
        root->CollectInChildren<T>(out, includeInactive);
        return true;
    });
    return out;
}

}  // namespace engine
