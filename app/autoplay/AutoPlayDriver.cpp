/*
 * Feeds one of two bots into the engine, frame by frame, until its rounds are played. The
 * constructor makes either the round bot, which adds pointer events, or the key bot, which asks
 * for keys by name; the later calls choose by whether _keyBot is set. With the round bot,
 * BeforeStep launches the first round itself and then holds input back while errands or the
 * tutorial page have the screen. Later rounds come through the startNextRound callback, which ends
 * in LaunchRound for both bots. BeforeStep must run once ahead of each engine step, since key
 * releases, waits and scene lookups are counted in its calls.
 */
#include "app/autoplay/AutoPlayDriver.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/FrameStats.h"
#include "app/autoplay/AutoPlay.h"
#include "app/autoplay/CoinErrands.h"
#include "app/autoplay/KeyAutoPlay.h"
#include "app/autoplay/SdlKeySender.h"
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

AutoPlayDriver::AutoPlayDriver(const Settings& settings)
    : _input(settings.input), _window(settings.window), _level(settings.level) {
    // Stays empty without showMemory; the key bot then puts its own default printer in its place.
    std::function<void(const std::string&)> print;
    if (settings.showMemory)
        print = [](const std::string& line) {
            // Read inside the printer, so each line shows the memory at the moment it is printed:
            // 43725619 bytes come out as 41.7 MiB.
            const ResidentMemory rss = ReadResidentMemory();
            std::printf("%s rss=%.1f MiB\n", line.c_str(), double(rss.now) / 1048576.0);
            std::fflush(stdout);
        };
    if (_input != AutoPlayInput::Pointer) {
        mirrun::KeyAutoPlay::Options options;
        options.rounds = static_cast<int>(settings.rounds);
        options.pad = _input == AutoPlayInput::Pad;
        options.print = print;
        // Capturing this is sound because the driver owns the bot and, holding unique_ptr members,
        // cannot be copied to another address.
        options.startNextRound = [this](int played) { LaunchRound(played); };
        _keyBot = std::make_unique<mirrun::KeyAutoPlay>(std::move(options));
        // Only a windowed run gets the virtual controller. Headless, _pad stays null and
        // KeysBeforeStep puts the pad's key names into the frame's input instead.
        if (_input == AutoPlayInput::Pad && _window) {
            _pad = std::make_unique<VirtualPad>();
            _pad->Plug();
        }
        return;
    }
    mirrun::AutoPlay::Options options;
    options.rounds = static_cast<int>(settings.rounds);
    options.skill = settings.skill;
    options.print = print;
    if (settings.coinErrands) _errands = std::make_unique<CoinErrands>();
    // The errands take many frames, so the round count is captured by value and LaunchRound runs
    // when they call back.
    options.startNextRound = [this](int played) {
        if (_errands)
            _errands->AfterRound([this, played] { LaunchRound(played); });
        else
            LaunchRound(played);
    };
    _bot = std::make_unique<mirrun::AutoPlay>(std::move(options));
}

// Defined here, where the classes the header only declares are complete, as unique_ptr needs in
// order to delete them.
AutoPlayDriver::~AutoPlayDriver() = default;

void AutoPlayDriver::LaunchRound(int roundsPlayed) {
    if (_level) {
        GameLauncher::PlayLevel(*_level, OrderAssetType::Levels, std::nullopt);
        return;
    }
    // Even rounds are endless, odd ones the player's current level, as the main menu starts them;
    // the key bot plays levels.
    int level = 1;
    // Without the service, or with a stored level below 1, the round is level 1.
    if (auto* resources = InjectService::Get<ResourcesService>())
        level = std::max(1, resources->GetResourceValueInt("level", 1));
    // BeforeStep passes 0 for the first round, so the round bot starts endless, plays the level
    // after one round, endless again after two, and so on.
    const bool endless = !_keyBot && roundsPlayed % 2 == 0;
    GameLauncher::PlayLevel(level, endless ? OrderAssetType::Infinity : OrderAssetType::Levels, std::nullopt);
}

// Moves at most one requested key per frame to the game. The key of the previous frame is released
// first, so its release comes ahead of a new press even when both are the same key.
void AutoPlayDriver::KeysBeforeStep(engine::FrameInput& input) {
    if (!_heldKey.empty()) {
        input.keys.push_back(engine::KeyInput{_heldKey, false});
        _heldKey.clear();
    }
    if (_pad) _pad->Release();
    // Ticked before Wanted is read, so a key the bot asks for now goes out in this same frame.
    _keyBot->Tick();
    const std::optional<mirrun::KeyAutoPlay::Request> wanted = _keyBot->Wanted();
    // The bot repeats its request until the key arrives. Comparing serials sends it once: request
    // 7 is skipped on the following frames, and 8 goes out even if it names the same key.
    if (!wanted || wanted->serial == _sentSerial) return;
    _sentSerial = wanted->serial;
    switch (_input) {
    case AutoPlayInput::Typist:
        std::printf("key %s\n", wanted->key.c_str());
        std::fflush(stdout);
        break;
    case AutoPlayInput::Pad:
        if (_pad) {
            _pad->Press(wanted->key);
            break;
        }
        [[fallthrough]];
    case AutoPlayInput::Keys:
        // A pad request that fell through fails this test on purpose and goes on to the frame's
        // key events, as headless keys do.
        if (_window && _input == AutoPlayInput::Keys) {
            SendKey(wanted->key);
            break;
        }
        input.keys.push_back(engine::KeyInput{wanted->key, true});
        _heldKey = wanted->key;
        break;
    case AutoPlayInput::Pointer: break;
    }
}

void AutoPlayDriver::BeforeStep(engine::FrameInput& input) {
    if (_keyBot) {
        KeysBeforeStep(input);
        return;
    }
    if (!_launched) {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        if (!active || active->BuildIndex() != kMainSceneIndex) return;
        // Wait for the scene change into the main menu to end, as a player's tap would.
        if (engine::SceneManager::GetSceneByName(SceneLoader::SCENE_LOADER_NAME)) return;
        // Set before the launch, so the first round is started once and later frames go on to the
        // code below.
        _launched = true;
        if (_errands)
            _errands->BeforeFirstRound([this] { LaunchRound(0); });
        else
            LaunchRound(0);
        return;
    }
    if (_errands && _errands->Step()) return;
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
    // Until this time has passed the page may still be about to open, and a drag begun now would
    // be cut off by it.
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

    // Comes before NextInput, so a hint is used before the bot can begin its next drag in this
    // frame.
    if (_errands && look && _bot->IsBetweenDrops()) _errands->BetweenDrops();
    for (const engine::PointerInput& p : _bot->NextInput(input.screenSize)) input.pointers.push_back(p);
}

bool AutoPlayDriver::IsDone() const { return _keyBot ? _keyBot->IsDone() : _bot->IsDone(); }

int AutoPlayDriver::FailedRounds() const { return _keyBot ? _keyBot->FailedRounds() : _bot->FailedRounds(); }

}  // namespace tavik::app
