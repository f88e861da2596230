#pragma once
// SceneLoader: every scene change goes through the intermediate scene "Loader".
//
//   SceneLoader::LoadScene(3, SceneData{{"gameParams", params}});   // by build index
//   SceneLoader::LoadScene("Main");                                   // by name, no data
//
// The static call stores the request and opens "Loader" at once on top of the open scenes; it
// returns before anything else happens. The SceneLoader component of that scene then, frame by
// frame: waits one frame; fades its cover in FadeColor to opaque over `_fadeDuration` seconds of
// real time; waits `_fadeDuration` seconds of game time; unloads every other scene (objects kept
// with DontDestroyOnLoad stay); loads the target in the background (and the optional second scene
// at once); logs "time to load scene '{0}' = {1}" with the load's real seconds; makes the target the
// active scene; hands the data table to the active SceneParams of the target's roots, in order (only
// for a non-empty table, which is then emptied); waits `_waitOnLoadEnd` game seconds; fades the
// cover away over `_fadeDuration` real seconds; waits `_fadeDuration` game seconds; unloads
// "Loader". At time scale 0 the game-time waits do not end, while the fades still run.
//
// Failures: a request for a scene that does not exist logs one error and changes nothing (no cover
// is shown). A target that still cannot be loaded once the cover is up (it vanished, its load
// produced no scene) logs one error, fades the cover away and closes "Loader", leaving whatever
// scenes are open. A request while a scene change is running is refused with a warning: the static
// fields hold exactly one request.
#include <memory>
#include <string>
#include <string_view>

#include "core/scenes/SceneData.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Image;
class Scene;
}  // namespace engine

namespace tavik {

class SceneLoader final : public engine::Component {
public:
    // ---- static part, shared by callers and the intermediate scene ----
    static constexpr const char* SCENE_LOADER_NAME = "Loader";
    // The fade colour; opaque black until the game data sets it at start.
    static inline engine::Color FadeColor = engine::Color::Black();
    // The target scene and an optional second scene loaded with it (empty when none).
    static inline std::string sceneToLoad1;
    static inline std::string sceneToLoad2;

    // The scene with this build index; an unknown index logs an error and does nothing.
    static void LoadScene(int indexScene, SceneData data = {});
    static void LoadScene(std::string_view loadScene, SceneData data = {});
    static void LoadScenes(std::string_view loadScene1, std::string_view loadScene2, SceneData data = {});

    // The table waiting to be handed over (empty when there is none).
    static const SceneData& PendingData() { return _data; }
    // Whether a scene change is between its request and the closing of "Loader".
    static bool IsChanging();

    // ---- the component in the intermediate scene ----
    // Scene setup (the scene builder calls these before the component starts).
    void SetFadeCover(engine::Image* cover);
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    void SetWaitOnLoadEnd(float seconds) { _waitOnLoadEnd = seconds; }
    void SetLoadThreadPriority(engine::ThreadPriority priority) { _loadThreadPriority = priority; }

    float FadeDuration() const { return _fadeDuration; }
    float WaitOnLoadEnd() const { return _waitOnLoadEnd; }
    engine::Image* FadeCover() const { return _fadeCanvasGroup.Get(); }
    // Last seen progress of the target's background load (0 to 1).
    float LastProgress() const { return lastProgress; }

protected:
    void Start() override;

private:
    engine::Routine LoadingRoutine();
    engine::Routine Fade(float from, float to);
    void SetCoverAlpha(float alpha);
    // Raises OnSetData on the active SceneParams below the roots of `scene`, then empties _data.
    static void SetSceneData(engine::Scene* scene);
    // Ends a change whose target could not be opened: the cover goes away, "Loader" closes.
    engine::Routine EndWithoutScene(std::string name);
    void CloseLoaderScene();

    static inline SceneData _data;

    engine::Ref<engine::Image> _fadeCanvasGroup;
    float _waitOnLoadEnd = 0.2f;
    float _fadeDuration = 0.2f;
    engine::ThreadPriority _loadThreadPriority = engine::ThreadPriority::Low;
    float lastProgress = 0.f;
    std::shared_ptr<engine::AsyncOperation> operation;
};

// The build index of the registered scene named `name`, or -1.
int FindSceneBuildIndex(std::string_view name);

}  // namespace tavik
