// The resources, level-progress and save service components around their stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/persistence/SaveUnit.h"
#include "core/services/InjectService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "core/services/SaveService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "support/RoundEnvironment.h"

namespace {

using roundtest::RoundEnvironment;

// The environment's own service plays the first run and a second component on the same object
// plays the next one. This shows what carries over: the session count goes on from the file, and
// the binding moves to the service started last.
TEST(ResourcesService, InitStartsTheStoreBindsItselfAndReports) {
    RoundEnvironment env;  // starts one service already: sessions = 1
    EXPECT_EQ(tavik::InjectService::Get<tavik::ResourcesService>(), env.resources);
    EXPECT_EQ(env.resources->GetSessions(), 1);
    EXPECT_TRUE(std::filesystem::exists(env.InSaveFolder("ResourcesSave.dat")));

    auto* second = env.services->AddComponent<tavik::ResourcesService>();
    auto config = std::make_shared<tavik::ResourcesConfig>();
    config->ResourcesDouble.push_back({"coin", "", 250.0});
    second->SetResourcesConfig(config);
    // The forced level shows up as the "level" resource, which reads 17 below although the config
    // lists only "coin".
    second->SetTestLevel(true, 17);
    bool reported = false;
    // The callback has already run when Init returns, since reported is checked with no frame in
    // between.
    second->Init(nullptr, [&](tavik::BaseService* s, bool ok) { reported = (s == second) && ok; });
    EXPECT_TRUE(reported);
    EXPECT_TRUE(second->IsComplete());
    EXPECT_EQ(second->GetSessions(), 2);  // read the file the first one wrote
    EXPECT_EQ(second->GetResourceValueInt("level", 0), 17);
    EXPECT_EQ(second->GetResourceValueInt("coin", 0), 250);
    EXPECT_EQ(tavik::InjectService::Get<tavik::ResourcesService>(), second);
}

TEST(LevelsProgressService, SavesWhenPausedAndWhenQuittingButNotWhenResumed) {
    RoundEnvironment env;
    EXPECT_EQ(tavik::InjectService::Get<tavik::LevelsProgressService>(), env.progress);
    const std::string file = env.InSaveFolder("LevelsProgressData.json");
    EXPECT_FALSE(std::filesystem::exists(file));
    int saves = 0;
    env.progress->OnSaveBegin().Add([&] { ++saves; });

    env.PauseFrame(false);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(std::filesystem::exists(file));

    env.progress->GetProgress(3, nullptr, false);  // an entry the file does not hold yet
    // Quotes and a line break must be escaped in JSON, so text that comes back unchanged proves
    // both the writing and the reading side.
    env.progress->SetProgress(3, "a \"b\"\nc", tavik::LevelProgressType::Started);
    // The baseline is taken after the two progress calls, so a save made by either of them does
    // not count toward the pause.
    int before = saves;
    env.PauseFrame(true);
    EXPECT_EQ(saves, before + 1);
    ASSERT_TRUE(std::filesystem::exists(file));

    // A separate store has nothing in memory, so what it returns can come only from the written
    // file.
    tavik::LevelsProgressStore reread;
    reread.Load();
    EXPECT_TRUE(reread.IsExistProgress(3, tavik::LevelProgressType::Started));
    EXPECT_EQ(reread.GetProgress(3, nullptr, false).CustomData(), "a \"b\"\nc");

    env.Quit();
    EXPECT_EQ(saves, before + 2);
}

// A save unit with a fixed file name and no data. The registry groups units by file name, so
// "settings" is the key looked up in its map.
class Unit : public tavik::ISaveUnit {
public:
    void AddOnChange(ChangeCallback, const void*) override {}
    void RemoveOnChange(const void*) override {}
    std::string GetFilename() const override { return "settings"; }
    std::string GetKey() const override { return "unit"; }
    nlohmann::ordered_json GetJsonData() const override { return {}; }
    void SetJsonData(const nlohmann::ordered_json&) override {}
};

TEST(SaveService, RegistersUnitsWithTheLiveServiceOnly) {
    Unit unit;
    {
        engine::LogCapture capture;
        tavik::SaveService::RegistrSaveUnit(&unit);  // no service yet
        EXPECT_TRUE(capture.Contains("SaveService.RegistrSaveUnit: no save service"));
    }
    RoundEnvironment env;
    auto* service = env.services->AddComponent<tavik::SaveService>();
    EXPECT_EQ(tavik::SaveService::Instance(), service);
    tavik::SaveService::RegistrSaveUnit(&unit);
    tavik::SaveService::RegistrSaveUnit(&unit);
    ASSERT_EQ(service->Registry().UnitsMap().count("settings"), 1u);
    // Two entries come from the two calls just above: the same unit is not merged into one, and
    // the call made before the service existed was not kept for later.
    EXPECT_EQ(service->Registry().UnitsMap().at("settings").size(), 2u);
    service->Save();  // empty hooks: nothing is written
    service->Load();
    EXPECT_FALSE(std::filesystem::exists(env.InSaveFolder("settings")));
    tavik::SaveService::UnregistrSaveUnit(&unit);
    // One unregister call takes out both entries of the unit. The emptiness of the map is tested
    // first because at() throws for a missing key.
    EXPECT_TRUE(service->Registry().UnitsMap().empty() ||
                service->Registry().UnitsMap().at("settings").empty());
}

}  // namespace
