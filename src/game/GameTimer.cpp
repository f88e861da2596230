/*
 * Drives a clock that moves only through Step, fed by one of two tick handlers according to the
 * update type. Start and Stop join and leave the tick loop, while a separate pause flag freezes
 * the value without unregistering. Constructor, setters and unpaused steps all end in a report to
 * the listeners.
 */
#include "game/GameTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace tavik {

GameTimer::GameTimer(float seconds, TimerType timerType, TimerUpdateType updateType, ChangeCallback callback)
    : _timerType(timerType), _timerUpdateType(updateType), _seconds(seconds) {
    // Subscribing before Start gives the callback the untouched starting value as its first
    // report.
    AddedCallback(std::move(callback));
    Start();
}

GameTimer::~GameTimer() {
    if (_isStarted && _updater && Updater::Instance() == _updater) _updater->Remove(this);
}

engine::SubscriptionId GameTimer::AddedCallback(ChangeCallback callback) {
    engine::SubscriptionId id = 0;
    if (callback) id = _changeCallbacks.Add(std::move(callback));
    Report();
    return id;
}

void GameTimer::RemoveCallback(engine::SubscriptionId id) {
    if (id != 0) _changeCallbacks.Remove(id);
}

void GameTimer::Start() {
    // Returning here also leaves a pause in place on a running timer; Resume is what lifts it.
    if (_isStarted) return;
    _isStarted = true;
    _updater = Updater::Instance();
    if (_updater) _updater->Add(this);
    _isPause = false;
}

void GameTimer::Stop() {
    _isPause = true;
    if (_isStarted) {
        // Only the tick loop we registered with, and only while it still exists.
        if (_updater && Updater::Instance() == _updater) _updater->Remove(this);
        _updater = nullptr;
    }
    _isStarted = false;
}

void GameTimer::SetSeconds(float seconds) {
    _seconds = seconds;
    Report();
}

void GameTimer::AddedSeconds(float seconds) {
    _seconds += seconds;
    Report();
}

int32_t GameTimer::Seconds() const {
    double s = _seconds;
    if (std::isnan(s)) return 0;
    // Converting an out-of-range value to an integer is undefined, so the clamp comes first, in
    // double, which holds both limits exactly. -2.7 becomes -2.
    s = std::clamp(s, static_cast<double>(std::numeric_limits<int32_t>::min()),
                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(s);
}

void GameTimer::Tick() {
    if (_timerUpdateType == TimerUpdateType::Milliseconds) Step(engine::Time::DeltaTime());
}

void GameTimer::TickSecond() {
    if (_timerUpdateType == TimerUpdateType::Seconds) Step(1.f);
}

void GameTimer::Step(float delta) {
    if (_isPause) return;
    switch (_timerType) {
    case TimerType::Decrease:
        _seconds = std::max(_seconds - delta, 0.f);
        // Stopping before the report means listeners that receive 0 already see IsStarted as
        // false. With 0.3 left and a step of 1, the value lands on 0, not -0.7.
        if (_seconds <= 0.f) Stop();
        break;
    case TimerType::Increase: _seconds += delta; break;
    case TimerType::Unknown: break;
    }
    Report();
}

}  // namespace tavik
