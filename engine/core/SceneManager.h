#pragma once
// Opening and closing scenes. Scenes are built by the builders registered with
// Engine::RegisterScene. All calls act on the live Engine; without one they log and do nothing.
//
// Loading at once (LoadScene) runs the builder inside the call: the new objects get Awake and
// OnEnable when the builder returns and Start before their first Update. Loading in the background
// (LoadSceneAsync) takes a few frames (fewer with a higher priority): its progress rises towards 0.9
// while loading; in the scene step of the frame after that (and once allowSceneActivation is true)
// the builder runs, progress becomes 1, IsDone turns true and Completed is raised.
// Unloading (UnloadSceneAsync) happens in the next frame's scene step: every object of the scene
// is destroyed (OnDisable, OnDestroy) and the scene is closed.
// Single mode closes every other open scene first (their objects are destroyed at the end of the
// frame for LoadScene, at activation for LoadSceneAsync); objects kept with DontDestroyOnLoad stay.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Event.h"

namespace engine {

class Scene;
class GameObject;

namespace detail {
struct World;
}

enum class LoadSceneMode { Single, Additive };
enum class ThreadPriority { Low, BelowNormal, Normal, High };

// Progress and completion of a background load or unload. Shared between the engine and callers.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // While false, a finished background load waits at progress 0.9 without building the scene.
    bool allowSceneActivation = true;
    // The scene being loaded or unloaded (null if the request failed).
    Scene* GetScene() const { return _scene; }
    // Raised once when IsDone turns true (on the main thread, inside Engine::Step).
    Event<AsyncOperation&> Completed;

private:
    friend struct detail::World;
    float _progress = 0.f;
    bool _done = false;
    Scene* _scene = nullptr;
};

class SceneManager {
public:
    // Loads at once; returns the scene or null (unknown index or name, logged).
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads in the background; returns null for an unknown index or name (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads in the next frame's scene step; null if the scene is not open.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // The scene that receives new root objects; null when no scene is open.
    static Scene* GetActiveScene();
    // Only a loaded scene can become active; returns whether it did.
    static bool SetActiveScene(Scene* scene);

    // Open scenes (loaded, or loading in the background), in the order they were opened.
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);

    // Registered scenes.
    static int SceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int buildIndex);  // "" if none

    static void SetBackgroundLoadingPriority(ThreadPriority priority);
    static ThreadPriority GetBackgroundLoadingPriority();

    // Raised after a scene was built / after a scene was closed / when the active scene changes.
    static Event<Scene*, LoadSceneMode>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();

    // Visits every root object of the open loaded scenes (in order), then of the kept objects;
    // stops when `visit` returns false.
    static void ForEachRoot(const std::function<bool(GameObject*)>& visit);
};

}  // namespace engine
