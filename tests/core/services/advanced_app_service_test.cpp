// AppService and AdvancedAppService on one object: the tick loop and routine runner, installing the
// application data, the developer tools for a debug build.
#include <gtest/gtest.h>

#include <memory>

#include "SaveTestFolder.h"
#include "core/config/AdvancedAppData.h"
#include "core/config/BaseGameConfig.h"
#include "core/config/PrivacyPolicyConfig.h"
#include "core/services/AdvancedAppService.h"
#include "core/services/AppService.h"
#include "core/services/CoRunner.h"
#include "core/services/InjectService.h"
#include "core/services/Updater.h"
#include "engine/EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

namespace {

using engine::GameObject;

class AdvancedAppServiceTest : public core_test::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine.SetRenderBackend(&backend);
        // The installer is static while the lambda holds this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        tavik::AdvancedAppService::SetDebugToolsInstaller([this](GameObject& go) {
            ++installs;
            installedOn = &go;
        });
        data = std::make_shared<tavik::AdvancedAppData>();
        data->Company = tavik::CompanyEnum::Tavik;
        // A debug build is the default for these tests; the one that needs a release build
        // switches this off before Init.
        data->IsDebug = true;
    }
    void TearDown() override {
        tavik::AdvancedAppService::SetDebugToolsInstaller(nullptr);
        // The engine goes down before the registry and the configuration are cleared, so the
        // components are destroyed while both still exist.
        engine.Shutdown();
        tavik::InjectService::Clear();
        tavik::BaseGameConfig::Reset();
        tavik::PrivacyPolicyConfig::SetShared(nullptr);
        SaveFolderTest::TearDown();
    }

    enginetest::FakeBackend backend;
    engine::Engine engine;
    std::shared_ptr<tavik::AdvancedAppData> data;
    int installs = 0;
    GameObject* installedOn = nullptr;
};

TEST_F(AdvancedAppServiceTest, InstallsTheDataWhenAppServiceReportsAndAddsDebugToolsOnce) {
    GameObject* go = GameObject::Create("AppService");
    auto* app = go->AddComponent<tavik::AppService>();
    auto* advanced = go->AddComponent<tavik::AdvancedAppService>();
    // The template's builder is empty because only the name of the created child is looked at.
    advanced->SetDebugViewTemplate(engine::Prefab("DebugView", [](GameObject&) {}));
    // Moves the rate away from 60, so the value checked below can come only from Init.
    engine::Time::SetTargetFrameRate(-1);

    // No frame is stepped in this test: the report reaches AdvancedAppService, and the data and
    // tools are installed, before Init returns.
    app->Init(data, nullptr);
    EXPECT_TRUE(app->IsComplete());
    EXPECT_TRUE(app->IsDebug());
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_NE(go->GetComponent<tavik::Updater>(), nullptr);
    EXPECT_NE(go->GetComponent<tavik::CoRunner>(), nullptr);
    EXPECT_EQ(tavik::InjectService::Get<tavik::AppService>(), app);
    // Compares the shared pointers, so the installed data must be the same object and not an equal
    // copy.
    EXPECT_EQ(tavik::BaseGameConfig::advancedAppData, data);
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(installedOn, go);
    EXPECT_NE(go->FindChild("DebugView"), nullptr);

    // A second start reports again: no second loop, no second set of developer tools.
    app->Init(data, nullptr);
    std::vector<tavik::Updater*> updaters;
    go->GetComponents(updaters);
    EXPECT_EQ(updaters.size(), 1u);
    EXPECT_EQ(installs, 1);
    size_t views = 0;
    // Counts by name over the direct children, because FindChild gives one match and would hide a
    // second view.
    for (size_t i = 0; i < go->ChildCount(); ++i) views += go->GetChild(i)->GetName() == "DebugView" ? 1 : 0;
    EXPECT_EQ(views, 1u);
}

TEST_F(AdvancedAppServiceTest, CreatedAfterTheReportHandlesTheDataAtOnce) {
    data->IsDebug = false;
    GameObject* go = GameObject::Create("AppService");
    auto* app = go->AddComponent<tavik::AppService>();
    app->Init(data, nullptr);
    // AppService alone does not install the data. This makes sure that the value seen below comes
    // from the component added afterwards, which missed the report itself and has to notice that
    // the service is already complete.
    ASSERT_FALSE(tavik::BaseGameConfig::advancedAppData);
    go->AddComponent<tavik::AdvancedAppService>();
    EXPECT_EQ(tavik::BaseGameConfig::advancedAppData, data);
    EXPECT_EQ(installs, 0) << "not a debug build";
}

TEST_F(AdvancedAppServiceTest, PlainDataOrAMissingServiceIsReported) {
    engine::LogCapture log;
    GameObject* go = GameObject::Create("AppService");
    auto* app = go->AddComponent<tavik::AppService>();
    go->AddComponent<tavik::AdvancedAppService>();
    // The base type carries none of the advanced fields, so the component reports it and leaves
    // the shared data empty; no debug tools are added either.
    app->Init(std::make_shared<tavik::AppData>(), nullptr);
    EXPECT_TRUE(log.Contains("AppStart.Start: Not find current app data for bundle = com.tavik.test"));
    EXPECT_FALSE(tavik::BaseGameConfig::advancedAppData);
    EXPECT_EQ(installs, 0);

    // An AppService does exist on the other object, so the message shows that only the component's
    // own object is searched.
    GameObject::Create("Alone")->AddComponent<tavik::AdvancedAppService>();
    EXPECT_TRUE(log.Contains("AdvancedAppService.Awake: no AppService on this object"));
}

}  // namespace
