/*
 * Opens, closes and looks up scenes on the current World, with SceneManager as a static front that
 * fetches the World and forwards to it. A direct load builds the scene within the call, while
 * background loads and unloads are queued and carried out by StepSceneLoading. The flags _loading,
 * _loaded and _unloading on a scene decide which lookups still see it. A closed scene moves from
 * scenes to closed, so pointers to it stay valid.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/World.h"

namespace engine {

// ---- Scene ----

Scene::~Scene() {
    // Objects go before the scene's fields they point at.
    while (!_roots.empty()) _roots.pop_back();
}

GameObject* Scene::GetRoot(size_t index) const {
    return index < _roots.size() ? _roots[index].get() : nullptr;
}

std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

// Points buildTarget at this scene just for the one Create call, then puts the earlier target
// back, so a call made while another scene is being built does not divert that build.
GameObject* Scene::CreateRoot(std::string name) {
    detail::World* w = detail::CurrentWorld();
    if (!w) return nullptr;
    Scene* saved = w->buildTarget;
    w->buildTarget = this;
    GameObject* go = GameObject::Create(std::move(name));
    w->buildTarget = saved;
    return go;
}

// ---- World: scenes ----

namespace detail {

// Picks the home of a new root: the scene being built, then the active scene unless it is closing,
// then the first loaded scene that is not closing. Scenes still loading in the background are
// passed over.
Scene* World::TargetSceneForNewRoot() {
    if (buildTarget) return buildTarget;
    if (activeScene && !activeScene->_unloading) return activeScene;
    for (auto& s : scenes)
        if (s->_loaded && !s->_unloading) return s.get();
    // No scene open yet (tests, tools): make an empty one so objects always have a home.
    auto s = std::make_unique<Scene>(-1, "Untitled");
    s->_loaded = true;
    Scene* raw = s.get();
    scenes.push_back(std::move(s));
    SetActive(raw);
    return raw;
}

void World::SetActive(Scene* scene) {
    if (scene == activeScene) return;
    Scene* old = activeScene;
    // Assigned before the event is raised, so handlers that ask for the active scene get the new
    // one. Either argument of the event can be null.
    activeScene = scene;
    activeSceneChanged(old, scene);
}

// Also finds a scene still loading in the background, but not one that is closing. Among equal
// names the earliest in the list wins.
Scene* World::FindOpen(const std::string& name) const {
    for (auto& s : scenes)
        if (s->_name == name && !s->_unloading) return s.get();
    return nullptr;
}

int World::FindBuildIndex(const std::string& name) const {
    for (auto& [index, entry] : registry)
        if (entry.name == name) return index;
    return -1;
}

void World::BuildScene(Scene* scene, int buildIndex, LoadSceneMode mode) {
    // The flags change before the builder runs, so the scene already reads as loaded to code
    // called from it.
    scene->_loading = false;
    scene->_loaded = true;
    auto it = registry.find(buildIndex);
    Scene* savedTarget = buildTarget;
    buildTarget = scene;
    BeginBuild();
    if (it != registry.end() && it->second.builder) it->second.builder(*scene);
    // Restored before EndBuild, so roots created from there on are no longer steered into this
    // scene by buildTarget.
    buildTarget = savedTarget;
    EndBuild();
    // An additive load becomes active only when no usable active scene exists. The switch comes
    // before sceneLoaded, so its handlers see the final active scene.
    if (!activeScene || activeScene->_unloading || !activeScene->_loaded || mode == LoadSceneMode::Single)
        SetActive(scene);
    sceneLoaded(scene, mode);
}

void World::CloseOtherScenesDeferred(Scene* except) {
    // The objects are destroyed at the end of the frame; the scenes close at once.
    for (size_t i = 0; i < scenes.size();) {
        Scene* s = scenes[i].get();
        if (s == except) {
            ++i;
            continue;
        }
        ++i;
        // Already queued for closing; a second entry would be redundant.
        if (s->_unloading) continue;
        for (auto& root : s->_roots) Object::Destroy(root.get());
        s->_unloading = true;
        // The scene stays in the list (closing) until the next scene step, so its objects keep a
        // scene to point at until they are deleted at the end of this frame.
        PendingUnload u;
        // No caller receives this operation. It carries the scene through pendingUnloads to
        // StepSceneLoading, which calls CloseScene.
        u.op = std::make_shared<AsyncOperation>();
        u.op->_scene = s;
        pendingUnloads.push_back(std::move(u));
    }
}

Scene* World::OpenScene(int buildIndex, LoadSceneMode mode) {
    auto it = registry.find(buildIndex);
    if (it == registry.end()) {
        Log::Error(Format("SceneManager.LoadScene: no scene with build index {0}", buildIndex));
        return nullptr;
    }
    auto s = std::make_unique<Scene>(buildIndex, it->second.name);
    Scene* raw = s.get();
    scenes.push_back(std::move(s));
    // The other scenes are marked as closing before the new one is built. When a scene is reloaded
    // under its own name, FindOpen therefore skips the old copy and returns the new one.
    if (mode == LoadSceneMode::Single) CloseOtherScenesDeferred(raw);
    BuildScene(raw, buildIndex, mode);
    return raw;
}

// Closes a scene at once. A scene no longer in the list is ignored, so a leftover unload entry for
// one that was closed earlier does no harm.
void World::CloseScene(Scene* scene) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& p) { return p.get() == scene; });
    if (it == scenes.end()) return;
    scene->_unloading = true;
    // Destroy every root now (OnDisable, OnDestroy); callbacks may queue more for the frame's end.
    while (!scene->_roots.empty()) {
        GameObject* root = scene->_roots.back().get();
        // The count before and after shows whether DestroyNow detached the root; without this
        // check a root that stayed in the list would keep the loop running forever.
        size_t before = scene->_roots.size();
        DestroyNow(root);
        if (scene->_roots.size() == before) scene->_roots.pop_back();  // could not detach: drop it
    }
    scene->_loaded = false;
    scene->_loading = false;
    // Searched again because callbacks during the destruction may have added or removed scenes,
    // which invalidates the first iterator.
    it = std::find_if(scenes.begin(), scenes.end(), [&](auto& p) { return p.get() == scene; });
    closed.push_back(std::move(*it));
    scenes.erase(it);
    if (activeScene == scene) {
        // The closed scene is already out of the list, so the first loaded scene left that is not
        // closing takes over, or null if there is none.
        Scene* next = nullptr;
        for (auto& s : scenes)
            if (s->_loaded && !s->_unloading) {
                next = s.get();
                break;
            }
        SetActive(next);
    }
    CompactComponents();
    sceneUnloaded(scene);
}

// Queues a background load. The empty scene joins the list at once with _loading set, so it counts
// as valid and can be found by name, but it has no roots until StepSceneLoading builds it. The
// queue and the caller share one operation, through which the caller follows progress and controls
// activation.
std::shared_ptr<AsyncOperation> World::StartLoadAsync(int buildIndex, LoadSceneMode mode) {
    auto it = registry.find(buildIndex);
    if (it == registry.end()) {
        Log::Error(Format("SceneManager.LoadSceneAsync: no scene with build index {0}", buildIndex));
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(buildIndex, it->second.name);
    scene->_loading = true;
    PendingLoad l;
    l.op = std::make_shared<AsyncOperation>();
    l.op->_scene = scene.get();
    l.buildIndex = buildIndex;
    l.mode = mode;
    // Lower priorities spread the load over more frames.
    switch (loadingPriority) {
    case ThreadPriority::Low: l.framesTotal = 4; break;
    case ThreadPriority::BelowNormal: l.framesTotal = 3; break;
    case ThreadPriority::Normal: l.framesTotal = 2; break;
    case ThreadPriority::High: l.framesTotal = 1; break;
    }
    scenes.push_back(std::move(scene));
    pendingLoads.push_back(l);
    return l.op;
}

// Requests an unload for the next scene step. A null scene, as FindOpen returns for an unknown
// name, ends in the warning, as do the kept scene and one that is already closing.
std::shared_ptr<AsyncOperation> World::StartUnload(Scene* scene) {
    if (!scene || scene->_unloading || scene->_kept ||
        std::none_of(scenes.begin(), scenes.end(), [&](auto& p) { return p.get() == scene; })) {
        Log::Warning("SceneManager.UnloadSceneAsync: the scene is not open");
        return nullptr;
    }
    scene->_unloading = true;
    PendingUnload u;
    u.op = std::make_shared<AsyncOperation>();
    u.op->_scene = scene;
    pendingUnloads.push_back(u);
    // The active role passes on now, although the objects live until StepSceneLoading closes the
    // scene.
    if (activeScene == scene) {
        Scene* next = nullptr;
        for (auto& s : scenes)
            if (s->_loaded && !s->_unloading) {
                next = s.get();
                break;
            }
        SetActive(next);
    }
    return u.op;
}

// Does the queued scene work in a fixed order: the first scene, then unloads, then background
// loads. Unloads come first so that a load whose scene was closed meanwhile is seen as cancelled
// in the same step.
void World::StepSceneLoading() {
    if (firstSceneRequest >= 0) {
        int index = firstSceneRequest;
        // Cleared before the work starts, so a request made by a callback meanwhile is kept for
        // the next step.
        firstSceneRequest = -1;
        // The first scene replaces whatever is open (including an implicit "Untitled" scene).
        std::vector<Scene*> old;
        // A copy of the pointers, because CloseScene erases from scenes.
        for (auto& s : scenes) old.push_back(s.get());
        for (Scene* s : old) CloseScene(s);
        // The old scenes are closed already, so Additive suffices; handlers of sceneLoaded receive
        // that mode.
        OpenScene(index, LoadSceneMode::Additive);
    }

    // Unloads requested earlier (including the scenes a Single load closed).
    std::vector<PendingUnload> unloads;
    // Swapped into a local list, so unloads requested by callbacks wait for the next step and do
    // not disturb this loop.
    unloads.swap(pendingUnloads);
    for (auto& u : unloads) {
        if (u.op->_scene) CloseScene(u.op->_scene);
        u.op->_progress = 1.f;
        u.op->_done = true;
        u.op->Completed(*u.op);
    }

    // Background loads advance one frame each.
    std::vector<PendingLoad> still;
    std::vector<PendingLoad> loads;
    loads.swap(pendingLoads);
    for (auto& l : loads) {
        Scene* scene = l.op->_scene;
        // The scene was closed before its load finished. The operation still completes, so waiting
        // code is released, but nothing is built and the progress stays where it was.
        if (!scene || scene->_unloading) {
            l.op->_done = true;
            l.op->Completed(*l.op);
            continue;
        }
        if (l.framesDone < l.framesTotal) {
            ++l.framesDone;
            // Counting frames fills only the first 0.9; the rest comes with the build. With
            // framesTotal 4, framesDone 1 to 4 gives 0.225, 0.45, 0.675 and 0.9, and the build can
            // start one step later.
            l.op->_progress = 0.9f * static_cast<float>(l.framesDone) / static_cast<float>(l.framesTotal);
            still.push_back(std::move(l));
            continue;
        }
        // Held at 0.9 and tried again each step until the caller allows activation.
        if (!l.op->allowSceneActivation) {
            still.push_back(std::move(l));
            continue;
        }
        // Unlike a direct Single load, this closes the other scenes fully before the new one is
        // built. Scenes still loading are closed too, and their own loads then end in the
        // cancelled branch above.
        if (l.mode == LoadSceneMode::Single) {
            std::vector<Scene*> old;
            for (auto& s : scenes)
                if (s.get() != scene) old.push_back(s.get());
            for (Scene* s : old) CloseScene(s);
        }
        BuildScene(scene, l.buildIndex, l.mode);
        l.op->_progress = 1.f;
        l.op->_done = true;
        l.op->Completed(*l.op);
    }
    // Loads requested by the callbacks above were appended to pendingLoads meanwhile.
    for (auto& l : pendingLoads) still.push_back(std::move(l));
    pendingLoads = std::move(still);
}

}  // namespace detail

// ---- SceneManager facade ----

namespace {
// Used by the calls that change something, which log when no engine exists. The plain queries read
// CurrentWorld themselves and quietly return a default.
detail::World* W(const char* what) {
    detail::World* w = detail::CurrentWorld();
    if (!w) Log::Error(Format("SceneManager.{0}: no engine", what));
    return w;
}
}  // namespace

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    detail::World* w = W("LoadScene");
    return w ? w->OpenScene(buildIndex, mode) : nullptr;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    detail::World* w = W("LoadScene");
    if (!w) return nullptr;
    int index = w->FindBuildIndex(std::string(name));
    if (index < 0) {
        Log::Error(Format("SceneManager.LoadScene: no scene named '{0}'", name));
        return nullptr;
    }
    return w->OpenScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    detail::World* w = W("LoadSceneAsync");
    if (!w) return nullptr;
    return w->StartLoadAsync(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    detail::World* w = W("LoadSceneAsync");
    if (!w) return nullptr;
    int index = w->FindBuildIndex(std::string(name));
    if (index < 0) {
        Log::Error(Format("SceneManager.LoadSceneAsync: no scene named '{0}'", name));
        return nullptr;
    }
    return w->StartLoadAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    detail::World* w = W("UnloadSceneAsync");
    if (!w) return nullptr;
    return w->StartUnload(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    detail::World* w = W("UnloadSceneAsync");
    if (!w) return nullptr;
    // The name may match a scene that is still loading; unloading it cancels that load.
    return w->StartUnload(w->FindOpen(std::string(name)));
}

Scene* SceneManager::GetActiveScene() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->activeScene : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    detail::World* w = W("SetActiveScene");
    // A scene still loading is valid but not loaded, and a closing one is loaded but not valid, so
    // both tests are needed.
    if (!w || !scene || !scene->IsLoaded() || !scene->IsValid()) return false;
    w->SetActive(scene);
    return true;
}

// Counts scenes loading in the background as well as loaded ones, matching the indices GetSceneAt
// accepts.
int SceneManager::SceneCount() {
    detail::World* w = detail::CurrentWorld();
    if (!w) return 0;
    int n = 0;
    for (auto& s : w->scenes) n += s->IsValid() ? 1 : 0;
    return n;
}

Scene* SceneManager::GetSceneAt(int index) {
    detail::World* w = detail::CurrentWorld();
    if (!w || index < 0) return nullptr;
    for (auto& s : w->scenes)
        if (s->IsValid() && index-- == 0) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    detail::World* w = detail::CurrentWorld();
    return w ? w->FindOpen(std::string(name)) : nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    detail::World* w = detail::CurrentWorld();
    if (!w) return nullptr;
    for (auto& s : w->scenes)
        if (s->BuildIndex() == buildIndex && s->IsValid()) return s.get();
    return nullptr;
}

int SceneManager::SceneCountInBuildSettings() {
    detail::World* w = detail::CurrentWorld();
    return w ? static_cast<int>(w->registry.size()) : 0;
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    detail::World* w = detail::CurrentWorld();
    if (!w) return {};
    auto it = w->registry.find(buildIndex);
    return it == w->registry.end() ? std::string() : it->second.name;
}

void SceneManager::SetBackgroundLoadingPriority(ThreadPriority priority) {
    if (detail::World* w = detail::CurrentWorld()) w->loadingPriority = priority;
}

ThreadPriority SceneManager::GetBackgroundLoadingPriority() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->loadingPriority : ThreadPriority::Low;
}

namespace {
template <typename E>
E& Fallback() {
    // One static event for each event type, so subscribing without an engine still has a valid
    // target. Handlers added here are not carried over to an engine created later.
    static E e;
    return e;
}
}  // namespace

Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->sceneLoaded : Fallback<Event<Scene*, LoadSceneMode>>();
}
Event<Scene*>& SceneManager::SceneUnloaded() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->sceneUnloaded : Fallback<Event<Scene*>>();
}
Event<Scene*, Scene*>& SceneManager::ActiveSceneChanged() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->activeSceneChanged : Fallback<Event<Scene*, Scene*>>();
}

// Visits the roots of loaded scenes that are not closing, then those of the kept scene. A false
// result from visit ends the whole walk. Sizes are read again on every pass, so roots or scenes
// appended by visit are reached too.
void SceneManager::ForEachRoot(const std::function<bool(GameObject*)>& visit) {
    detail::World* w = detail::CurrentWorld();
    if (!w) return;
    for (size_t i = 0; i < w->scenes.size(); ++i) {
        Scene* s = w->scenes[i].get();
        if (!s->IsLoaded() || !s->IsValid()) continue;
        for (size_t r = 0; r < s->RootCount(); ++r)
            if (!visit(s->GetRoot(r))) return;
    }
    if (w->keptScene)
        for (size_t r = 0; r < w->keptScene->RootCount(); ++r)
            if (!visit(w->keptScene->GetRoot(r))) return;
}

}  // namespace engine
