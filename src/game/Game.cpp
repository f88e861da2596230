/*
 * Runs the shared part of a round: its state, lock and pause flags, modules and hints. State
 * changes follow one pattern: the field is set first, then modules are called where they take
 * part, and the event is raised after them, so listeners read the new state. Hint actions go
 * through GetHint by class name, and a use that acted is counted before it is announced. Routines
 * are handed to an outside runner, since the round is not a component itself.
 */
#include "game/Game.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/services/CoRunner.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavik {

namespace {
// A function-local static is built on first use, so it does not depend on the order in which other
// files' globals are set up.
engine::Ref<engine::Component>& RoutineHost() {
    static engine::Ref<engine::Component> host;
    return host;
}
}  // namespace

void Game::SetRoutineHost(engine::Component* host) { RoutineHost() = engine::Ref<engine::Component>(host); }

void Game::RegistrGameModule(std::shared_ptr<IGameModule> module) {
    // Keeping null out here matters: the loops over the modules call through each pointer without
    // a test.
    if (!module) {
        engine::Log::Error("Game.RegistrGameModule: module is null");
        return;
    }
    _gameModules.push_back(std::move(module));
}

Game::LockedTouchAwaiter Game::LockedTouch(bool locked) {
    // Set before the hint is put down, so OnSelectHint listeners already see the round as locked.
    _isLocked = locked;
    // The locked round takes no taps at all (the game view stops its pointer input): a hint
    // waiting for a place is put down, unpaid.
    if (locked && _currentHint) SetCurrentHint({});
    OnLockedTouch.Invoke(locked);
    return {};
}

// Going through whole milliseconds drops the rest: 1.2345 s waits 1.234 s.
engine::WaitRealSeconds Game::Delay(float seconds) const {
    return engine::WaitRealSeconds{static_cast<float>(DurationToMilliseconds(seconds)) / 1000.f};
}

int32_t Game::DurationToMilliseconds(float seconds) {
    double ms = static_cast<double>(seconds) * 1000.0;
    // NaN compares false with both limits, so without this test it would reach the cast, which is
    // undefined for it as for values out of range.
    if (std::isnan(ms)) return 0;
    if (ms >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (ms <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(ms);  // truncates toward zero
}

void Game::EndGame(GameStateType state, GameEndReasonType reason) {
    GameState = state;
    // The empty name makes GetHint return null before its state check, so no error is logged even
    // when the round was lost.
    if (_currentHint) SetCurrentHint({});
    // A module's Stop may not add modules, but iterate over a copy so it cannot invalidate us.
    auto modules = _gameModules;
    for (auto& m : modules) m->Stop();
    OnEndGame.Invoke(state, reason);
}

Hint* Game::GetHint(std::string_view className) const {
    if (className.empty()) return nullptr;
    if (!_hints) {
        engine::Log::Error("Error use hint. Hints is null");
        return nullptr;
    }
    // In the Lose state the search is skipped, so even an existing hint ends in the log line below
    // and null.
    if (GameState != GameStateType::Lose) {
        for (const auto& h : *_hints) {
            if (h && h->ClassName() == className) return h.get();
        }
    }
    engine::Log::Error(std::string("Error use hint. Not find hint class = ") + std::string(className));
    return nullptr;
}

bool Game::CanUseHint(std::string_view className) {
    Hint* hint = GetHint(className);
    if (!hint || _isLocked || _isPause || GameState != GameStateType::Play) return false;
    return hint->CanUse(*this);
}

bool Game::HasHint(std::string_view className) const {
    if (!_hints || className.empty()) return false;
    // Searches the list directly instead of calling GetHint, which would log a miss and find
    // nothing in the Lose state.
    for (const auto& h : *_hints)
        if (h && h->ClassName() == className) return true;
    return false;
}

bool Game::IsTargetedHint(std::string_view className) const {
    if (!_hints || className.empty()) return false;
    for (const auto& h : *_hints)
        if (h && h->ClassName() == className) return h->NeedsTarget();
    return false;
}

bool Game::UseCurrentHintAt(engine::Vec2Int place) {
    // Kept in a local because listeners called below may change _currentHint before the work is
    // finished.
    Hint* hint = _currentHint;
    if (!hint || !hint->NeedsTarget()) return false;
    if (!CanUseHint(hint->ClassName())) return false;
    if (!hint->RunAt(*this, place)) return false;
    CountUse(*hint);
    UseHintComplete(hint);
    SetCurrentHint({});
    return true;
}

// Lock and pause are not looked at here, and OnUseHint is not raised, unlike in UseCurrentHintAt.
bool Game::UseHint(std::string_view className) {
    Hint* hint = GetHint(className);
    if (!hint || !hint->Run(*this)) return false;
    CountUse(*hint);
    return true;
}

int32_t Game::HintUses(std::string_view className) const {
    for (const auto& [name, uses] : _hintUses)
        if (name == className) return uses;
    return 0;
}

void Game::SetHintUses(std::string_view className, int32_t uses) {
    uses = std::max(uses, 0);
    for (auto& [name, n] : _hintUses)
        if (name == className) {
            n = uses;
            return;
        }
    // Appending keeps the list in order of first use; later counts overwrite their entry in place.
    _hintUses.emplace_back(std::string(className), uses);
}

void Game::CountUse(Hint& hint) {
    const std::string name(hint.ClassName());
    // A first use reads 0 and stores 1; HintUsed comes after, so an override sees the new count.
    SetHintUses(name, HintUses(name) + 1);
    HintUsed(hint);
}

void Game::SetCurrentHint(std::string_view className) {
    _currentHint = GetHint(className);
    OnSelectHint.Invoke(_currentHint);
}

void Game::UseHintComplete(std::string_view className) {
    if (Hint* hint = GetHint(className)) OnUseHint.Invoke(hint);
}

void Game::UseHintComplete(Hint* hint) { OnUseHint.Invoke(hint); }

void Game::Pause() {
    _isPause = true;
    // The loop runs over a copy, so a module registered during it cannot invalidate the iteration;
    // it is not called in this pass.
    auto modules = _gameModules;
    for (auto& m : modules) m->Pause();
    OnPause.Invoke();
}

void Game::Resume() {
    _isPause = false;
    auto modules = _gameModules;
    for (auto& m : modules) m->Resume();
    OnResume.Invoke();
}

void Game::Destroy() {
    auto modules = _gameModules;
    for (auto& m : modules) m->Destroy();
    if (_hints) {
        auto hints = *_hints;
        for (auto& h : hints)
            if (h) h->Destroy();
    }
}

void Game::Save() {
    if (_savable) _savable->Save();
}

void Game::RewardCompleteOnLose() {
    GameState = GameStateType::Play;
    OnReborn.Invoke();
    // Saved last, so the stored round has the Play state and whatever the OnReborn listeners
    // changed in it.
    Save();
}

void Game::RebornGame() {
    GameState = GameStateType::Play;
    OnReborn.Invoke();
}

void Game::StartRoutine(engine::Routine routine) {
    // CoRunner is preferred; the host is used only without one, and the routine is moved into
    // whichever takes it.
    if (CoRunner* runner = CoRunner::Instance()) {
        runner->Run(std::move(routine));
        return;
    }
    if (engine::Component* host = RoutineHost().Get()) {
        host->StartRoutine(std::move(routine));
        return;
    }
    engine::Log::Error("Game.StartRoutine: no routine runner; routine dropped");
}

}  // namespace tavik
