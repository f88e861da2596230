/*
 * Carries components through their life: registration, Awake, OnEnable, Start, the frame passes,
 * then OnDisable, OnDestroy and deletion. Activate delivers the first two callbacks and queues
 * Start, RunStarts delivers it, and RunPass calls only components that are both started and
 * enabled. Callbacks can create, disable or destroy objects, so loops go by index and a Ref is
 * checked again after a callback before the component is touched. Destruction requests wait in a
 * queue until ProcessDestroyQueue runs them and closes the gaps in the component list.
 * SetScreenSize separately derives the canvas from the window size.
 */
#include "engine/core/detail/World.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine::detail {

namespace {
World* g_world = nullptr;
}

World* CurrentWorld() { return g_world; }
void SetCurrentWorld(World* world) { g_world = world; }

World::World() : routines(std::make_unique<RoutineScheduler>()) {
    keptScene = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    keptScene->_kept = true;
    keptScene->_loaded = true;
}

// The flag goes up before any scene is deleted, so an Activate reached during deletion returns at
// once.
World::~World() {
    shuttingDown = true;
    // Objects may still exist if Shutdown was skipped: delete them without callbacks.
    scenes.clear();
    keptScene.reset();
    closed.clear();
}

void World::Register(Component* c) {
    c->_worldIndex = components.size();
    components.push_back(c);
}

// The slot is nulled rather than erased, so a pass that is walking the list keeps its indices. The
// identity check keeps a component with an outdated index from clearing another's slot, and
// SIZE_MAX makes a second call harmless.
void World::Unregister(Component* c) {
    if (c->_worldIndex < components.size() && components[c->_worldIndex] == c) {
        components[c->_worldIndex] = nullptr;
        ++nullSlots;
    }
    c->_worldIndex = SIZE_MAX;
}

// Closes gaps while keeping update order, and rewrites each moved component's index: [A, null, C]
// becomes [A, C] with C at 1. Running it inside a RunPass loop would make that loop skip
// components.
void World::CompactComponents() {
    if (nullSlots == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (!c) continue;
        c->_worldIndex = out;
        components[out++] = c;
    }
    components.resize(out);
    nullSlots = 0;
}

// Each flag is set before its callback, so a nested Activate from inside Awake or OnEnable does
// not deliver the same callback twice.
void World::Activate(Component* c) {
    if (shuttingDown || !c->_gameObject || !c->_gameObject->ActiveInHierarchy() || c->IsDestroying()) return;
    if (buildDepth > 0) {
        pendingActivation.emplace_back(c);
        return;
    }
    Ref<Component> ref(c);
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
        if (!ref) return;
    }
    // Enabled and active are read again here because Awake may have changed either one.
    if (c->_enabled && !c->_enabledState && c->_gameObject->ActiveInHierarchy()) {
        c->_enabledState = true;
        c->OnEnable();
        if (!ref) return;
        if (!c->_started && !c->_startQueued && c->_enabledState) {
            c->_startQueued = true;
            pendingStart.push_back(ref);
        }
    }
}

// Routines stop even if the component was not enabled. The flag drops before OnDisable, so a
// nested call cannot deliver it twice.
void World::Deactivate(Component* c, bool stopRoutines) {
    if (stopRoutines && routines) routines->StopAllOf(c);
    if (!c->_enabledState) return;
    c->_enabledState = false;
    c->OnDisable();
}

// Only the outermost batch delivers: closing at depth 2 leaves 1 and does nothing, closing at 1
// reaches 0 and flushes.
void World::EndBuild() {
    if (buildDepth > 0) --buildDepth;
    if (buildDepth == 0) FlushActivations();
}

void World::FlushActivations() {
    // Awake/OnEnable may create more objects; those append and are handled in the same loop.
    for (size_t i = 0; i < pendingActivation.size(); ++i) {
        Component* c = pendingActivation[i].Get();
        if (c) Activate(c);
    }
    pendingActivation.clear();
}

void World::RunStarts() {
    // Start may enable further components; they join this loop (Unity starts them the same frame).
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i].Get();
        if (!c) continue;
        // Cleared even when Start is then skipped, so a component disabled before its Start is
        // queued again the next time it is enabled.
        c->_startQueued = false;
        if (c->_started || !c->_enabledState) continue;
        c->_started = true;
        c->Start();
    }
    pendingStart.clear();
}

void World::RunPass(Pass pass) {
    // Index loop: components added during the pass append (and wait for their Start); destroyed
    // ones stay in place until the end of the frame.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (!c || !c->_enabledState || !c->_started) continue;
        switch (pass) {
        case Pass::Update: c->Update(); break;
        case Pass::LateUpdate: c->LateUpdate(); break;
        case Pass::FixedUpdate: c->FixedUpdate(); break;
        }
    }
}

