/*
 * Walks the menus between rounds as a state machine on game time, and uses coin hints while a
 * round is played. AfterRound and BeforeFirstRound store the launch callback and set the entry
 * stage; Step, called each frame, moves from there to the main menu, perhaps through a wheel spin,
 * and ends in Launch. Step returns true while the errands hold the screen, and BetweenDrops acts
 * only in the Idle stage, so the two do not overlap. Waiting stages have a time limit, so a menu
 * that does not show delays the next round instead of blocking it.
 */
#include "app/autoplay/CoinErrands.h"

#include <cstdio>
#include <string>

#include "ads/AdsService.h"
#include "core/persistence/ResourcesStore.h"
#include "core/scenes/SceneLoader.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/HintButtons.h"
#include "menus/BaseMenu.h"
#include "menus/MenusService.h"
#include "menus/type1/EndMenus.h"
#include "menus/type1/PrizeWheel.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/views/MirrunRoundDisplay.h"

namespace tavik::app {

namespace {

constexpr int kMainSceneIndex = 2;
constexpr float kEndMenuSeconds = 5.f;  // the win or lose menu shows within this after the round
constexpr float kStageSeconds = 20.f;   // any errand gives up after this and the next round starts
constexpr float kPrizeSeconds = 2.f;    // the reward pop-up of a spin is seen before the next round
constexpr float kMenuSeconds = 0.5f;    // a menu's show animation

void Print(const std::string& line) {
    std::printf("autoplay ledger: %s\n", line.c_str());
    std::fflush(stdout);
}

std::string Amount(double v) { return engine::Format("{0}", v); }

}  // namespace

// Step calls this every frame because the resources service may not be there at first; once
// connected it returns at once. The handler captures nothing, so it does not depend on this
// object.
void CoinErrands::Subscribe() {
    if (_onSaved.IsConnected()) return;
    ResourcesService* resources = InjectService::Get<ResourcesService>();
    if (!resources) return;
    _onSaved = resources->Store().OnSaved.Connect([](const UserData& saved) {
        std::string line = "saved";
        for (const ResourceData& r : saved.Resources) line += " " + r.Id + "=" + Amount(r.Value);
        Print(line);
    });
}

// Every stage change goes through here, which restarts the clock: the limits in Step count from
// the start of the stage, not of the whole errand.
void CoinErrands::Go(Stage stage) {
    _stage = stage;
    _stageSince = engine::Time::TimeSinceStart();
}

void CoinErrands::Launch() {
    // Idle is set before the callback runs, so a new errand begun from inside the callback would
    // keep its stage.
    Go(Stage::Idle);
    if (_launch) _launch();
}

void CoinErrands::AfterRound(LaunchNext launch) {
    _launch = std::move(launch);
    Go(Stage::EndMenu);
}

void CoinErrands::BeforeFirstRound(LaunchNext launch) {
    _launch = std::move(launch);
    Go(Stage::ToMainMenu);
}

// Needs the main scene active, the loading scene gone and the menu itself showing. The scene alone
// can be active while the change into it is still running.
bool CoinErrands::InMainMenu() const {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->BuildIndex() != kMainSceneIndex) return false;
    if (engine::SceneManager::GetSceneByName(SceneLoader::SCENE_LOADER_NAME)) return false;
    auto* menus = menus::MenusService::Instance();
    menus::BaseMenu* main = menus ? menus->GetInstance("MainMenu") : nullptr;
    return main && main->IsShow();
}

// Opens the wheel only when a spin can really be made: one must be left, and it must be free or
// have a rewarded advertisement ready. Otherwise nothing is shown and Step launches the round
// straight away.
bool CoinErrands::OpenWheel() {
    menus::type1::SpinController& spins = menus::type1::SpinController::Instance();
    auto* ads = InjectService::Get<AdsService>();
    if (spins.CountAvailableSpins() <= 0) return false;
    if (!spins.IsFreeSpin() && !(ads && ads->IsRewardAvailable())) return false;
    menus::MenusService::Show("SpinMenu");
    return true;
}

// Returns false without pressing when the menu, its button or its wheel cannot be found; Step then
// gives up the spin and launches the round.
bool CoinErrands::PressSpin() {
    auto* menus = menus::MenusService::Instance();
    menus::BaseMenu* menu = menus ? menus->GetInstance("SpinMenu") : nullptr;
    if (!menu || !menu->IsShow()) return false;
    engine::GameObject* button = menu->GetGameObject()->FindByPath("Panel/SpinButton");
    auto* spinButton = button ? button->GetComponent<menus::type1::ButtonSpin>() : nullptr;
    auto* wheel = menu->GetGameObject()->GetComponentInChildren<menus::type1::Spin>(true);
    if (!spinButton || !wheel) return false;
    _spin = wheel;
    // Both marks are cleared before the click. Values left from an earlier visit would make the
    // Wheel stage take the old spin's end for this one's.
    _spinSeen = false;
    _spinEndedAt = -1.f;
    // The free spin turns at once; another one after the advertisement, which runs to its end.
    spinButton->OnClick();
    return true;
}

