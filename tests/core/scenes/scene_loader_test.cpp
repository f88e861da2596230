/*
 * Drives a change of scene from request to closed loader, one frame at a time, and checks what the
 * target scene receives and when. The fixture registers a start scene, the loader scene and two
 * targets whose receivers append to a list reached through a global pointer. A test makes its
 * request through static calls, steps frames until the loader scene has closed, then compares the
 * recorded handovers and the per-frame cover samples with what it expects. The request opens the
 * loader scene at once, but the fades, the load and the handover need frames to be stepped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CoreEngineFixture.h"
#include "app/scenes/LoaderScene.h"
#include "core/scenes/SceneData.h"
#include "core/scenes/SceneLoader.h"
#include "core/scenes/SceneParams.h"
#include "core/services/Updater.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace {

using tavik::SceneData;
using tavik::SceneLoader;

// Filled inside the OnSetData callback, so scene, cover and time are those of the moment of
// delivery, not those left when the change has finished.
struct Handover {
    std::string receiver;
    std::string activeScene;
    float coverAlpha = -1.f;
    double time = 0.0;
    int level = 0;
};

// AddReceiver is a free function called from captureless scene builders, so its callbacks reach
// the running fixture's list through this pointer. It is valid from SetUp to TearDown, and a
// receiver may fire only within that span.
std::vector<Handover>* g_handovers = nullptr;

// Gives -1 when there is no loader or it has no cover, which keeps "no cover" apart from a fully
// faded cover at 0.
float CoverAlpha() {
    auto* loader = engine::GameObject::FindFirstObjectOfType<SceneLoader>();
    return loader && loader->FadeCover() ? loader->FadeCover()->GetAlpha() : -1.f;
}

// A root (or an inactive child) whose SceneParams records what it receives.
void AddReceiver(engine::GameObject* go, std::string name) {
    auto* params = go->AddComponent<tavik::SceneParams>();
    // The name is captured by value because the callback runs long after this call has returned.
    params->OnSetData.Add([name](const SceneData& data) {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        g_handovers->push_back(Handover{name, active ? active->Name() : "", CoverAlpha(),
                                        engine::Time::RealtimeSinceStartup(),
                                        tavik::GetDataOr<int>(data, "level", -1)});
    });
}

class SceneLoaderTest : public coretest::CoreEngineTest {
protected:
    void SetUp() override {
        g_handovers = &handovers;
        // The colour is static and outlives a test, so it is set back here after a test that
        // changed it.
        SceneLoader::FadeColor = engine::Color::Black();
        engine.RegisterScene(0, "Start", [](engine::Scene& s) { s.CreateRoot("StartRoot"); });
        engine.RegisterScene(1, SceneLoader::SCENE_LOADER_NAME, tavik::BuildLoaderScene);
        // Hidden is created before Child under the same root, so the walk meets an inactive
        // receiver first and must go on past it. The expected order is MainFirst, then
        // MainSecondChild.
        engine.RegisterScene(2, "Main", [](engine::Scene& s) {
            AddReceiver(s.CreateRoot("MainFirst"), "MainFirst");
            engine::GameObject* second = s.CreateRoot("MainSecond");
            engine::GameObject* hidden = engine::GameObject::Create("Hidden", second);
            AddReceiver(hidden, "Hidden");
            hidden->SetActive(false);
            AddReceiver(engine::GameObject::Create("Child", second), "MainSecondChild");
        });
        engine.RegisterScene(3, "Round",
                             [](engine::Scene& s) { AddReceiver(s.CreateRoot("RoundRoot"), "Round"); });
        engine.LoadFirstScene(0);
        Frame();
        services = engine::GameObject::Create("Services");
        services->AddComponent<tavik::Updater>();  // kept across scene changes
        Frame();
    }
    void TearDown() override { g_handovers = nullptr; }

    static std::string ActiveName() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->Name() : "";
    }
    // Serves as the sign that a change is running, since the loader scene exists from the request
    // until the cover has gone.
    static bool LoaderOpen() {
        return engine::SceneManager::GetSceneByName(SceneLoader::SCENE_LOADER_NAME) != nullptr;
    }

    // Steps frames until the loader scene has closed (at most `limit` seconds).
    void RunChange(float limit = 3.f, float dt = 0.01f) {
        // Returns at once if no change is running, and returns silently when the limit is reached,
        // so the caller has to check the outcome. With the defaults that is about 300 frames.
        // Samples are appended and not cleared between calls.
        for (float t = 0.f; t < limit && LoaderOpen(); t += dt) {
            Frame(dt);
            // Taken after the step, so the last sample of a finished change shows the loader
            // closed and an alpha of -1.
            samples.push_back({engine::Time::RealtimeSinceStartup(), CoverAlpha(), LoaderOpen()});
        }
    }

    struct Sample {
        double time;
        float alpha;
        bool loaderOpen;
    };
    std::vector<Handover> handovers;
    std::vector<Sample> samples;
    engine::GameObject* services = nullptr;
};

TEST_F(SceneLoaderTest, DataArrivesOnceAfterTheTargetIsActiveAndBeforeTheFadeIn) {
    engine::LogCapture log;
    // The handle turns invalid when its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> kept(services);
    SceneLoader::LoadScene(3, SceneData{{"level", 7}});
    EXPECT_TRUE(LoaderOpen()) << "the intermediate scene opens at once";
    // The request was made by build index 3, so the index has already been turned into a name
    // before a frame is stepped.
    EXPECT_EQ(SceneLoader::sceneToLoad1, "Round");
    RunChange();

    ASSERT_EQ(handovers.size(), 1u);
    EXPECT_EQ(handovers[0].receiver, "Round");
    EXPECT_EQ(handovers[0].level, 7);
    EXPECT_EQ(handovers[0].activeScene, "Round");
    EXPECT_FLOAT_EQ(handovers[0].coverAlpha, 1.f) << "the fade-in has not started";
    EXPECT_TRUE(SceneLoader::PendingData().empty());

    EXPECT_FALSE(LoaderOpen());
    EXPECT_EQ(ActiveName(), "Round");
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Start"), nullptr) << "every other scene was unloaded";
    // One scene left means that both the start scene and the loader scene are gone.
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
    EXPECT_TRUE(kept.IsValid()) << "objects kept across scene changes stay";
    EXPECT_EQ(log.Count("time to load scene 'Round' = "), 1u);
}

// The expected steps add up from the request at 0: fade-out from 0.01 to 0.21 s, pause to 0.41,
// handover near 0.47, fade-in from 0.67 to 0.87, closed near 1.07. That is well inside the 3 s
// limit of RunChange.
TEST_F(SceneLoaderTest, FadeAndWaitTimingWithTheDefaults) {
    engine::LogCapture log;
    const double start = engine::Time::RealtimeSinceStartup();
    SceneLoader::LoadScene("Round", SceneData{{"level", 1}});
    RunChange();
    ASSERT_EQ(handovers.size(), 1u);

    double fadeOutBegin = -1, fadeOutEnd = -1, fadeInBegin = -1, fadeInEnd = -1, closed = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        // The first sample above 0 already contains one step of the fade, so the fade began at the
        // sample before it, or at the request if there is none.
        if (fadeOutBegin < 0 && s.alpha > 0.f) fadeOutBegin = i ? samples[i - 1].time : start;
        if (fadeOutEnd < 0 && s.alpha >= 1.f) fadeOutEnd = s.time;
        // Alpha is also below 1 during the fade-out, so samples up to the handover are left out.
        if (fadeInBegin < 0 && s.time > handovers[0].time && s.alpha < 1.f)
            fadeInBegin = i ? samples[i - 1].time : start;
        if (fadeInBegin >= 0 && fadeInEnd < 0 && s.alpha <= 0.f) fadeInEnd = s.time;
        if (closed < 0 && !s.loaderOpen) closed = s.time;
    }
    // Slightly more than the 0.01 s step, so a difference of two whole frames (0.02) stays under
    // the tolerance of 0.022 despite rounding.
    const double frame = 0.011;
    EXPECT_NEAR(fadeOutBegin - start, 0.01, 2 * frame) << "one frame's wait, then the fade";
    EXPECT_NEAR(fadeOutEnd - fadeOutBegin, 0.2, 2 * frame);
    // The load takes several frames whose number may vary, hence the wider tolerance: 0.26 plus or
    // minus 0.044 accepts 0.216 to 0.304 s.
    EXPECT_NEAR(handovers[0].time - fadeOutEnd, 0.2 + 0.06, 4 * frame) << "0.2 s pause, then the load";
    EXPECT_NEAR(fadeInBegin - handovers[0].time, 0.2, 2 * frame) << "_waitOnLoadEnd";
    EXPECT_NEAR(fadeInEnd - fadeInBegin, 0.2, 2 * frame);
    EXPECT_NEAR(closed - fadeInEnd, 0.2, 3 * frame);

    // The log reports only the load itself, a few frames at the lowest priority.
    ASSERT_EQ(log.Count("time to load scene 'Round' = "), 1u);
    for (const engine::LogLine& line : log.Lines()) {
        auto at = line.text.find("time to load scene 'Round' = ");
        if (at == std::string::npos) continue;
        double seconds =
            std::atof(line.text.c_str() + at + std::string("time to load scene 'Round' = ").size());
        EXPECT_GT(seconds, 0.0);
        // The whole change takes about 1.07 s, so a value below 0.1 shows that fades and waits are
        // not counted in.
        EXPECT_LT(seconds, 0.1);
    }
}

TEST_F(SceneLoaderTest, ReloadingTheOpenSceneReplacesIt) {
    SceneLoader::LoadScene(3, SceneData{{"level", 1}});
    RunChange();
    // Both copies of the scene have the same name, so a handle to a root of the first copy is what
    // tells them apart.
    engine::Ref<engine::GameObject> oldRoot(engine::SceneManager::GetActiveScene()->GetRoot(0));
    ASSERT_TRUE(oldRoot);
    SceneLoader::LoadScene(3, SceneData{{"level", 2}});
    RunChange();
    EXPECT_FALSE(oldRoot) << "the old copy was unloaded";
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
    EXPECT_EQ(ActiveName(), "Round");
    ASSERT_EQ(handovers.size(), 2u);
    EXPECT_EQ(handovers[1].level, 2);
}

TEST_F(SceneLoaderTest, EmptyDataRaisesNothing) {
    // Main does have active receivers, so an empty list shows that the event was not raised, not
    // that nobody listened.
    SceneLoader::LoadScene(2);
    RunChange();
    EXPECT_EQ(ActiveName(), "Main");
    EXPECT_TRUE(handovers.empty());
}

TEST_F(SceneLoaderTest, ActiveReceiversOfEveryRootGetTheDataInOrderInactiveOnesNothing) {
    SceneLoader::LoadScene("Main", SceneData{{"level", 3}});
    RunChange();
    ASSERT_EQ(handovers.size(), 2u);
    EXPECT_EQ(handovers[0].receiver, "MainFirst");
    EXPECT_EQ(handovers[1].receiver, "MainSecondChild");
    EXPECT_EQ(handovers[1].level, 3);
}

TEST_F(SceneLoaderTest, SecondSceneLoadsAlongsideButOnlyTheFirstGetsTheData) {
    SceneLoader::LoadScenes("Main", "Round", SceneData{{"level", 5}});
    RunChange();
    EXPECT_EQ(ActiveName(), "Main");
    EXPECT_NE(engine::SceneManager::GetSceneByName("Round"), nullptr);
    // The two are Main's own active receivers; a delivery to Round would make it three.
    ASSERT_EQ(handovers.size(), 2u);
    for (const Handover& h : handovers) EXPECT_NE(h.receiver, "Round");
}

TEST_F(SceneLoaderTest, TimeScaleZeroStopsTheWaitsButNotTheFades) {
    engine::Time::SetTimeScale(0.f);
    SceneLoader::LoadScene(3, SceneData{{"level", 2}});
    // Two seconds is longer than a whole change at normal speed, so the pause after the fade-out
    // is what holds it here.
    Run(2.f, 0.01f);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.f) << "the fade-out ran in real time";
    EXPECT_TRUE(LoaderOpen());
    EXPECT_NE(engine::SceneManager::GetSceneByName("Start"), nullptr) << "the game-time wait has not ended";
    EXPECT_TRUE(handovers.empty());

    engine::Time::SetTimeScale(1.f);
    // Continues the same change from its pause; no new request is made.
    RunChange();
    EXPECT_EQ(handovers.size(), 1u);
    EXPECT_EQ(ActiveName(), "Round");
    EXPECT_FALSE(LoaderOpen());
}

TEST_F(SceneLoaderTest, UnknownSceneLogsOneErrorAndChangesNothing) {
    for (int request = 0; request < 3; ++request) {
        SCOPED_TRACE(request);
        // A fresh capture for each request keeps the error count separate.
        engine::LogCapture log;
        if (request == 0)
            SceneLoader::LoadScene(9, SceneData{{"level", 1}});
        else if (request == 1)
            SceneLoader::LoadScene("Nowhere", SceneData{{"level", 1}});
        else
            SceneLoader::LoadScene(1, SceneData{{"level", 1}});  // the intermediate scene itself
        EXPECT_FALSE(LoaderOpen()) << "no cover is shown";
        Run(1.f, 0.05f);
        EXPECT_EQ(ActiveName(), "Start");
        size_t errors = 0;
        // Counts by level and not by text, so a second error of a different wording would also
        // fail the test.
        for (const engine::LogLine& l : log.Lines()) errors += l.level == engine::LogLevel::Error ? 1 : 0;
        EXPECT_EQ(errors, 1u);
        EXPECT_TRUE(handovers.empty());
    }
}

TEST_F(SceneLoaderTest, TargetThatCannotBeLoadedBehindTheCoverEndsCleanly) {
    engine::LogCapture log;
    SceneLoader::LoadScene(3, SceneData{{"level", 1}});
    // The request passed its check with "Round"; replacing the stored name afterwards makes the
    // load itself fail, since the loader reads it later.
    SceneLoader::sceneToLoad1 = "Vanished";  // gone by the time the cover is up
    RunChange();
    EXPECT_FALSE(LoaderOpen()) << "the intermediate scene closed";
    EXPECT_FLOAT_EQ(samples.back().alpha, -1.f);
    ASSERT_GE(samples.size(), 2u);
    // The last sample was taken after the close and holds -1, so the one before it carries the
    // cover's final alpha.
    EXPECT_LT(samples[samples.size() - 2].alpha, 0.01f) << "the cover was faded away first";
    EXPECT_EQ(ActiveName(), "Start") << "the scene that asked stays";
    EXPECT_EQ(log.Count("SceneLoader: scene 'Vanished' cannot be loaded"), 1u);
    EXPECT_TRUE(handovers.empty());
    EXPECT_TRUE(SceneLoader::PendingData().empty());

    // The next change works as usual.
    SceneLoader::LoadScene(3, SceneData{{"level", 4}});
    RunChange();
    // One handover with level 4 shows that the failed change left neither its data nor a running
    // state behind.
    ASSERT_EQ(handovers.size(), 1u);
    EXPECT_EQ(handovers[0].level, 4);
}

TEST_F(SceneLoaderTest, RequestDuringAChangeIsRefused) {
    engine::LogCapture log;
    SceneLoader::LoadScene(3, SceneData{{"level", 1}});
    // 0.03 s is early in a change that lasts about a second, so the second request surely meets a
    // running one.
    Frames(3, 0.01f);
    SceneLoader::LoadScene(2, SceneData{{"level", 2}});
    EXPECT_TRUE(log.Contains("a scene change is already running"));
    RunChange();
    EXPECT_EQ(ActiveName(), "Round");
    // The second request is dropped and not queued: its data, level 2, does not turn up.
    ASSERT_EQ(handovers.size(), 1u);
    EXPECT_EQ(handovers[0].level, 1);
}

TEST_F(SceneLoaderTest, CoverTakesTheFadeColour) {
    SceneLoader::FadeColor = engine::Color{0.2f, 0.4f, 0.6f, 1.f};
    SceneLoader::LoadScene(2);
    // 0.15 s falls inside the fade-out, which runs from about 0.01 to 0.21 s. The alpha is then
    // strictly between 0 and 1, which shows that the fade sets it and not the alpha of FadeColor.
    Frames(15, 0.01f);
    auto* loader = engine::GameObject::FindFirstObjectOfType<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    engine::Color c = loader->FadeCover()->GetColor();
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    EXPECT_GT(c.a, 0.f);
    EXPECT_LT(c.a, 1.f);
    RunChange();
}

}  // namespace
