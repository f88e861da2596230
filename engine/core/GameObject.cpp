/*
 * Keeps the scene tree consistent while objects are created, moved, switched on and off, and
 * destroyed. An object is held by one owning list, its parent's children or its scene's roots, and
 * a move takes it out of one list and puts it into another before its activity is worked out
 * again. The effective activity is cached in _activeInHierarchy and pushed down the tree by
 * UpdateActiveInHierarchy, which has the world activate or deactivate the components. Callbacks
 * may change the tree during that walk, so it rechecks its state as it goes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/World.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    auto t = std::make_unique<RectTransform>();
    _transform = t.get();
    t->_gameObject = this;
    // The transform has no per-frame hooks, so it stays out of the world's update list.
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components (the transform last, as it was first).
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, RectTransform* parent) {
    return Create(std::move(name), parent ? parent->GetGameObject() : nullptr);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    detail::World* w = detail::CurrentWorld();
    if (!w) {
        Log::Error(Format("GameObject.Create: no engine for '{0}'", name));
        return nullptr;
    }
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    // Ownership moves into a sibling list below; the object itself stays where it is on the heap,
    // so this pointer remains good for the return value.
    GameObject* raw = go.get();
    w->BeginBuild();  // a fresh object is complete only once it is in the tree
    if (parent) {
        // A child made under a dying object (say, in OnDestroy) dies with it, without callbacks.
        if (parent->IsDestroying()) raw->SetDestroying();
        raw->_parent = parent;
        raw->_scene = parent->_scene;
        parent->_children.push_back(std::move(go));
        raw->_activeInHierarchy = parent->_activeInHierarchy;
    } else {
        Scene* scene = w->TargetSceneForNewRoot();
        raw->_scene = scene;
        scene->_roots.push_back(std::move(go));
        // A root has no parent to inherit from, so its scene decides: loaded or kept means active.
        raw->_activeInHierarchy = scene->_loaded || scene->_kept;
    }
    // The transform is the only component at this point; later ones are activated by
    // AttachComponent as they are added.
    if (raw->_activeInHierarchy) w->Activate(raw->_transform);
    w->EndBuild();
    return raw;
}

// The owner and the destroying mark are set before the world hears of the component. On a dying
// object it is registered but not activated, and without a live engine it is merely stored.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    if (IsDestroying()) c->SetDestroying();
    _components.push_back(std::move(component));
    detail::World* w = detail::CurrentWorld();
    if (!w) return;
    w->Register(c);
    if (_activeInHierarchy && !IsDestroying()) w->Activate(c);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // For a root the scene stands in for the parent; a root without a scene counts as having an
    // inactive one.
    bool parentActive =
        _parent ? _parent->_activeInHierarchy : (_scene && (_scene->_loaded || _scene->_kept));
    UpdateActiveInHierarchy(parentActive);
}

// Recomputes the cached flag as "parent active and own flag set", so an object with its own flag
// on still becomes inactive under an inactive parent. When the result is unchanged the walk stops
// here, as the subtree depends only on this value and its own flags.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    detail::World* w = detail::CurrentWorld();
    Ref<GameObject> self(this);
    if (w) {
        for (size_t i = 0; i < _components.size() && self; ++i) {
            Component* c = _components[i].get();
            if (now) {
                if (!IsDestroying()) w->Activate(c);
            } else {
                w->Deactivate(c, true);
            }
            if (_activeInHierarchy != now)
                return;  // a callback flipped it again; that call finished the work
        }
    }
    if (!self) return;
    // Snapshot: callbacks may reparent children while we walk.
    std::vector<Ref<GameObject>> kids;
    kids.reserve(_children.size());
    for (auto& ch : _children) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        GameObject* ch = k.Get();
        // A child that was moved away meanwhile is skipped, because SetParent already updated it
        // against its new parent. The current flag is passed rather than `now`, since an earlier
        // child's callback may have flipped it.
        if (ch && ch->_parent == this) ch->UpdateActiveInHierarchy(_activeInHierarchy);
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& ch : _children)
        if (ch->_name == name) return ch.get();
    return nullptr;
}

// Takes one name per turn: "a/b" looks for child "a" with "b" left over, then for "b" with nothing
// left. An empty path gives this object, and a missing name ends the loop with null.
GameObject* GameObject::FindByPath(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->_parent)
        if (g == ancestor) return true;
    return false;
}

GameObject* GameObject::GetRoot() {
    GameObject* g = this;
    while (g->_parent) g = g->_parent;
    return g;
}

// A root needs a non-null scene here, which is why the sibling index methods check for one first.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    return _parent ? _parent->_children : _scene->_roots;
}

// Hands ownership to the caller. The pointer is moved out before the erase, which would otherwise
// delete the object. _parent and _scene keep their old values, so the caller must relink the
// object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            std::unique_ptr<GameObject> me = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return me;
        }
    }
    return nullptr;
}

// Every object stores its own scene pointer, so moving a subtree between scenes has to rewrite all
// of them.
void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& ch : _children) ch->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf is true for the object itself, so this also refuses making an object its own
    // parent.
    if (parent && parent->IsChildOf(this)) {
        Log::Error(Format("GameObject.SetParent: '{0}' cannot go under its own descendant '{1}'", _name,
                          parent->_name));
        return;
    }
    // World values before the move, to restore them afterwards.
    Vec2 worldPos = _transform->WorldPosition();
    float worldRot = _transform->WorldRotation();
    Vec2 worldScale = _transform->LossyScale();
    Vec2 size = _transform->Size();

    // Must come before _parent changes, because SiblingList uses _parent to find the list that
    // holds the object.
    std::unique_ptr<GameObject> me = DetachFromOwner();
    MIRRUN_ASSERT(me, "an object is always held by its parent or its scene");
    if (!me) return;
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(me));
        if (_scene != parent->_scene) SetSceneRecursive(parent->_scene);
    } else {
        _parent = nullptr;
        _scene->_roots.push_back(std::move(me));
    }
    _transform->MarkDirty();
    if (worldPositionStays) {
        RectTransform* pt = parent ? parent->_transform : nullptr;
        float parentRot = pt ? pt->WorldRotation() : 0.f;
        Vec2 parentScale = pt ? pt->LossyScale() : Vec2{1.f, 1.f};
        // Local values are the world values with the parent's part removed: world rotation 90
        // under a parent at 30 gives 60, and world scale 2 under a parent scale of 4 gives 0.5. On
        // an axis where the parent's scale is zero, the world scale is used undivided.
        _transform->SetLocalRotation(worldRot - parentRot);
        _transform->SetLocalScale(Vec2{parentScale.x != 0.f ? worldScale.x / parentScale.x : worldScale.x,
                                       parentScale.y != 0.f ? worldScale.y / parentScale.y : worldScale.y});
        _transform->SetSize(size);
        _transform->SetWorldPosition(worldPos);
    }
    Ref<GameObject> self(this);
    bool parentActive = _parent ? _parent->_activeInHierarchy : (_scene->_loaded || _scene->_kept);
    UpdateActiveInHierarchy(parentActive);
    if (!self) return;
    // Runs after the activity update, so components see the new parent and the settled active
    // state. It is called on inactive objects' components too.
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->OnTransformParentChanged();
}

int GameObject::GetSiblingIndex() const {
    if (!_scene && !_parent) return 0;
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_scene && !_parent) return;
    auto& list = SiblingList();
    int current = GetSiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    // With four siblings INT32_MAX becomes 3, which is how SetAsLastSibling works. The inner max
    // keeps the upper bound from falling below the lower one.
    index = std::clamp(index, 0, std::max(last, 0));
    if (index == current) return;
    auto me = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The index is the final position, counted after removal: moving A to 2 in A, B, C, D leaves
    // B, C, D and then gives B, C, A, D.
    list.insert(list.begin() + index, std::move(me));
    if (detail::World* w = detail::CurrentWorld()) ++w->geometryVersion;  // drawing order changed
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Marks the whole subtree at once, inactive objects included, but queues only its top. A later
// Destroy on a marked descendant returns early, so it is not queued a second time.
void GameObject::OnDestroyRequested() {
    detail::World* w = detail::CurrentWorld();
    VisitTree(
        [](GameObject* g) {
            g->SetDestroying();
            for (auto& c : g->_components) c->SetDestroying();
        },
        true);
    if (w) w->QueueDestroy(this);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    detail::World* w = detail::CurrentWorld();
    if (!obj || !w) return;
    if (obj->_parent) {
        Log::Warning(
            Format("GameObject.DontDestroyOnLoad: '{0}' is not a root object; its root is kept", obj->_name));
        obj = obj->GetRoot();
    }
    if (obj->_scene == w->keptScene.get()) return;
    std::unique_ptr<GameObject> me = obj->DetachFromOwner();
    MIRRUN_ASSERT(me, "an object is always held by its parent or its scene");
    if (!me) return;
    // Follows the detach, since a root's list is found through its _scene.
    obj->SetSceneRecursive(w->keptScene.get());
    w->keptScene->_roots.push_back(std::move(me));
    // The kept scene counts as an active parent, so a root from a scene not yet loaded becomes
    // active here if its own flag is set.
    obj->UpdateActiveInHierarchy(true);
}

}  // namespace engine
