// The whole game started in-process on a device with a German locale: the main menu comes up in
// German without the player choosing anything, and one language change through the service turns
// every text on screen into the new language at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/dump/StateDump.h"
#include "app/scenes/GameScenes.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/TextLocalization.h"
#include "core/scenes/SceneLoader.h"
#include "core/services/InjectService.h"
#include "engine/EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "menus/MenusService.h"
#include "support/TestDataFolder.h"

namespace {

using tavik::LocalizationService;
using tavik::SystemLanguage;

class LocalizedStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::UseFreshDataFolder("mirrun-locstart-");
        engine::Application::SetSystemLanguage("German");
        engine.SetRenderBackend(&backend);
        tavik::app::RegisterGameScenes(engine);
        engine.LoadFirstScene(0);
    }
    void TearDown() override {
        engine.Shutdown();
        tavik::InjectService::Clear();
        engine::Preferences::Reset();
        engine::Application::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(input, 1.f / 60.f);
    }
    bool RunToMainMenu() {
        for (int i = 0; i < 900; ++i) {
            Frames(1);
            engine::Scene* active = engine::SceneManager::GetActiveScene();
            auto* menus = tavik::menus::MenusService::Instance();
            if (active && active->BuildIndex() == 2 && !tavik::SceneLoader::IsChanging() && menus &&
                menus->GetInstance("MainMenu", false))
                return true;
        }
        return false;
    }
    // The texts of the localized labels that are on screen, by object name.
    std::vector<std::pair<std::string, std::string>> VisibleTexts() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto* loc : engine::GameObject::FindObjectsOfType<tavik::TextLocalization>())
            if (engine::Text* t = loc->GetText()) out.emplace_back(loc->GetName(), t->GetText());
        return out;
    }

    std::string folder;
    enginetest::FakeBackend backend;
    engine::Engine engine;
    engine::FrameInput input;
};

TEST_F(LocalizedStartTest, AGermanDeviceShowsGermanAndOneChangeTurnsEveryTextAtOnce) {
    ASSERT_TRUE(RunToMainMenu());
    auto* service = tavik::InjectService::Get<LocalizationService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->CurrentLanguage(), SystemLanguage::German);
    EXPECT_FALSE(service->IsUserSetLanguage());

    const auto german = VisibleTexts();
    ASSERT_GE(german.size(), 3u);
    auto textOf = [](const auto& texts, const std::string& name) {
        for (const auto& [n, t] : texts)
            if (n == name) return t;
        return std::string("<none>");
    };
    EXPECT_EQ(textOf(german, "Subtitle"), "Sechseck-Blockpuzzle");
    EXPECT_EQ(textOf(german, "Value"), "Rekord 0");

    service->ChangeLanguage(SystemLanguage::Russian);
    const auto russian = VisibleTexts();  // no frame in between
    ASSERT_EQ(russian.size(), german.size());
    for (size_t i = 0; i < russian.size(); ++i) {
        SCOPED_TRACE(russian[i].first);
        EXPECT_NE(russian[i].second, german[i].second);
        EXPECT_NE(russian[i].second.find_first_of("\xD0\xD1"), std::string::npos)
            << russian[i].second;  // Cyrillic
    }
    EXPECT_EQ(textOf(russian, "Value"), "Рекорд 0");
    EXPECT_EQ(engine::Preferences::GetString("CurrentLanguage"), "Russian");

    // The dump shows what the player reads and the language.
    const nlohmann::json dump = nlohmann::json::parse(tavik::app::StateDump::Build());
    EXPECT_EQ(dump["localization"],
              (nlohmann::json{{"current", "Russian"}, {"id", "ru"}, {"userSet", true}}));
    std::vector<std::string> dumped;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.contains("text")) dumped.push_back(node["text"].get<std::string>());
        if (node.contains("children"))
            for (const auto& child : node["children"]) walk(child);
    };
    for (const auto& root : dump["objects"]) walk(root);
    EXPECT_NE(std::find(dumped.begin(), dumped.end(), "Рекорд 0"), dumped.end());
    EXPECT_NE(std::find(dumped.begin(), dumped.end(), "Уровень 1"), dumped.end());

    // The checker's one-second wait has passed: the language was chosen by then (the change above
    // counts as the player's), so the language menu is not offered.
    Frames(90);
    tavik::menus::BaseMenu* languageMenu =
        tavik::menus::MenusService::Instance()->GetInstance("LanguageMenu", false);
    EXPECT_TRUE(languageMenu == nullptr || !languageMenu->IsShow());
}

}  // namespace
