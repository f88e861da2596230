/*
 * Opens, loads, activates and unloads scenes through SceneManager and checks when each step takes
 * effect. Three scenes are registered with a builder apiece, which makes one root object with a
 * Recorder; `built` counts builder runs and `log` holds the callbacks. Requests that finish at
 * once are tested before the next Frame, queued ones after it.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

class Scenes : public enginetest::EngineTest {
protected:
    Scenes() {
        for (int i = 0; i < 3; ++i) {
            std::string name = i == 0 ? "Start" : (i == 1 ? "Loader" : "Main");
            // `name` is copied because the builder runs after this iteration has ended; `this`
            // gives it `log` and `built`. Index 2 makes "MainRoot" with a recorder tagged "Main".
            engine.RegisterScene(i, name, [this, name](Scene& s) {
                GameObject* root = s.CreateRoot(name + "Root");
                root->AddComponent<Recorder>(&log, name);
                ++built[name];
            });
        }
    }
    // The recorders write to `log`, so they have to go first.
    void TearDown() override { engine.Shutdown(); }
    Strings log;
    std::map<std::string, int> built;
};

TEST_F(Scenes, FirstSceneOpensAtTheFirstStep) {
    engine.LoadFirstScene(0);
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    Frame();
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    Scene* s = SceneManager::GetActiveScene();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Name(), "Start");
    EXPECT_EQ(s->BuildIndex(), 0);
    EXPECT_TRUE(s->IsLoaded());
    ASSERT_EQ(s->RootCount(), 1u);
    EXPECT_EQ(s->GetRoot(0)->GetName(), "StartRoot");
    EXPECT_EQ(log,
              (Strings{"Start:Awake", "Start:OnEnable", "Start:Start", "Start:Update", "Start:LateUpdate"}));
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(2), "Main");
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 3);
}

TEST_F(Scenes, BackgroundLoadReportsProgressOverFramesThenBuilds) {
    engine.LoadFirstScene(0);
    Frame();
    SceneManager::SetBackgroundLoadingPriority(ThreadPriority::Low);
    auto op = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    int completions = 0;
    op->Completed.Add([&](AsyncOperation& o) {
        ++completions;
        EXPECT_TRUE(o.IsDone());
    });
    std::vector<float> progress;
    int frames = 0;
    // The limit of 20 ends the test if the load never completes.
    while (!op->IsDone() && frames < 20) {
        // Building is the last act of a load: the count stays 0 until the frame in which the
        // operation is done.
        EXPECT_EQ(built["Main"], 0);
        Frame();
        progress.push_back(op->Progress());
        ++frames;
    }
    EXPECT_GE(frames, 3);  // really spread over frames
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.f);
    // The value before the last one; reaching 1 and finishing must fall in the same frame.
    EXPECT_LT(progress[progress.size() - 2], 1.f);
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(built["Main"], 1);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Start");  // additive does not switch
    EXPECT_TRUE(SceneManager::SetActiveScene(op->GetScene()));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Main");
}

TEST_F(Scenes, ActivationCanBeHeldBack) {
    engine.LoadFirstScene(0);
    Frame();
    SceneManager::SetBackgroundLoadingPriority(ThreadPriority::High);
    auto op = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    // Must be set before the first Frame, or the load could finish on its own. Progress then stops
    // at 0.9, the rest being kept for the activation.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(built["Main"], 0);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(built["Main"], 1);
}

TEST_F(Scenes, UnloadDestroysObjectsNextFrameKeptObjectsSurvive) {
    engine.LoadFirstScene(0);
    Frame();
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>(&log, "kept");
    GameObject::DontDestroyOnLoad(kept);
    // This load is immediate, so Main's root exists when the call returns; with Main open, closing
    // Start leaves another scene to become active.
    Scene* main = SceneManager::LoadScene(2, LoadSceneMode::Additive);
    ASSERT_NE(main, nullptr);
    Scene* start = SceneManager::GetSceneByName("Start");
    Ref<GameObject> startRoot(start->GetRoot(0));
    Frame();
    log.clear();
    auto op = SceneManager::UnloadSceneAsync(start);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::SceneCount(), 1);  // closing scenes no longer count
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(startRoot);
    EXPECT_FALSE(start->IsLoaded());  // the pointer itself stays valid
    // The closed scene's objects go before anything else is logged in that frame, ahead of the
    // Update lines of the survivors.
    EXPECT_EQ(log.front(), "Start:OnDisable");
    EXPECT_EQ(log[1], "Start:OnDestroy");
    EXPECT_NE(std::find(log.begin(), log.end(), "kept:Update"), log.end());
    // `kept` was created before Main's root, yet Main's recorder is found: scenes are searched
    // before kept objects.
    EXPECT_EQ(GameObject::FindFirstObjectOfType<Recorder>(), main->GetRoot(0)->GetComponent<Recorder>());
}

TEST_F(Scenes, SingleLoadReplacesOpenScenesAtOnce) {
    engine.LoadFirstScene(0);
    Frame();
    Ref<GameObject> oldRoot(SceneManager::GetActiveScene()->GetRoot(0));
    Scene* main = SceneManager::LoadScene("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_TRUE(oldRoot);  // destroyed at the end of the frame, like any Destroy
    Frame();
    EXPECT_FALSE(oldRoot);
}

TEST_F(Scenes, BadRequestsAreLoggedAndHarmless) {
    LogCapture cap;
    EXPECT_EQ(SceneManager::LoadScene(9), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync(nullptr), nullptr);
    engine.LoadFirstScene(7);
    Frame();
    // Four bad requests, so at least four lines: index 9, "Nowhere", the null scene and first
    // scene 7.
    EXPECT_GE(cap.Lines().size(), 4u);
    EXPECT_TRUE(cap.Contains("build index 9"));
    EXPECT_TRUE(cap.Contains("Nowhere"));
}

}  // namespace