// Disabled components are told too, as long as they are awake and their object is active.
// RunApplicationQuit also reaches those on inactive objects.
void World::RunApplicationPause(bool paused) {
    for (size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i]; c && c->_awoken && c->_gameObject->ActiveInHierarchy())
            c->OnApplicationPause(paused);
}

void World::RunApplicationFocus(bool focus) {
    for (size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i]; c && c->_awoken && c->_gameObject->ActiveInHierarchy())
            c->OnApplicationFocus(focus);
}

void World::RunApplicationQuit() {
    for (size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i]; c && c->_awoken) c->OnApplicationQuit();
}

void World::QueueDestroy(Object* obj) {
    if (obj) destroyQueue.emplace_back(obj);
}

void World::ProcessDestroyQueue() {
    // OnDestroy may destroy more; bounded so a callback that keeps destroying cannot hang the frame.
    for (int round = 0; round < 64 && !destroyQueue.empty(); ++round) {
        // Swapping the queue out lets callbacks add requests while this batch is walked; those
        // form the next round.
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue);
        for (auto& r : batch) {
            Object* o = r.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(c);
        }
    }
    if (!destroyQueue.empty()) {
        Log::Warning(
            "World.ProcessDestroyQueue: destruction kept requesting more; the rest waits for the next frame");
    }
    CompactComponents();
}

namespace {
// Works from parent to children, rereading the counts at each step because OnDisable may change
// them.
void DisableTree(World& w, GameObject* go) {
    for (size_t i = 0; i < go->Components().size(); ++i) w.Deactivate(go->Components()[i].get(), true);
    for (size_t i = 0; i < go->ChildCount(); ++i) DisableTree(w, go->GetChild(i));
}
// Calls nothing itself: it gathers every component of the tree, parent first, awoken or not.
// DestroyNow filters the list and makes the calls.
void DestroyTreeCallbacks(GameObject* go, std::vector<Component*>& awoken) {
    for (auto& c : go->Components()) awoken.push_back(c.get());
    for (size_t i = 0; i < go->ChildCount(); ++i) DestroyTreeCallbacks(go->GetChild(i), awoken);
}
}  // namespace

// The whole tree is disabled before the first OnDestroy, and nothing is deleted until the last one
// has returned, so the callbacks can still reach the rest of the tree.
void World::DestroyNow(GameObject* go) {
    if (!go) return;
    Ref<GameObject> ref(go);
    DisableTree(*this, go);
    if (!ref) return;
    std::vector<Component*> all;
    DestroyTreeCallbacks(go, all);
    // Held as Refs because one component's OnDestroy may delete another that is still in the list.
    std::vector<Ref<Component>> refs(all.begin(), all.end());
    for (auto& r : refs) {
        Component* c = r.Get();
        if (!c || !c->_awoken || c->_destroyedCalled) continue;
        c->_destroyedCalled = true;
        c->OnDestroy();
    }
    if (!ref) return;
    std::unique_ptr<GameObject> owned = go->DetachFromOwner();
    owned.reset();
}

void World::DestroyNow(Component* c) {
    if (!c || !c->_gameObject) return;
    Ref<Component> ref(c);
    Deactivate(c, true);
    if (!ref) return;
    if (c->_awoken && !c->_destroyedCalled) {
        c->_destroyedCalled = true;
        c->OnDestroy();
    }
    if (!ref) return;
    auto& list = c->_gameObject->_components;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == c) {
            // Ownership moves out before the erase, so the component's destructor runs when the
            // object's list no longer contains it.
            std::unique_ptr<Component> owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            owned.reset();
            return;
        }
    }
}

// The smaller ratio becomes the scale. With a 1080 x 1920 reference, a 1080 x 1080 window gives
// min(1, 0.5625) = 0.5625 and a canvas of 1920 x 1920.
void World::SetScreenSize(Vec2Int size, bool force) {
    if (size.x <= 0 || size.y <= 0) size = {1080, 1920};
    // A version of 0 means no size has been applied yet, so the first call goes through even if it
    // matches the default size.
    if (size == screenSize && geometryVersion != 0 && !force) return;
    screenSize = size;
    // The canvas covers the whole window and is at least the reference size in one dimension.
    float scale = std::min(size.x / referenceResolution.x, size.y / referenceResolution.y);
    canvasScale = scale > 0.f ? scale : 1.f;
    canvasSize = {size.x / canvasScale, size.y / canvasScale};
    ++geometryVersion;
    auto markRoots = [](Scene* s) {
        if (!s) return;
        for (size_t i = 0; i < s->RootCount(); ++i) s->GetRoot(i)->GetTransform()->MarkDirty();
    };
    for (auto& s : scenes) markRoots(s.get());
    markRoots(keptScene.get());
}

}  // namespace engine::detail
