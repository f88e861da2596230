// The real start scene: first start with an empty data folder, services reachable through field
// injection afterwards, the session counter across two starts, and the way to scene 2 through the
// loader scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SaveTestFolder.h"
#include "app/scenes/LoaderScene.h"
#include "app/scenes/StartScene.h"
#include "core/config/AdvancedAppData.h"
#include "core/config/BaseGameConfig.h"
#include "core/config/PrivacyPolicyConfig.h"
#include "core/scenes/SceneLoader.h"
#include "core/services/AnalyticService.h"
#include "core/services/AppService.h"
#include "core/services/CoRunner.h"
#include "core/services/InjectField.h"
#include "core/services/InjectService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "core/services/SaveService.h"
#include "core/services/Updater.h"
#include "engine/EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/GameConfig.h"

namespace {

using engine::GameObject;

// A component of the main scene that takes its services through injection when it starts.
class ServiceUser : public engine::Component, public tavik::IInjectable {
public:
    tavik::ResourcesService* resources = nullptr;
    tavik::AppService* app = nullptr;
    // Held in a Ref while the two fields above are raw pointers, so injection is tried with both
    // kinds of field.
    engine::Ref<tavik::LevelsProgressService> progress;
    // Stays at -1 if no ResourcesService was bound, which differs from a real count.
    int sessionsSeen = -1;

protected:
    void DeclareInjectFields(tavik::InjectTable& t) override {
        // The base call keeps whatever the base class declares in the table; the fields here are
        // added to it.
        IInjectable::DeclareInjectFields(t);
        t.Add(&resources);
        t.Add(&app);
        t.Add(&progress);
    }
    void Start() override {
        // The services must be registered before this runs. They are, because the main scene is
        // requested only after the services have been started.
        tavik::InjectService::BindFields(this);
        if (resources) sessionsSeen = resources->GetSessions();
    }
};

// One run of the application: an engine with the start, loader and main scenes.
class AppRun {
public:
    explicit AppRun(float logoDuration = 0.1f) {
        engine.SetRenderBackend(&backend);
        tavik::StartSceneOptions options;
        options.logoDuration = logoDuration;
        // Shared and not copied, so a test can compare the address that AppService hands out with
        // this very object.
        options.gameConfig = gameConfig;
        // The options are captured by value because the registered builder must not depend on a
        // local of this constructor.
        engine.RegisterScene(0, "Start", [options](engine::Scene& s) { tavik::BuildStartScene(s, options); });
        engine.RegisterScene(1, tavik::SceneLoader::SCENE_LOADER_NAME, tavik::BuildLoaderScene);
        engine.RegisterScene(2, "Main",
                             [](engine::Scene& s) { s.CreateRoot("MainRoot")->AddComponent<ServiceUser>(); });
        engine.LoadFirstScene(0);
    }
    ~AppRun() {
        // Shutdown comes first, while the registry and the configuration still exist. Both are
        // static and outlive the run, so they are emptied here; otherwise a second run in the same
        // test could meet entries of services already destroyed.
        engine.Shutdown();
        tavik::InjectService::Clear();
        tavik::BaseGameConfig::Reset();
    }

    // Steps 1/60 s frames until the main scene is the active one (at most `limit` frames).
    int RunToMainScene(int limit = 600) {
        // The result is the number of frames stepped, counted from 1, so a value above 0 means
        // success and -1 means the limit was reached. The default of 600 frames is 10 s of
        // application time.
        for (int i = 1; i <= limit; ++i) {
            engine.Step(input, 1.f / 60.f);
            engine::Scene* active = engine::SceneManager::GetActiveScene();
            // The main scene becomes active while the loader still covers it, so the change must
            // also have ended before the run counts as arrived.
            if (active && active->BuildIndex() == 2 && !tavik::SceneLoader::IsChanging()) return i;
        }
        return -1;
    }

