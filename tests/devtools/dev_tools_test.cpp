// Developer tools: the overlay's texts and smoothing, one overlay per process, the level buttons
// and the free screenshot place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/localization/LocalizationService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "devtools/DebugTools.h"
#include "devtools/FPSManager.h"
#include "devtools/ServiceScreenshots.h"
#include "devtools/UnopenedSavesNotice.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/RoundEnvironment.h"

namespace {

using roundtest::RoundEnvironment;
using tavik::FPSManager;

// Exercises the developer helpers through what they return or change: overlay strings, the
// smoothed frame time, the level resource, screenshot paths and the on-screen notice about save
// files. The text formatters are static and need no set-up; the other tests build a
// RoundEnvironment first, and step frames where components have to run. Some state outlives a
// test's own objects, namely the data path and the preferences, so the tests that change it
// restore or reset it before they end.
TEST(FPSManagerTest, TextsReadAsTheOverlayShowsThem) {
    EXPECT_EQ(FPSManager::FrameText(1.f / 60.f), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSManager::FrameText(0.05f), "50.0 ms (20 fps)");
    EXPECT_EQ(FPSManager::FrameText(0.f), "0.0 ms (0 fps)") << "no division by zero before the first frame";
    EXPECT_EQ(FPSManager::MemoryText(12 * 1048576LL, 20 * 1048576LL, 1048576), "12 / 20 MB");
    // 3000 bytes divided by the fallback of 1048576 is about 0.003, which is shown as 0.
    EXPECT_EQ(FPSManager::MemoryText(3000, 3000, 0), "0 / 0 MB") << "a zero divisor falls back to megabytes";
}

TEST(FPSManagerTest, OneOverlayPerProcessSmoothedTowardsTheFrameTimeAndMirroredByTextFPS) {
    RoundEnvironment env;
    auto* fps = engine::GameObject::Create("FPSManager")->AddComponent<FPSManager>();
    ASSERT_EQ(FPSManager::Instance(), fps);
    engine::GameObject* second = engine::GameObject::Create("Second");
    second->AddComponent<FPSManager>();
    // The Ref can be tested after the object is gone, which a raw pointer would not allow.
    engine::Ref<engine::GameObject> secondRef(second);
    env.Frame();
    EXPECT_EQ(FPSManager::Instance(), fps);
    EXPECT_FALSE(secondRef) << "the second overlay removes itself";

    // Starts the average from a known zero, dropping whatever the frame above has already fed into
    // it.
    fps->deltaTime = 0.f;
    fps->AddFrame(0.1f);
    // Each call moves the average a tenth of the way to the new frame time: 0 + (0.1 - 0) * 0.1 =
    // 0.01, then 0.01 + (0.1 - 0.01) * 0.1 = 0.019.
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.01f);
    fps->AddFrame(0.1f);
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.019f);

    engine::GameObject* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::Text>();
    label->AddComponent<tavik::TextFPS>();
    env.Frame();
    EXPECT_EQ(text->GetText(), fps->FPSText);
    // The equality above would also hold for two blank texts, so this makes sure that a real
    // reading was copied.
    EXPECT_NE(text->GetText().find(" ms ("), std::string::npos);
}

TEST(DebugToolsTest, LevelButtonsChangeTheLevelButNeverBelowTheFirst) {
    RoundEnvironment env;
    env.resources->SetResource("level", 3.0);
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* down = go->AddComponent<tavik::ButtonChangeLevel>();
    down->SetValue(-5);
    env.Frame();
    down->OnClick();
    // 3 - 5 would be -2, so the level stops at 1. The limited value is what gets stored: the next
    // click, with +4, gives 5 and not 2.
    EXPECT_EQ(env.resources->GetResourceValueInt("level", 0), 1);
    down->SetValue(4);
    down->OnClick();
    EXPECT_EQ(env.resources->GetResourceValueInt("level", 0), 5);
}

TEST(DebugToolsTest, ScreenshotsGoToTheFirstFreePlaceBySizeAndLanguage) {
    RoundEnvironment env;
    const std::string root = env.DataFolder() + "/shots";
    engine::Application::SetPersistentDataPath(root);
    engine::Application::SetScreenSize({540, 960});
    // Asked before the folder exists: the search has to cope with a missing folder and still offer
    // the first number.
    const std::string first = tavik::ServiceScreenshots::GetFreePath();
    const std::string folder =
        root + "/1_Data/Screenshots/" + engine::Application::SystemLanguage() + "/540_960/";
    EXPECT_EQ(first, folder + "101.png");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "101.png") << "x";
    std::ofstream(folder + "103.png") << "x";
    // With 101 and 103 taken the answer is 102, so the search fills the lowest gap instead of
    // counting on from the highest file.
    EXPECT_EQ(tavik::ServiceScreenshots::GetFreePath(), folder + "102.png");
    // Takes up the whole range 101 to 199. Each temporary stream closes at the end of its
    // statement, so the files exist before the next search.
    for (int i = 101; i <= 199; ++i) std::ofstream(folder + std::to_string(i) + ".png") << "x";
    EXPECT_EQ(tavik::ServiceScreenshots::GetFreePath(), "") << "every place taken";
    // The data path is a process-wide setting, so it is pointed back at the environment's folder
    // for whatever runs next.
    engine::Application::SetPersistentDataPath(env.DataFolder());
}

