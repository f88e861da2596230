#pragma once
// GameTimer: a round module that counts time up or down while the round runs and reports every
// change. Registered with a round (RegistrGameModule), it is stopped, paused, resumed and
// destroyed with it. It steps through the tick loop (Updater): every frame by the frame's game
// time (Milliseconds) or once per second by 1 (Seconds).
//
// Change listeners get the new time in seconds; they are called synchronously, in subscription
// order, on the main thread. The timer unregisters itself from the tick loop when stopped or
// destroyed.
#include <cstdint>
#include <functional>

#include "core/services/Updater.h"
#include "engine/base/Event.h"
#include "game/IGameModule.h"

namespace tavik {

enum class TimerType : int32_t { Unknown = 0, Increase = 1, Decrease = 2 };
enum class TimerUpdateType : int32_t { Unknown = 0, Seconds = 1, Milliseconds = 2 };

class GameTimer : public ITick, public IGameModule {
public:
    using ChangeCallback = std::function<void(float seconds)>;

    // Stores the values, adds the callback (which reports the current time) and starts.
    GameTimer(float seconds, TimerType timerType, TimerUpdateType updateType, ChangeCallback callback = {});
    ~GameTimer() override;
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    // Subscribes the callback, then reports the current time to every listener. An empty callback
    // is not subscribed, but the report still happens. The returned id removes it again.
    engine::SubscriptionId AddedCallback(ChangeCallback callback);
    void RemoveCallback(engine::SubscriptionId id);

    // When not started: marks started, registers with the tick loop (when one exists), clears the
    // pause flag. A second Start does nothing.
    void Start();
    // Sets the pause flag; when started, leaves the tick loop; marks not started.
    void Stop() override;
    void Pause() override { _isPause = true; }
    void Resume() override { _isPause = false; }
    void Destroy() override { Stop(); }

    void SetSeconds(float seconds);
    void AddedSeconds(float seconds);

    // The time truncated toward zero (clamped to the 32-bit range).
    int32_t Seconds() const;
    float GetSeconds() const { return _seconds; }
    bool IsPause() const { return _isPause; }
    bool IsStarted() const { return _isStarted; }
    TimerType GetTimerType() const { return _timerType; }
    TimerUpdateType GetTimerUpdateType() const { return _timerUpdateType; }

    // ITick: Tick steps by the frame's game time for Milliseconds; TickSecond steps by 1 for Seconds.
    void Tick() override;
    void TickSecond() override;
    // One step by `delta` seconds (the tick handlers call it; tests may too).
    void Step(float delta);

private:
    void Report() { _changeCallbacks.Invoke(_seconds); }

    TimerType _timerType = TimerType::Unknown;
    TimerUpdateType _timerUpdateType = TimerUpdateType::Unknown;
    float _seconds = 0.f;
    bool _isPause = false;
    bool _isStarted = false;
    engine::Event<float> _changeCallbacks;
    Updater* _updater = nullptr;  // the tick loop registered with, while started
};

}  // namespace tavik
