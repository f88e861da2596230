#pragma once
// The game-independent base of one round: state, the end announcement, the touch lock, pause and
// resume, round modules, hint lookup by class name, the savable hook and the continuation of a
// lost round.
//
// Ownership and lifetime: the round owns its modules and hints (shared_ptr, so a menu may hold a
// module across frames). The game view creates the round, subscribes to its events and calls
// Destroy before letting it go. Events are raised synchronously in subscription order; hint
// arguments are pointers valid for the call (possibly null).
//
// Construction: C++ cannot run a derived class's override from the base constructor, so a
// concrete round calls InitHints() first thing in its own constructor, before its own set-up.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Routine.h"
#include "game/GameTypes.h"
#include "game/Hint.h"
#include "game/IGameModule.h"
#include "game/RoundModules.h"

namespace engine {
class Component;
}

namespace tavik {

class Game {
public:
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameStateType GameState = GameStateType::Play;

    engine::Event<GameStateType, GameEndReasonType> OnEndGame;  // the round has ended
    engine::Event<bool> OnLockedTouch;                          // the touch lock changed
    engine::Event<Hint*> OnSelectHint;                          // a hint was selected (may be null)
    engine::Event<Hint*> OnUseHint;                             // a hint finished its work
    engine::Event<> OnPause;
    engine::Event<> OnResume;
    engine::Event<> OnReborn;  // a lost round continues

    // Appends the module (the round shares ownership). A null module is logged and ignored.
    void RegistrGameModule(std::shared_ptr<IGameModule> module);
    // The first registered module whose run-time type is exactly T (a subclass of T does not
    // match), or null.
    template <typename T>
    T* GetGameModule() const {
        for (const auto& m : _gameModules) {
            if (!m) continue;
            const auto& object = *m;
            if (typeid(object) == typeid(T)) return static_cast<T*>(m.get());
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<IGameModule>>& GameModules() const { return _gameModules; }

    // Nothing in the base; a concrete round may force an end for testing.
    virtual void SimulateEndGame() {}

    // Awaitable (inside an engine::Routine): sets the touch lock (a lock puts a selected hint
    // down: OnSelectHint(null)) and raises OnLockedTouch(locked) at the call, then completes at
    // once.
    struct LockedTouchAwaiter {
        bool await_ready() const noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    LockedTouchAwaiter LockedTouch(bool locked);
    // Awaitable (inside an engine::Routine): completes after DurationToMilliseconds(seconds) ms
    // of real time, resuming on the main thread in a later frame.
    engine::WaitRealSeconds Delay(float seconds) const;
    // seconds * 1000 truncated toward zero, clamped to the 32-bit range (NaN gives 0).
    static int32_t DurationToMilliseconds(float seconds);

    bool IsLocked() const { return _isLocked; }
    bool IsPause() const { return _isPause; }

    // False when no hint has that class name, the touch lock is set or the round is not being
    // played (ended, or paused behind another menu); otherwise its CanUse.
    bool CanUseHint(std::string_view className);
    // The hint's Run(this), or false without such a hint. A run that acted counts as a use.
    bool UseHint(std::string_view className);
    // How many times a hint of that class name acted in this round (UseHint, UseCurrentHintAt);
    // a continuation keeps the count, a restored round starts from the stored one.
    int32_t HintUses(std::string_view className) const;
    // (class name, uses) of every hint that acted, in the order of their first use.
    const std::vector<std::pair<std::string, int32_t>>& HintUseCounts() const { return _hintUses; }
    // True when the round has a hint of that class name (whatever the state; no log line).
    bool HasHint(std::string_view className) const;
    // True when a hint of that class name exists and needs a place to act on (Hint::NeedsTarget).
    bool IsTargetedHint(std::string_view className) const;
    // The current hint becomes GetHint(name) (possibly null); then OnSelectHint with it. An empty
    // name clears the selection (silently, without a log line).
    virtual void SetCurrentHint(std::string_view className);
    Hint* CurrentHint() const { return _currentHint; }
    // Runs the selected targeted hint at `place`: refused (false, nothing changes, the selection
    // stays) without a selected targeted hint, while it cannot be used (CanUseHint) or when its
    // RunAt does not act. When it acted: OnUseHint(hint), then the selection is cleared
    // (OnSelectHint(null)), and true.
    bool UseCurrentHintAt(engine::Vec2Int place);

    // Sets the flag, forwards to every module in order, then raises OnPause / OnResume.
    void Pause();
    void Resume();

    // Destroy on every module in order, then on every hint.
    virtual void Destroy();
    // Continues a lost round: state Play, OnReborn, then Save. A concrete round restores a
    // playable position after calling this.
    virtual void RewardCompleteOnLose();
    // State Play, then OnReborn.
    void RebornGame();

    // Where StartRoutine runs routines when there is no CoRunner (tools, tests without the
    // services): a component; routines stop when it goes away. Null by default.
    static void SetRoutineHost(engine::Component* host);

protected:
    Game() = default;

    // Fills _hints. Called by the concrete round's constructor before anything else.
    virtual void InitHints() = 0;

    // Ends the round: state, a selected hint is dropped (OnSelectHint(null)), Stop on every module
    // in order, then OnEndGame(state, reason). The base does not refuse a second end; the concrete
    // round decides when to call it.
    void EndGame(GameStateType state, GameEndReasonType reason);

    // Hint lookup: null for an empty name (silently), without a hint list (logged), in the Lose
    // state, or when no hint has that class name (logged).
    Hint* GetHint(std::string_view className) const;
    void UseHintComplete(std::string_view className);
    void UseHintComplete(Hint* hint);
    // Save on the savable when there is one.
    void Save();
    // A stored round's count (a negative one is taken as 0).
    void SetHintUses(std::string_view className, int32_t uses);
    // Called once a hint acted and its use was counted, before OnUseHint (a targeted hint).
    virtual void HintUsed(Hint&) {}
    // Runs the routine on CoRunner::Instance() (else on the routine host); dropped with a log
    // line when neither exists.
    void StartRoutine(engine::Routine routine);

    std::unique_ptr<std::vector<std::shared_ptr<Hint>>> _hints;  // null until InitHints
    bool _isLocked = false;
    Hint* _currentHint = nullptr;
    std::vector<std::shared_ptr<IGameModule>> _gameModules;
    std::unique_ptr<ASavable> _savable;
    bool _isPause = false;

private:
    void CountUse(Hint& hint);

    std::vector<std::pair<std::string, int32_t>> _hintUses;
};

}  // namespace tavik
