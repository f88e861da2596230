#pragma once
// Fixture of the round launch and end tests: a live engine (fake render backend, pointer helpers),
// a fresh temporary save folder, and the services a round scene expects, kept across scene
// changes: Updater, CoRunner, ResourcesService, LevelsProgressService, AppService (carrying a game
// configuration with a three-step tutorial) and AdsService with the network wrapper over the
// simulated ad network (no latency; rewarded countdown 2 s; interstitials allowed at once).
//
// It also offers a hand-built round scene around a scripted round (TestGame / TestGameView), so
// the end of a round can be raised at a chosen moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdsService.h"
#include "ads/NetworkAdWrapper.h"
#include "ads/NetworkAdsConfig.h"
#include "core/CoreEngineFixture.h"
#include "core/scenes/SceneParams.h"
#include "core/services/AppService.h"
#include "core/services/CoRunner.h"
#include "core/services/InjectService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "core/services/Updater.h"
#include "engine/ads/AdSimulator.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameParams.h"
#include "game/GameStateChecker.h"
#include "game/GameView.h"
#include "menus/FlyResource.h"
#include "menus/MenusService.h"
#include "menus/type1/CoinBarMenu.h"
#include "menus/type1/Type1Templates.h"
#include "support/TestDataFolder.h"

namespace gametest {

// A round whose end the test raises.
class TestGame final : public tavik::Game {
public:
    TestGame() { InitHints(); }
    void End(tavik::GameStateType state, tavik::GameEndReasonType reason) { EndGame(state, reason); }
    void RewardCompleteOnLose() override {
        ++continuations;
        Game::RewardCompleteOnLose();
    }
    int continuations = 0;

protected:
    void InitHints() override { _hints = std::make_unique<std::vector<std::shared_ptr<tavik::Hint>>>(); }
};

class TestGameView final : public tavik::GameView {
public:
    TestGame* Round() const { return static_cast<TestGame*>(GetGame()); }
    tavik::GameParams receivedParams;

protected:
    void InitWithLevelNumber(const tavik::GameParams& params) override {
        receivedParams = params;
        SetGame(std::make_shared<TestGame>());
    }
};

class GameFlowTest : public coretest::CoreEngineTest {
protected:
    GameFlowTest() {
        _root = testsupport::UseFreshDataFolder("mirrun-gameflow-");
        engine::AdSimulator::Reset();
        engine::AdSimulator::SetLatency(0.f);
        engine::AdSimulator::Settings().rewardedSeconds = 2.f;
        engine::AdSimulator::Settings().interstitialCloseSeconds = 0.5f;
        tavik::menus::type1::RegisterType1Templates();

        services = engine::GameObject::Create("Services");
        engine::GameObject::DontDestroyOnLoad(services);
        updater = services->AddComponent<tavik::Updater>();
        services->AddComponent<tavik::CoRunner>();
        resources = services->AddComponent<tavik::ResourcesService>();
        progress = services->AddComponent<tavik::LevelsProgressService>();
        resources->Init(nullptr, {});
        progress->Init(nullptr, {});

        config = std::make_shared<tavik::GameConfig>();
        auto tutorial = std::make_shared<tavik::TutorialConfig>();
        for (int i = 1; i <= 3; ++i)
            tutorial->Steps.push_back(
                {"pictures/tutorial_" + std::to_string(i) + ".png", "tutorial_step_" + std::to_string(i)});
        config->CustomConfigs.push_back(tutorial);
        app = services->AddComponent<tavik::AppService>();
        app->SetGameConfig(config);
        tavik::InjectService::Bind<tavik::AppService>(app);

        engine::GameObject* adsGo = engine::GameObject::Create("AdsService", services);
        ads = adsGo->AddComponent<tavik::AdsService>();
        wrapper =
            engine::GameObject::Create("NetworkAdWrapper", adsGo)->AddComponent<tavik::NetworkAdWrapper>();
        tavik::NetworkAdsConfig adsConfig;
        adsConfig._android = tavik::NetworkIdsConfig{"app", "banner", "interstitial", "rewarded"};
        adsConfig.StartDelaySeconds = 0;
        adsConfig.DelayBetweenAdsSeconds = 0;
        adsConfig.IsTest = true;
        wrapper->SetConfig(std::make_shared<const tavik::NetworkAdsConfig>(adsConfig));
        ads->SetWrappers({wrapper});
        ads->Init(nullptr, nullptr);
        Frames(2);  // the first advertisements load
    }