TEST(DebugToolsTest, ScreenshotsOfAChosenLanguageGoToThatLanguagesFolder) {
    RoundEnvironment env;
    const std::string root = env.DataFolder() + "/shots";
    engine::Application::SetPersistentDataPath(root);
    engine::Application::SetScreenSize({540, 960});
    // A device language that matches neither entry of the config, which forces the choice to fall
    // back on DefaultLanguageId.
    engine::Application::SetSystemLanguage("Unknown");
    auto config = std::make_shared<tavik::LocalizationsConfig>();
    config->DefaultLanguageId = tavik::SystemLanguage::English;
    for (tavik::SystemLanguage id : {tavik::SystemLanguage::English, tavik::SystemLanguage::German}) {
        auto data = std::make_shared<tavik::LocalizationData>();
        data->Id = id;
        data->Name = std::string(tavik::SystemLanguageName(id));
        data->Texts = {{"strPlay", "play"}};
        config->Add(data);
    }
    auto* service =
        engine::GameObject::Create("LocalizationService")->AddComponent<tavik::LocalizationService>();
    service->SetConfig(config);
    service->Init(nullptr, nullptr);
    const std::string base = root + "/1_Data/Screenshots/";
    EXPECT_EQ(tavik::ServiceScreenshots::GetFreePath(), base + "English/540_960/101.png")
        << "an unknown device language starts the game in the default language, and so do the pictures";
    // The device language is still unknown here, so the folder can change only because the path
    // follows the service's current language.
    service->ChangeLanguage(tavik::SystemLanguage::German);
    EXPECT_EQ(tavik::ServiceScreenshots::GetFreePath(), base + "German/540_960/101.png");
    engine::Application::SetPersistentDataPath(env.DataFolder());
}

// A save file that is there but cannot be opened (a folder in its place stands for another user's
// file here: the tests run as root, who may open any file) is named on screen in a debug run.
TEST(DebugToolsTest, UnopenedSaveFilesAreNamedOnScreenAndTheNoticeStaysHiddenOtherwise) {
    RoundEnvironment env;
    // Installed twice on purpose: a repeated call must not upset the notice checked below.
    tavik::InstallDeveloperTools(*env.services);
    tavik::InstallDeveloperTools(*env.services);
    auto* notice = engine::GameObject::FindFirstObjectOfType<tavik::UnopenedSavesNotice>(true);
    ASSERT_NE(notice, nullptr);
    engine::GameObject* band = notice->GetComponentInChildren<engine::Image>(true)->GetGameObject();
    env.Frame();
    EXPECT_EQ(notice->Shown(), "");
    EXPECT_FALSE(band->ActiveSelf()) << "every save could be opened: nothing to say";

    // The store is asked for its own path, and this happens before the file there is replaced by a
    // folder.
    const std::string prefsPath = engine::Preferences::Store().FilePath();
    for (const std::string& path :
         {env.InSaveFolder("ResourcesSave.dat"), env.InSaveFolder("LevelsProgressData.json"), prefsPath}) {
        // The file has to go first, because create_directories cannot make a folder where a
        // regular file stands.
        std::filesystem::remove(path);
        std::filesystem::create_directories(path);
    }
    (void)env.resources->Store().Load();
    (void)env.progress->Store().Load();
    // Drops the preferences already in memory, so that the next use has to open the path that is
    // now a folder.
    engine::Preferences::Reset();
    env.Frame(1.f);  // the list is read twice a second
    env.Frame(1.f);
    // The three names appear without their folders and in one line, so a single notice covers all
    // the failures.
    EXPECT_EQ(notice->Shown(),
              "Cannot open ResourcesSave.dat, LevelsProgressData.json, prefs.json: not written this session");
    EXPECT_TRUE(band->ActiveSelf());
    // A failed open must not delete or replace what it found, since that could destroy data the
    // game merely could not read.
    EXPECT_TRUE(std::filesystem::is_directory(env.InSaveFolder("ResourcesSave.dat"))) << "left as it was";
    // Leaves no preferences state behind from the failed open for the next test.
    engine::Preferences::Reset();
}

}  // namespace
