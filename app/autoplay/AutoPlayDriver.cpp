#include "app/autoplay/AutoPlayDriver.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/FrameStats.h"
#include "app/autoplay/AutoPlay.h"
#include "core/scenes/SceneLoader.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GameLauncher.h"
#include "game/GameStateChecker.h"
#include "game/GameTypes.h"
#include "menus/MenusService.h"
#include "menus/type1/TutorialMenu.h"

namespace tavik::app {

namespace {
constexpr int kMainSceneIndex = 2;
}

AutoPlayDriver::AutoPlayDriver(const Settings& settings) : _level(settings.level) {
    mirrun::AutoPlay::Options options;
    options.rounds = static_cast<int>(settings.rounds);
    options.skill = settings.skill;
    if (settings.showMemory)
        options.print = [](const std::string& line) {
            const ResidentMemory rss = ReadResidentMemory();
            std::printf("%s rss=%.1f MiB\n", line.c_str(), double(rss.now) / 1048576.0);
            std::fflush(stdout);
        };
    options.startNextRound = [this](int played) { LaunchRound(played); };
    _bot = std::make_unique<mirrun::AutoPlay>(std::move(options));
}

AutoPlayDriver::~AutoPlayDriver() = default;

void AutoPlayDriver::LaunchRound(int roundsPlayed) {
    if (_level) {
        GameLauncher::PlayLevel(*_level, OrderAssetType::Levels, std::nullopt);
        return;
    }
    // Even rounds are endless, odd ones the player's current level, as the main menu starts them.
    int level = 1;
    if (auto* resources = InjectService::Get<ResourcesService>())
        level = std::max(1, resources->GetResourceValueInt("level", 1));
    GameLauncher::PlayLevel(level, roundsPlayed % 2 == 0 ? OrderAssetType::Infinity : OrderAssetType::Levels,
                            std::nullopt);
}

void AutoPlayDriver::BeforeStep(engine::FrameInput& input) {
    if (!_launched) {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        if (!active || active->BuildIndex() != kMainSceneIndex) return;
        // Wait for the scene change into the main menu to end, as a player's tap would.
        if (engine::SceneManager::GetSceneByName(SceneLoader::SCENE_LOADER_NAME)) return;
        _launched = true;
        LaunchRound(0);
        return;
    }
    // A round opens its tutorial page a moment after it starts (on the first round only); the
    // bot waits for that moment, and the page is closed as soon as it shows.
    const bool look = _steps++ % kLookEverySteps == 0;
    if (!_checker && look) {
        engine::Ref<GameStateChecker> checker = engine::GameObject::FindFirstObjectOfType<GameStateChecker>();
        if (checker) {
            _checker = checker;
            _checkerSeenAt = engine::Time::TimeSinceStart();
        }
    }
    if (_checker &&
        engine::Time::TimeSinceStart() - _checkerSeenAt < GameStateChecker::TutorialCheckDelay + 0.1f)
        return;
    if (look) _tutorial = engine::GameObject::FindFirstObjectOfType<menus::type1::TutorialMenu>();
    auto* tutorial = _tutorial.Get();
    if (tutorial && tutorial->GetGameObject()->ActiveInHierarchy()) {
        // Closed as Escape or its close button does, so the menu it returns to (the pause button)
        // comes back.
        if (tutorial->IsShow()) tutorial->ClickBackButton();
        return;  // until its hide animation has ended and it no longer takes the pointer
    }

    for (const engine::PointerInput& p : _bot->NextInput(input.screenSize)) input.pointers.push_back(p);
}

bool AutoPlayDriver::IsDone() const { return _bot->IsDone(); }

int AutoPlayDriver::FailedRounds() const { return _bot->FailedRounds(); }

}  // namespace tavik::app
