#pragma once
// Engine-internal state behind the object model's static facades (SceneManager, Time, ...). One
// World lives inside each engine; CurrentWorld() is the live engine's. The folders above core keep
// their state in it as parts and reach it through core/LiveWorld.h, never through this header.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LiveWorld.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class IRenderBackend;

namespace detail {

struct RoutineScheduler;

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> builder;
};

struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    int framesTotal = 1;
    int framesDone = 0;
};

struct PendingUnload {
    std::shared_ptr<AsyncOperation> op;
};

struct World {
    World();
    ~World();

    // ---- objects and components ----
    std::vector<Component*> components;  // update order; null slots are compacted after destroy
    size_t nullSlots = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> pendingActivation;  // queued while a build batch is open
    int buildDepth = 0;
    std::vector<Ref<Object>> destroyQueue;
    bool shuttingDown = false;

    void Register(Component* c);
    void Unregister(Component* c);
    // Delivers Awake / OnEnable as the component's state now asks (deferred inside a build batch).
    void Activate(Component* c);
    // Delivers OnDisable if it was active and enabled; stops its routines when `stopRoutines`.
    void Deactivate(Component* c, bool stopRoutines);
    void BeginBuild() { ++buildDepth; }
    void EndBuild();
    void FlushActivations();
    void RunStarts();
    enum class Pass { Update, LateUpdate, FixedUpdate };
    void RunPass(Pass pass);
    void RunApplicationPause(bool paused);
    void RunApplicationFocus(bool focus);
    void RunApplicationQuit();
    void QueueDestroy(Object* obj);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* go);  // OnDisable, OnDestroy, delete; no-op on null
    void DestroyNow(Component* c);
    void CompactComponents();

    // ---- scenes ----
    std::map<int, SceneEntry> registry;
    std::vector<std::unique_ptr<Scene>> scenes;  // open, in opening order
    std::vector<std::unique_ptr<Scene>> closed;  // kept until shutdown so pointers stay valid
    std::unique_ptr<Scene> keptScene;            // DontDestroyOnLoad
    Scene* activeScene = nullptr;
    Scene* buildTarget = nullptr;
    std::vector<PendingLoad> pendingLoads;
    std::vector<PendingUnload> pendingUnloads;
    int firstSceneRequest = -1;
    ThreadPriority loadingPriority = ThreadPriority::Low;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    Scene* TargetSceneForNewRoot();
    Scene* OpenScene(int buildIndex, LoadSceneMode mode);  // builds at once
    void BuildScene(Scene* scene, int buildIndex, LoadSceneMode mode);
    void CloseScene(Scene* scene);  // destroys its objects now
    void CloseOtherScenesDeferred(Scene* except);
    void StepSceneLoading();
    std::shared_ptr<AsyncOperation> StartLoadAsync(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> StartUnload(Scene* scene);
    void SetActive(Scene* scene);
    Scene* FindOpen(const std::string& name) const;
    int FindBuildIndex(const std::string& name) const;

    // ---- screen and drawing ----
    Vec2Int screenSize{540, 960};
    Vec2 canvasSize{1080.f, 1920.f};
    float canvasScale = 0.5f;
    Vec2 referenceResolution{1080.f, 1920.f};
    IRenderBackend* backend = nullptr;
    DrawList drawList;
    void SetScreenSize(Vec2Int size, bool force = false);

    // ---- routines, and the parts of the folders above core (in the order they were added) ----
    std::unique_ptr<RoutineScheduler> routines;
    struct PartEntry {
        const void* key = nullptr;  // names the part's type (LiveWorld::Part)
        std::unique_ptr<WorldPart> part;
    };
    std::vector<PartEntry> parts;
    bool quitRequested = false;
    uint64_t geometryVersion = 0;
};

// The live engine's world, or null.
World* CurrentWorld();
void SetCurrentWorld(World* world);

}  // namespace detail
}  // namespace engine
