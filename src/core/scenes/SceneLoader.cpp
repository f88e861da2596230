/*
 * Runs a scene change behind a covering intermediate scene. A request checks the names, stores the
 * targets and data table, then loads the intermediate scene, whose component does the rest in a
 * coroutine: cover, unload the other scenes, load the target, hand over the data, uncover, close
 * itself. The presence of the intermediate scene marks a change as running, so later requests are
 * refused until it is gone. If the target cannot be loaded, the routine still uncovers and closes.
 */
#include "core/scenes/SceneLoader.h"

#include <cmath>
#include <vector>

#include "core/scenes/SceneParams.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace tavik {

namespace {

constexpr float kProgressTolerance = 1e-4f;
// Build indexes are small; the scan stops once every registered scene was seen.
constexpr int kMaxBuildIndex = 4096;

}  // namespace

// Build indexes may have gaps, so unnamed indexes are passed over without counting. With two
// scenes at indexes 0 and 5, the scan stops after 5. Returns -1 for an empty or unknown name.
int FindSceneBuildIndex(std::string_view name) {
    if (name.empty()) return -1;
    const int registered = engine::SceneManager::SceneCountInBuildSettings();
    int seen = 0;
    for (int i = 0; i < kMaxBuildIndex && seen < registered; ++i) {
        std::string n = engine::SceneManager::GetSceneNameByBuildIndex(i);
        if (n.empty()) continue;
        ++seen;
        if (n == name) return i;
    }
    return -1;
}

// ---- static part ----

void SceneLoader::LoadScene(int indexScene, SceneData data) {
    std::string name = engine::SceneManager::GetSceneNameByBuildIndex(indexScene);
    if (name.empty()) {
        engine::Log::Error(
            engine::Format("SceneLoader.LoadScene: no scene with build index {0}", indexScene));
        return;
    }
    LoadScene(name, std::move(data));
}

void SceneLoader::LoadScene(std::string_view loadScene, SceneData data) {
    LoadScenes(loadScene, {}, std::move(data));
}

bool SceneLoader::IsChanging() { return engine::SceneManager::GetSceneByName(SCENE_LOADER_NAME) != nullptr; }

// A bad first scene rejects the whole request, while an unknown second one is only dropped and the
// first still loads.
void SceneLoader::LoadScenes(std::string_view loadScene1, std::string_view loadScene2, SceneData data) {
    if (IsChanging()) {
        engine::Log::Warning(engine::Format(
            "SceneLoader.LoadScenes: a scene change is already running; '{0}' is not loaded", loadScene1));
        return;
    }
    if (loadScene1 == SCENE_LOADER_NAME) {
        engine::Log::Error("SceneLoader.LoadScenes: the intermediate scene cannot be a target");
        return;
    }
    if (FindSceneBuildIndex(loadScene1) < 0) {
        engine::Log::Error(engine::Format("SceneLoader.LoadScenes: no scene named '{0}'", loadScene1));
        return;
    }
    std::string second(loadScene2);
    if (!second.empty() && FindSceneBuildIndex(second) < 0) {
        engine::Log::Error(
            engine::Format("SceneLoader.LoadScenes: no scene named '{0}'; it is not loaded", second));
        second.clear();
    }
    engine::SceneManager::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
    // The request is stored before the intermediate scene is loaded, because that scene's routine
    // reads it from here.
    _data = std::move(data);
    sceneToLoad1 = std::string(loadScene1);
    sceneToLoad2 = std::move(second);
    engine::SceneManager::LoadScene(SCENE_LOADER_NAME, engine::LoadSceneMode::Additive);
}

void SceneLoader::SetSceneData(engine::Scene* scene) {
    if (_data.empty() || !scene) return;
    // Moved out first: a receiver may start the next request, which must not see this table.
    SceneData data = std::move(_data);
    // A moved-from map has no guaranteed content, so it is emptied explicitly.
    _data.clear();
    for (engine::GameObject* root : scene->GetRootObjects()) {
        engine::Ref<engine::GameObject> rootRef(root);
        std::vector<SceneParams*> receivers = root->GetComponentsInChildren<SceneParams>(false);
        std::vector<engine::Ref<SceneParams>> refs(receivers.begin(), receivers.end());
        // Each receiver is looked up again just before its call, since an earlier SetData may have
        // destroyed it.
        for (auto& r : refs)
            if (SceneParams* p = r.Get()) p->SetData(data);
    }
}

// ---- component ----

void SceneLoader::SetFadeCover(engine::Image* cover) { _fadeCanvasGroup = engine::Ref<engine::Image>(cover); }

void SceneLoader::SetCoverAlpha(float alpha) {
    if (engine::Image* cover = _fadeCanvasGroup.Get()) cover->SetAlpha(alpha);
}