    ~GameFlowTest() override {
        engine.Shutdown();
        tavik::InjectService::Clear();
        engine::AdSimulator::Reset();
        engine::Preferences::Reset();
        engine::Application::Reset();
        engine::Time::SetTimeScale(1.f);
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    // The round scene by hand around a TestGameView (real menu templates, the checker), with the
    // round built from level 4 of the Levels order (or of `order`). `gamePlays` is the stored count
    // before.
    void BuildTestRound(int gamePlays, bool tryInterstitial = true,
                        tavik::OrderAssetType order = tavik::OrderAssetType::Levels) {
        resources->SetResource("gamePlays", static_cast<double>(gamePlays));
        engine::GameObject* canvas = engine::GameObject::Create("RoundCanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* viewGo = engine::GameObject::Create("GameView", canvas);
        viewGo->GetTransform()->StretchToParent();
        sceneParams = viewGo->AddComponent<tavik::SceneParams>();
        group = viewGo->AddComponent<engine::CanvasGroup>();
        view = viewGo->AddComponent<TestGameView>();
        view->SetGameMenu(*engine::PrefabRegistry::Find("GameMenu"));

        engine::GameObject* menusGo = engine::GameObject::Create("Menus", canvas);
        menusGo->GetTransform()->StretchToParent();
        menus = menusGo->AddComponent<tavik::menus::MenusService>();
        tavik::menus::MenusData data;
        data._menusTemplates =
            tavik::menus::MenusData::FromRegistry({"GameMenu", "PauseMenu", "WinMenu", "LoseMenu",
                                                   "TutorialMenu", "TextMessageMenu", "RewardResourceMenu"});
        data._startMenu = data._menusTemplates.front();
        data._linkMenusTemplates.push_back(tavik::menus::type1::CoinBarMenuTemplate());
        menus->SetMenusData(std::move(data));
        menus->SetMenusParent(menusGo->GetTransform());
        engine::GameObject* linkGo = engine::GameObject::Create("LinkMenus", canvas);
        linkGo->GetTransform()->StretchToParent();
        menus->SetLinkMenusParent(linkGo->GetTransform());
        fly = tavik::menus::type1::AddFlyResourceLayer(canvas);  // the win menu's coins fly to its bar

        checker = engine::GameObject::Create("GameStateChecker")->AddComponent<tavik::GameStateChecker>();
        checker->_tryShowIntersitial = tryInterstitial;
        Frame();  // starts: the in-round menu, the checker
        sceneParams->SetData(tavik::SceneData{{"gameParams", tavik::GameParams(4, order, std::nullopt)}});
    }

    TestGame* Round() const { return view->Round(); }

    template <typename T>
    T* Menu() const {
        return static_cast<T*>(menus->GetInstance(tavik::menus::MenuTypeName<T>()));
    }
    bool IsShown(std::string_view type) const {
        tavik::menus::BaseMenu* m = menus->GetInstance(type);
        return m && m->IsShow();
    }

    engine::LogCapture logs;
    tavik::menus::FlyResource* fly = nullptr;
    engine::GameObject* services = nullptr;
    tavik::Updater* updater = nullptr;
    tavik::ResourcesService* resources = nullptr;
    tavik::LevelsProgressService* progress = nullptr;
    tavik::AppService* app = nullptr;
    tavik::AdsService* ads = nullptr;
    tavik::NetworkAdWrapper* wrapper = nullptr;
    std::shared_ptr<tavik::GameConfig> config;

    tavik::SceneParams* sceneParams = nullptr;
    engine::CanvasGroup* group = nullptr;
    TestGameView* view = nullptr;
    tavik::menus::MenusService* menus = nullptr;
    tavik::GameStateChecker* checker = nullptr;

private:
    std::string _root;
};

}  // namespace gametest