    std::shared_ptr<tavik::GameConfig> gameConfig = std::make_shared<tavik::GameConfig>();
    enginetest::FakeBackend backend;
    // Declared after the backend and so destroyed before it, which keeps the backend pointer given
    // to the engine valid for the engine's whole life.
    engine::Engine engine;
    engine::FrameInput input;
};

class StartSceneTest : public core_test::SaveFolderTest {
protected:
    // Puts back the statics that a run changes but AppRun's destructor leaves alone. The run is a
    // local of the test body, so it has already been shut down at this point.
    void TearDown() override {
        tavik::PrivacyPolicyConfig::SetShared(nullptr);
        tavik::SceneLoader::FadeColor = engine::Color::Black();
        SaveFolderTest::TearDown();
    }
    // The save folder named by the shipped application data.
    std::string MirrunFile(const std::string& name) const { return _root + "/com.tavik.mirrun/" + name; }
};

TEST_F(StartSceneTest, FirstStartWithNoFilesReachesTheMainScene) {
    AppRun run;
    // The capture starts after the constructor, so the service lines checked below come from
    // frames stepped by RunToMainScene.
    engine::LogCapture log;
    ASSERT_GT(run.RunToMainScene(), 0);

    // Services started in the listed order, each reported success.
    std::vector<std::string> finished;
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // "starts with" test. Comparing the whole list then checks the order as well as the success,
    // and fails on an extra or repeated service.
    for (const auto& l : log.Lines())
        if (l.text.rfind("Finish init service: ", 0) == 0) finished.push_back(l.text);
    EXPECT_EQ(finished,
              (std::vector<std::string>{"Finish init service: AppService     success = True",
                                        "Finish init service: SaveService     success = True",
                                        "Finish init service: ResourcesService     success = True",
                                        "Finish init service: LevelsProgressService     success = True",
                                        "Finish init service: LocalizationService     success = True",
                                        "Finish init service: SoundsAndVibroService     success = True",
                                        "Finish init service: AdsService     success = True",
                                        "Finish init service: AnalyticService     success = True"}));
    EXPECT_FALSE(log.Contains("_resourcesConfig is null"));
    // AppStart.Start begins the message logged when the data is not of the advanced kind, so its
    // absence shows that the shipped record was accepted.
    EXPECT_FALSE(log.Contains("AppStart.Start"));

    // The application took the data's identity; the save folder is named after it.
    EXPECT_EQ(engine::Application::Identifier(), "com.tavik.mirrun");
    EXPECT_TRUE(std::filesystem::exists(MirrunFile("ResourcesSave.dat")));
    auto* resources = tavik::InjectService::Get<tavik::ResourcesService>();
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->GetSessions(), 1);
    EXPECT_EQ(resources->Store().GetUserData().Resources.size(), 1u) << "only the session counter is created";

    // AppService's own work and the installed application data.
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_NE(tavik::Updater::Instance(), nullptr);
    EXPECT_NE(tavik::CoRunner::Instance(), nullptr);
    // Compares addresses: the service must hold the object passed in through the options, not a
    // copy of it.
    EXPECT_EQ(tavik::InjectService::Get<tavik::AppService>()->GetGameConfig(), run.gameConfig.get());
    ASSERT_TRUE(tavik::BaseGameConfig::advancedAppData);
    EXPECT_EQ(tavik::BaseGameConfig::advancedAppData->Name, "Mirrun");
    EXPECT_EQ(tavik::BaseGameConfig::Version(), "v. 0.1.0.1");
    EXPECT_EQ(engine::Preferences::GetString("PrivacyPolicy"), "https://tavik.games/privacy");
    // The tests' usual value is black, to which TearDown returns it, so this colour must have been
    // set during the start.
    EXPECT_EQ(tavik::SceneLoader::FadeColor, engine::Color::Rgb(0x0E1233));

    // The start scene is gone; the service tree stayed.
    engine::Scene* start = engine::SceneManager::GetSceneByBuildIndex(0);
    // Both outcomes count as gone: the lookup may find nothing, or a scene that is no longer
    // loaded.
    EXPECT_TRUE(start == nullptr || !start->IsLoaded());
    auto* app = GameObject::FindFirstObjectOfType<tavik::AppService>();
    ASSERT_NE(app, nullptr);
    // The service tree was built by the start scene, so being in another scene now is what let it
    // survive the unloading.
    EXPECT_NE(app->GetGameObject()->GetScene(), start);
    EXPECT_NE(GameObject::FindFirstObjectOfType<tavik::AnalyticService>(), nullptr);
}