void SceneLoader::Start() {
    if (engine::Image* cover = _fadeCanvasGroup.Get()) {
        engine::Color c = FadeColor;
        c.a = 0.f;
        cover->SetColor(c);
    }
    StartRoutine(LoadingRoutine());
}

engine::Routine SceneLoader::Fade(float from, float to) {
    const double start = engine::Time::RealtimeSinceStartup();
    const float duration = _fadeDuration;
    SetCoverAlpha(from);
    while (duration > 0.f) {
        // Alpha follows elapsed time, not frame count: fading 0 to 1 over 0.5 s, a frame at 0.2 s
        // gets t = 0.4 and alpha 0.4. A slow frame just makes a larger step.
        float t = static_cast<float>((engine::Time::RealtimeSinceStartup() - start) / duration);
        if (!(t < 1.f)) break;
        SetCoverAlpha(from + (to - from) * t);
        co_await engine::NextFrame{};
    }
    // The loop leaves before applying t = 1, so the exact end value is set here; a duration of
    // zero or less comes straight to it.
    SetCoverAlpha(to);
}

engine::Routine SceneLoader::LoadingRoutine() {
    co_await engine::NextFrame{};

    co_await Fade(0.f, 1.f);
    co_await engine::WaitSeconds{_fadeDuration};

    const std::string target = sceneToLoad1;
    // Checked again before any scene is unloaded; an empty target also gives -1 and ends here.
    if (FindSceneBuildIndex(target) < 0) {
        co_await EndWithoutScene(target);
        co_return;
    }

    engine::Scene* own = GetGameObject()->GetScene();
    // Collected first and unloaded afterwards, so that unloading cannot shift the indexes being
    // walked. The component's own scene is left out because this routine runs in it.
    std::vector<engine::Scene*> others;
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        engine::Scene* s = engine::SceneManager::GetSceneAt(i);
        if (s && s != own && s->Name() != SCENE_LOADER_NAME) others.push_back(s);
    }
    for (engine::Scene* s : others) engine::SceneManager::UnloadSceneAsync(s);

    const double loadStart = engine::Time::RealtimeSinceStartup();
    // Replaces the high priority that LoadScenes set for bringing in the intermediate scene.
    engine::SceneManager::SetBackgroundLoadingPriority(_loadThreadPriority);
    lastProgress = 0.f;
    operation = engine::SceneManager::LoadSceneAsync(target, engine::LoadSceneMode::Additive);
    // The second scene has no part in `operation`, so the progress and the wait below follow the
    // first one only.
    if (!sceneToLoad2.empty()) engine::SceneManager::LoadScene(sceneToLoad2, engine::LoadSceneMode::Additive);

    while (operation && !operation->IsDone()) {
        // Tiny steps are ignored: from 0.5, a move to 0.50005 is not recorded but 0.51 is. The
        // final value is stored after the loop regardless.
        if (std::fabs(operation->Progress() - lastProgress) > kProgressTolerance)
            lastProgress = operation->Progress();
        co_await engine::NextFrame{};
    }
    // A null operation skips the wait above and ends up in the same failure branch as a scene that
    // did not load.
    engine::Scene* scene = operation ? operation->GetScene() : nullptr;
    if (!scene || !scene->IsLoaded()) {
        co_await EndWithoutScene(target);
        co_return;
    }
    lastProgress = operation->Progress();
    const double elapsed = engine::Time::RealtimeSinceStartup() - loadStart;
    engine::Log::Info(engine::Format("time to load scene '{0}' = {1}", target, elapsed));

    // The engine has no cameras: the intermediate scene's canvas simply stays on top until it closes.
    engine::SceneManager::SetActiveScene(scene);
    // Data is delivered while the cover is still opaque, so receivers can set themselves up before
    // the scene is revealed.
    SetSceneData(scene);
    co_await engine::WaitSeconds{_waitOnLoadEnd};

    co_await Fade(1.f, 0.f);
    co_await engine::WaitSeconds{_fadeDuration};
    CloseLoaderScene();
}

// The name is taken by value so that the coroutine keeps its own copy while suspended.
engine::Routine SceneLoader::EndWithoutScene(std::string name) {
    engine::Log::Error(
        engine::Format("SceneLoader: scene '{0}' cannot be loaded; the scene change is abandoned", name));
    // No scene will receive this table, so it is dropped.
    _data.clear();
    co_await Fade(1.f, 0.f);
    CloseLoaderScene();
}

// Called last on both the success and the failure path, as it unloads the scene this component
// lives in. Once that scene is gone, IsChanging turns false and new requests are accepted.
void SceneLoader::CloseLoaderScene() {
    engine::Scene* own = GetGameObject() ? GetGameObject()->GetScene() : nullptr;
    if (own && own->IsValid())
        engine::SceneManager::UnloadSceneAsync(own);
    else
        engine::SceneManager::UnloadSceneAsync(SCENE_LOADER_NAME);
}

}  // namespace tavik
