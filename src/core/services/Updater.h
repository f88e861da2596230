#pragma once
// Updater: the one per-frame dispatcher of the application, and the tick interfaces.
//
// Objects register to be called every frame (ITick::Tick), about once per second of real time
// (ITick::TickSecond), at each fixed step (ITickFixed) or late in each frame (ITickLater); any code
// can schedule a callback after a delay (AddDelayedCall). The Updater lives on the service object
// (created by AppService) and is reached through Updater::Instance().
//
// Frame order (engine hooks of this component; the Update pass runs where the engine calls this
// component's Update, i.e. among the other components' Updates in their registration order):
//   Update       per-frame pass: pending additions join, pending removals leave, Tick() on every
//                live tick in registration order, then the one-second timer (real time; its first
//                pass comes about one second after the first tick was ever added); then delayed
//                calls count down (real or game time) and the due ones fire in insertion order.
//   FixedUpdate  fixed pass: pending removals leave, TickFixed() on every live entry.
//   LateUpdate   late pass: the same for ITickLater (after every Update, routine and tween).
//
// Re-entrancy: a tick may add or remove ticks (itself included) during its pass; additions run from
// the next frame, removals take effect at the start of the next pass (a tick removed during Tick()
// still gets that frame's TickSecond()). A fixed or late tick added during its own pass runs from
// the next pass. A delayed action may add or cancel delayed calls: a new call with a positive delay
// is first counted down in the next frame; a due call cancelled by an earlier action of the same
// frame does not fire.
//
// Lifetime: ticks are not owned. A tick object that is destroyed while registered removes itself
// (ITick's destructor), so no pass ever calls a deleted tick. Delayed actions made with
// Action::Of on an engine object are skipped once that object is gone.
//
// Failures: a tick or action that throws is caught at the dispatch boundary, logged as an error
// ("Updater.Tick: a callback failed: ..."), and the pass goes on with the next callback; the
// pending lists are always cleaned up and a fired delayed call is never called again.
//
// Allocation: the lists are reserved when first used; a frame allocates nothing unless a list
// grows past its capacity or a delayed call is scheduled (its callback may allocate).
#include <cstdint>
#include <vector>

#include "core/services/Action.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace tavik {

class ITick {
public:
    virtual ~ITick();
    virtual void Tick() = 0;      // every frame
    virtual void TickSecond() {}  // about once per second of real time
};

class ITickFixed {
public:
    virtual ~ITickFixed();
    virtual void TickFixed() = 0;  // every fixed step
};

class ITickLater {
public:
    virtual ~ITickLater();
    virtual void TickLater() = 0;  // every frame, after all per-frame updates
};

class Updater final : public engine::Component {
public:
    // A pending delayed call.
    struct CallDelay {
        ::tavik::Action Action;   // may be empty
        float Delay = 0.f;        // seconds still to wait
        bool IsUnscaled = false;  // real time (true) or scaled game time (false)
        uint64_t Id = 0;          // handle returned by AddDelayedCall
    };

    Updater();
    ~Updater() override;

    // The one live dispatcher, or null before AppService created it.
    static Updater* Instance();

    // Registers a per-frame tick from the next pass on. Null is ignored; a tick is registered at
    // most once (adding a live or waiting tick again does nothing, adding a tick waiting to leave
    // keeps it).
    void Add(ITick* tick);
    // The tick leaves at the start of the next pass.
    void Remove(ITick* tick);
    void Add(ITickFixed* tick);
    void Remove(ITickFixed* tick);
    void Add(ITickLater* tick);
    void Remove(ITickLater* tick);

    // Calls `action` after `delay` seconds (real time when `isUnscaled`, else game time, which
    // stands still at time scale 0). A delay of zero or less (or not a number) calls it at once and
    // stores nothing (returns 0); otherwise returns the call's handle.
    uint64_t AddDelayedCall(float delay, Action action, bool isUnscaled = false);
    // Cancels the first pending call whose action is the same target and method as `action`; later
    // duplicates stay. Anonymous actions match nothing. Returns whether one was cancelled.
    bool RemoveDelayedCall(const Action& action);
    // Cancels the pending call with this handle.
    bool RemoveDelayedCall(uint64_t handle);
    // Cancels every pending call whose action targets `target` (for OnDestroy of its owner).
    void RemoveDelayedCallsOf(const void* target);

    // While paused no tick of any kind runs and delayed calls do not count down.
    void Pause() { _isRun = false; }
    void Resume() { _isRun = true; }
    bool IsRunning() const { return _isRun; }

    // Raised with the new focus state when the application gains or loses focus.
    engine::Event<bool> OnFocusApp;

    // Read-only views for tests and developer tools.
    size_t TickCount() const;
    size_t DelayedCallCount() const { return _delayedCalls.size(); }
    float OneSecondTimer() const { return _oneSecondTimer; }

    // Engine use (ITick destructors): forgets a tick that is being deleted.
    static void ForgetTick(const void* tick, int kind);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void RunTickPass();
    void RunDelayedCalls();
    void Forget(const void* tick, int kind);

    bool _isDuplicate = false;

    bool _ticksCreated = false;
    std::vector<ITick*> _ticks;
    std::vector<ITick*> _addedTicks;
    std::vector<ITick*> _removedTicks;

    bool _fixedCreated = false;
    std::vector<ITickFixed*> _fixedTicks;
    std::vector<ITickFixed*> _removedFixedTicks;

    bool _laterCreated = false;
    std::vector<ITickLater*> _laterTicks;
    std::vector<ITickLater*> _removedLaterTicks;

    bool _delayedCreated = false;
    std::vector<CallDelay> _delayedCalls;
    std::vector<uint64_t> _removedCalls;  // handles of the calls due this frame
    uint64_t _nextCallId = 1;

    float _oneSecondTimer = 1.f;
    bool _isRun = true;
};

}  // namespace tavik
