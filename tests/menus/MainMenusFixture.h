#pragma once
// Fixture of the main scene's menus: the services of the game-flow fixture (resources, progress,
// app service with a game configuration, advertisements over the simulated network with a 2 s
// rewarded countdown) plus sound and localization services, and a canvas whose menu service holds
// the real menu templates of the main scene. Presses go through pointer events at the centre of
// the pressed object (the canvas is 1080 x 1920 units on a 540 x 960 window).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/scenes/LoaderScene.h"
#include "core/localization/LocalizationService.h"
#include "core/scenes/SceneLoader.h"
#include "core/sound/SoundsAndVibroService.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameFlowFixture.h"
#include "menus/type1/AdNotices.h"
#include "menus/type1/PrizeWheel.h"

namespace menustest {

class MainMenusTest : public gametest::GameFlowTest {
protected:
    MainMenusTest() {
        tavik::menus::type1::SpinController::ResetInstance();
        tavik::menus::type1::SpinController::SetClock({});
        // Scene changes start for real (the targets are empty).
        engine.RegisterScene(1, tavik::SceneLoader::SCENE_LOADER_NAME, tavik::BuildLoaderScene);
        engine.RegisterScene(2, "Main", [](engine::Scene&) {});
        engine.RegisterScene(3, "Round", [](engine::Scene&) {});
        sounds = tavik::CreateSoundsAndVibroService(services);
        sounds->Init(nullptr, nullptr);
        engine::Application::SetSystemLanguage("English");
        localization =
            tavik::AddLocalizationService(*engine::GameObject::Create("LocalizationService", services));
        localization->Init(nullptr, nullptr);

        // Six sectors of coins and three difficulties.
        auto prizes = std::make_shared<tavik::ResourcesPrizesConfig>();
        for (double v : {10.0, 20.0, 30.0, 40.0, 50.0, 60.0})
            prizes->Prizes.push_back(tavik::ResourcePrizeConfig{{tavik::ResourceData{"coin", v}}});
        config->CustomConfigs.push_back(prizes);
        auto difficults = std::make_shared<tavik::DifficultsConfig>();
        difficults->Difficults = {{1, "difficulty_easy"}, {2, "difficulty_normal"}, {3, "difficulty_hard"}};
        config->CustomConfigs.push_back(difficults);
    }
    ~MainMenusTest() override {
        tavik::menus::type1::SpinController::ResetInstance();
        tavik::menus::type1::SpinController::SetClock({});
    }

    // The main scene's menus by hand (the start menu shown at the next frame); with the round's
    // menus too when asked.
    void BuildMainMenus(bool withRoundMenus = false) {
        engine::GameObject* canvas = engine::GameObject::Create("MainCanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* menusGo = engine::GameObject::Create("Menus", canvas);
        menusGo->GetTransform()->StretchToParent();
        engine::GameObject* linksGo = engine::GameObject::Create("LinkMenus", canvas);
        linksGo->GetTransform()->StretchToParent();
        menus = menusGo->AddComponent<tavik::menus::MenusService>();
        menusGo->AddComponent<tavik::menus::type1::RewardedAdNotice>();  // as the scenes have
        tavik::menus::MenusData data;
        data._menusTemplates = tavik::menus::MenusData::FromRegistry(
            {"MainMenu", "TextMessageMenu", "SettingsMenu", "SpinMenu", "SelectDifficultMenu",
             "MoreGamesMenu", "LanguageMenu", "RewardResourceMenu", "DisplayMenu", "QuitMenu",
             "StatisticsMenu"});
        if (withRoundMenus)
            for (const auto& p :
                 tavik::menus::MenusData::FromRegistry({"GameMenu", "PauseMenu", "TutorialMenu"}))
                data._menusTemplates.push_back(p);
        data._linkMenusTemplates = tavik::menus::MenusData::FromRegistry({"CoinBarMenu"});
        data._startMenu = data._menusTemplates.front();
        menus->SetMenusData(std::move(data));
        menus->SetMenusParent(menusGo->GetTransform());
        menus->SetLinkMenusParent(linksGo->GetTransform());
        fly = tavik::menus::type1::AddFlyResourceLayer(canvas);
        Frame();
        Run(0.4f);
    }

    // Shows a menu and lets its animation end.
    void Open(std::string_view name) {
        tavik::menus::MenusService::Show(name);
        Run(0.4f);
    }

    engine::GameObject* At(std::string_view menu, const char* path) const {
        tavik::menus::BaseMenu* m = menus->GetInstance(menu);
        return m ? m->GetGameObject()->FindByPath(path) : nullptr;
    }

    // A press and release at the centre of the object (two frames).
    void Tap(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        engine::Rect r = go->GetTransform()->WorldBounds();
        engine::Vec2 p{(r.x + r.w * 0.5f) * 0.5f, (r.y + r.h * 0.5f) * 0.5f};
        Down(0, p);
        Frame();
        Up(0, p);
        Frame();
    }
    void Tap(std::string_view menu, const char* path) { Tap(At(menu, path)); }
    // The message menu's text when it is on screen ("" otherwise).
    std::string Message() const {
        tavik::menus::BaseMenu* m = menus->GetInstance("TextMessageMenu");
        if (!m || !m->IsShow()) return "";
        return m->GetGameObject()->FindByPath("Panel/Text")->GetComponent<engine::Text>()->GetText();
    }

    // Uses up the loaded rewarded advertisement and keeps the next one from loading.
    void NoRewardedAdvertisement() {
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        if (ads->IsRewardAvailable()) {
            ads->ShowReward(nullptr, nullptr);
            engine::AdSimulator::PressClose();
            Frame();
        }
        ASSERT_FALSE(ads->IsRewardAvailable());
    }
    // Lets the shown rewarded advertisement run to its end (reward earned) and closes it.
    void WatchRewardedAdvertisement() {
        ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
        Run(2.2f);
        engine::AdSimulator::PressClose();
        Frame();
    }

    tavik::SoundsAndVibroService* sounds = nullptr;
    tavik::LocalizationService* localization = nullptr;
};

}  // namespace menustest