TEST_F(StartSceneTest, ServicesAreFoundThroughInjectionAfterStart) {
    AppRun run;
    ASSERT_GT(run.RunToMainScene(), 0);
    run.engine.Step(run.input, 1.f / 60.f);  // the main scene's components have started
    auto* user = GameObject::FindFirstObjectOfType<ServiceUser>();
    ASSERT_NE(user, nullptr);
    // The expected pointers come from a search through the objects, independent of the registry
    // that filled the fields, so a stale registration would show up as a difference.
    EXPECT_EQ(user->resources, GameObject::FindFirstObjectOfType<tavik::ResourcesService>());
    EXPECT_EQ(user->app, GameObject::FindFirstObjectOfType<tavik::AppService>());
    EXPECT_EQ(user->progress.Get(), GameObject::FindFirstObjectOfType<tavik::LevelsProgressService>());
    // The count is already 1 when the main scene's component starts, so the session was counted
    // before the scene change.
    EXPECT_EQ(user->sessionsSeen, 1);
    EXPECT_NE(tavik::InjectService::Get<tavik::AnalyticService>(), nullptr);
}

TEST_F(StartSceneTest, SessionsCountUpAcrossStartsWithTheSameDataFolder) {
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // Clears the preferences so that the count can be carried over only by the files in the
        // save folder, which both starts share.
        engine::Preferences::Reset();
        // Destroyed at the end of each pass, so the second start gets a new engine and an empty
        // registry and has to read the count back: 1 on the first pass, 2 on the second.
        AppRun run;
        ASSERT_GT(run.RunToMainScene(), 0);
        auto* resources = tavik::InjectService::Get<tavik::ResourcesService>();
        ASSERT_NE(resources, nullptr);
        EXPECT_EQ(resources->GetSessions(), start);
    }
}

TEST_F(StartSceneTest, NextSceneWaitsForTheLogo) {
    // A 1 s logo holds the way on; the services are done in the second frame.
    AppRun run(1.0f);
    engine::LogCapture log;
    // 50 frames at 1/60 s are about 0.83 s, which is short of the 1 s logo.
    for (int i = 0; i < 50; ++i) run.engine.Step(run.input, 1.f / 60.f);
    EXPECT_TRUE(log.Contains("Preloader.EndInitServices"));
    EXPECT_FALSE(log.Contains("Preloader.OnLogoComplete"));
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->BuildIndex(), 0);
    // Goes on from the same state, so it covers the remaining 0.17 s of the logo and then the
    // whole change through the loader scene.
    int more = run.RunToMainScene();
    ASSERT_GT(more, 0);
    // The capture spans both stretches of frames, so the logo reported its end exactly once.
    EXPECT_EQ(log.Count("Preloader.OnLogoComplete"), 1u);
}

TEST_F(StartSceneTest, MissingApplicationDataStillStartsWithAPlainRecord) {
    tavik::StartSceneOptions options;
    options.logoDuration = 0.f;
    // A plain AppData and not an AdvancedAppData, which is what brings up the message checked
    // below.
    options.appData = std::make_shared<tavik::AppData>();
    enginetest::FakeBackend backend;
    engine::LogCapture log;
    {
        engine::Engine eng;
        eng.SetRenderBackend(&backend);
        int requested = -1;
        // Takes the place of the real scene change and just records the index, so neither the
        // loader nor a main scene has to be registered.
        options.goNextScene = [&](int index) { requested = index; };
        eng.RegisterScene(0, "Start", [options](engine::Scene& s) { tavik::BuildStartScene(s, options); });
        eng.LoadFirstScene(0);
        // Three frames are enough because the logo lasts 0 s and nothing else holds the way on
        // once the services have started.
        for (int i = 0; i < 3; ++i) eng.Step({}, 1.f / 60.f);
        EXPECT_EQ(requested, 2);
        EXPECT_TRUE(log.Contains("AppStart.Start: Not find current app data for bundle = com.tavik.test"));
        EXPECT_FALSE(tavik::BaseGameConfig::advancedAppData);
        // The policy address comes from the advanced data, so without it the key is not written.
        EXPECT_FALSE(engine::Preferences::HasKey("PrivacyPolicy"));
        eng.Shutdown();
    }
    // No AppRun here to do it, so the static registry is emptied by hand once the engine is gone.
    tavik::InjectService::Clear();
}

}  // namespace