bool CoinErrands::Step() {
    Subscribe();
    const float now = engine::Time::TimeSinceStart();
    // Used by the stages that wait for something outside this class, the main menu and the wheel;
    // the other stages have shorter limits or decide at once.
    const bool late = now - _stageSince > kStageSeconds;
    switch (_stage) {
    case Stage::Idle: return false;
    case Stage::EndMenu: {
        auto* win = engine::GameObject::FindFirstObjectOfType<menus::type1::WinMenu>();
        if (win && win->IsShow()) {
            win->OnClickClaim();  // its coins, then the main scene
            // The change of stage also keeps the claim from being pressed again on the next frame.
            Go(Stage::ToMainMenu);
        } else if (now - _stageSince > kEndMenuSeconds) {
            // A lost round (or a win menu that never came): home, as the lose menu's button goes.
            SceneLoader::LoadScene(kMainSceneIndex);
            Go(Stage::ToMainMenu);
        }
        return true;
    }
    case Stage::ToMainMenu:
        if (InMainMenu())
            Go(Stage::MainMenu);
        else if (late)
            Launch();
        return true;
    case Stage::MainMenu:
        if (OpenWheel())
            Go(Stage::WheelOpen);
        else
            Launch();
        return true;
    case Stage::WheelOpen:
        // Once the menu has started (its button binds its services then) and shows.
        if (now - _stageSince > kMenuSeconds) {
            if (PressSpin())
                Go(Stage::Wheel);
            else
                Launch();
        }
        return true;
    case Stage::Wheel: {
        menus::type1::Spin* wheel = _spin.Get();
        // The wheel may stand still for a while after the click, during an advertisement. Only a
        // wheel once seen turning can count as finished when it is found at rest.
        if (wheel && wheel->IsRun()) _spinSeen = true;
        // The test for a negative time records the first frame at rest; without it the end would
        // move along with now and the pause would never run out.
        if (_spinSeen && wheel && !wheel->IsRun() && _spinEndedAt < 0.f) _spinEndedAt = now;
        // Ends when the prize has been seen, when the wheel is gone, or when the stage is late. A
        // spin that ends at 100.0 launches the round on the first frame past 102.0.
        if ((_spinEndedAt >= 0.f && now - _spinEndedAt > kPrizeSeconds) || !wheel || late) {
            menus::MenusService::Show("MainMenu");
            Launch();
        }
        return true;
    }
    }
    return false;
}

// Uses at most one hint per call. It does nothing while an errand is running, when no round is
// found, or when the round is not in play.
void CoinErrands::BetweenDrops() {
    if (_stage != Stage::Idle) return;
    auto* display = engine::GameObject::FindFirstObjectOfType<mirrun::MirrunRoundDisplay>();
    std::shared_ptr<mirrun::MirrunGame> game = display ? display->GetGame() : nullptr;
    ResourcesService* resources = InjectService::Get<ResourcesService>();
    if (!game || !resources || game->GameState != GameStateType::Play) return;
    const mirrun::BoardCell* occupied = nullptr;
    int filled = 0;
    for (const auto& cell : game->GetBoard().Cells())
        if (!cell->IsFree()) {
            ++filled;
            // Each occupied cell replaces the one before, so the hint is aimed at the last
            // occupied cell in the board's order.
            occupied = cell.get();
        }
    // Also makes sure that occupied is set before it is used below: with three filled cells the
    // call ends here.
    if (filled < 4) return;  // a hint is worth its price on a board with something on it
    for (ButtonHint* button : engine::GameObject::FindObjectsOfType<ButtonHint>()) {
        const std::shared_ptr<HintSO>& hint = button->GetHintSo();
        if (!hint || hint->PriceType != HintPriceType::Coins || !game->IsTargetedHint(hint->LogicClass))
            continue;
        if (!button->IsEnabled() || button->IsSelected() || button->CountAvailable() <= 0) continue;
        // An owned hint is used whatever the coin balance. Otherwise the price must be covered: at
        // a price of 150, a player with 120 coins skips this button.
        const bool owned = resources->GetResourceValueInt(hint->ResourceId, 0) > 0;
        if (!owned && resources->GetResourceValueInt(ResourcesStore::CoinKey, 0) < hint->Price) continue;
        // Printed ahead of the click, so the spend stands in the ledger before any save line it
        // leads to.
        if (!owned) Print(engine::Format("spend coin={0} ({1})", hint->Price, hint->LogicClass));
        button->OnClick();  // selects the hint; it is paid once it has acted
        // When the hint did not act and its button is still selected, a second click takes the
        // selection back, so it does not stay on for the bot's next drop.
        if (!game->UseCurrentHintAt(occupied->Index()) && button->IsSelected()) button->OnClick();
        return;  // one hint at a time
    }
}

}  // namespace tavik::app
