#include "core/services/Updater.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tavik {

namespace {

Updater* g_instance = nullptr;

// Every Updater alive, so a deleted tick can be forgotten by whichever holds it (normally one).
std::vector<Updater*>& AllUpdaters() {
    static std::vector<Updater*> all;
    return all;
}

enum TickKind { kPerFrame = 0, kFixed = 1, kLater = 2 };

constexpr size_t kInitialCapacity = 16;

// Runs one callback; a failure is logged and does not stop the pass.
template <typename F>
void Dispatch(const char* where, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("Updater.{0}: a callback failed: {1}", where, e.what()));
    } catch (...) {
        engine::Log::Error(engine::Format("Updater.{0}: a callback failed", where));
    }
}

template <typename T>
void EraseAll(std::vector<T*>& list, const void* item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](T* t) { return static_cast<const void*>(t) == item; }),
        list.end());
}

template <typename T>
void EraseFirst(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

template <typename T>
bool Contains(const std::vector<T*>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T>
void NullAll(std::vector<T*>& list, const void* item) {
    for (auto& t : list)
        if (static_cast<const void*>(t) == item) t = nullptr;
}

template <typename T>
void Reserve(std::vector<T>& list) {
    if (list.capacity() < kInitialCapacity) list.reserve(kInitialCapacity);
}

}  // namespace

ITick::~ITick() { Updater::ForgetTick(this, kPerFrame); }
ITickFixed::~ITickFixed() { Updater::ForgetTick(this, kFixed); }
ITickLater::~ITickLater() { Updater::ForgetTick(this, kLater); }

Updater::Updater() { AllUpdaters().push_back(this); }

Updater::~Updater() {
    auto& all = AllUpdaters();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (g_instance == this) g_instance = nullptr;
}

Updater* Updater::Instance() { return g_instance; }

void Updater::Awake() {
    if (g_instance && g_instance != this) {
        // Only one dispatcher per run: a second one removes its whole object.
        _isDuplicate = true;
        engine::Object::Destroy(GetGameObject());
        return;
    }
    g_instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    _oneSecondTimer = 1.f;
    _isRun = true;
}

void Updater::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

// ---- registration ----

void Updater::Add(ITick* tick) {
    if (!tick) return;
    if (!_ticksCreated) {
        _ticksCreated = true;
        Reserve(_ticks);
        Reserve(_addedTicks);
        Reserve(_removedTicks);
    }
    // Every waiting removal goes, so the last call (Add) wins however often Remove was called.
    EraseAll(_removedTicks, tick);
    if (!Contains(_ticks, tick) && !Contains(_addedTicks, tick)) _addedTicks.push_back(tick);
}

void Updater::Remove(ITick* tick) {
    if (!tick) return;
    _removedTicks.push_back(tick);
}

void Updater::Add(ITickFixed* tick) {
    if (!tick) return;
    if (!_fixedCreated) {
        _fixedCreated = true;
        Reserve(_fixedTicks);
        Reserve(_removedFixedTicks);
    }
    EraseAll(_removedFixedTicks, tick);
    // Appended to the live list; a pass in progress only visits the entries it started with.
    if (!Contains(_fixedTicks, tick)) _fixedTicks.push_back(tick);
}

void Updater::Remove(ITickFixed* tick) {
    if (!tick) return;
    _removedFixedTicks.push_back(tick);
}

void Updater::Add(ITickLater* tick) {
    if (!tick) return;
    if (!_laterCreated) {
        _laterCreated = true;
        Reserve(_laterTicks);
        Reserve(_removedLaterTicks);
    }
    EraseAll(_removedLaterTicks, tick);
    if (!Contains(_laterTicks, tick)) _laterTicks.push_back(tick);
}

void Updater::Remove(ITickLater* tick) {
    if (!tick) return;
    _removedLaterTicks.push_back(tick);
}

size_t Updater::TickCount() const {
    return static_cast<size_t>(
        std::count_if(_ticks.begin(), _ticks.end(), [](ITick* t) { return t != nullptr; }));
}

void Updater::ForgetTick(const void* tick, int kind) {
    for (Updater* u : AllUpdaters()) u->Forget(tick, kind);
}

void Updater::Forget(const void* tick, int kind) {
    // Live lists may be under iteration: the slot is emptied and compacted at the next pass.
    switch (kind) {
    case kPerFrame:
        NullAll(_ticks, tick);
        EraseAll(_addedTicks, tick);
        EraseAll(_removedTicks, tick);
        break;
    case kFixed:
        NullAll(_fixedTicks, tick);
        EraseAll(_removedFixedTicks, tick);
        break;
    case kLater:
        NullAll(_laterTicks, tick);
        EraseAll(_removedLaterTicks, tick);
        break;
    default: break;
    }
}

// ---- delayed calls ----

uint64_t Updater::AddDelayedCall(float delay, Action action, bool isUnscaled) {
    if (std::isnan(delay)) {
        engine::Log::Warning("Updater.AddDelayedCall: delay is not a number; called at once");
        delay = 0.f;
    }
    if (delay <= 0.f) {
        if (action) Dispatch("AddDelayedCall", [&] { action(); });
        return 0;
    }
    if (!_delayedCreated) {
        _delayedCreated = true;
        Reserve(_delayedCalls);
        _removedCalls.reserve(kInitialCapacity);
    }
    uint64_t id = _nextCallId++;
    _delayedCalls.push_back(CallDelay{std::move(action), delay, isUnscaled, id});
    return id;
}

bool Updater::RemoveDelayedCall(const Action& action) {
    for (size_t i = 0; i < _delayedCalls.size(); ++i) {
        if (_delayedCalls[i].Action.SameAs(action)) {
            _delayedCalls.erase(_delayedCalls.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

bool Updater::RemoveDelayedCall(uint64_t handle) {
    if (handle == 0) return false;
    for (size_t i = 0; i < _delayedCalls.size(); ++i) {
        if (_delayedCalls[i].Id == handle) {
            _delayedCalls.erase(_delayedCalls.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

void Updater::RemoveDelayedCallsOf(const void* target) {
    if (!target) return;
    _delayedCalls.erase(std::remove_if(_delayedCalls.begin(), _delayedCalls.end(),
                                       [&](const CallDelay& c) { return c.Action.Target() == target; }),
                        _delayedCalls.end());
}

// ---- passes ----

void Updater::Update() {
    if (_isDuplicate || !_isRun) return;
    RunTickPass();
    RunDelayedCalls();
}

void Updater::RunTickPass() {
    // Nothing was ever added: the one-second timer stands still too.
    if (!_ticksCreated) return;
    for (ITick* t : _addedTicks) _ticks.push_back(t);
    _addedTicks.clear();
    for (ITick* t : _removedTicks) EraseFirst(_ticks, t);
    _removedTicks.clear();
    EraseAll(_ticks, nullptr);

    // The live list only changes between passes (deleted ticks leave an empty slot).
    for (size_t i = 0; i < _ticks.size(); ++i) {
        if (ITick* t = _ticks[i]) Dispatch("Tick", [t] { t->Tick(); });
    }

    _oneSecondTimer -= engine::Time::UnscaledDeltaTime();
    if (_oneSecondTimer <= 0.f) {
        _oneSecondTimer = 1.f;  // the overshoot is dropped
        for (size_t i = 0; i < _ticks.size(); ++i) {
            if (ITick* t = _ticks[i]) Dispatch("TickSecond", [t] { t->TickSecond(); });
        }
    }
}

void Updater::RunDelayedCalls() {
    if (!_delayedCreated) return;
    const float gameDelta = engine::Time::DeltaTime();
    const float realDelta = engine::Time::UnscaledDeltaTime();
    for (CallDelay& call : _delayedCalls) {
        call.Delay -= call.IsUnscaled ? realDelta : gameDelta;
        if (call.Delay <= 0.f) _removedCalls.push_back(call.Id);
    }
    // Actions may add or cancel calls, so each due call is looked up again by its handle and taken
    // out of the list before it runs: a cancelled one is skipped, a fired one cannot fire twice.
    for (size_t i = 0; i < _removedCalls.size(); ++i) {
        const uint64_t id = _removedCalls[i];
        auto it = std::find_if(_delayedCalls.begin(), _delayedCalls.end(),
                               [id](const CallDelay& c) { return c.Id == id; });
        if (it == _delayedCalls.end()) continue;
        Action action = std::move(it->Action);
        _delayedCalls.erase(it);
        if (action) Dispatch("DelayedCall", [&] { action(); });
    }
    _removedCalls.clear();
}

void Updater::FixedUpdate() {
    if (_isDuplicate || !_isRun || !_fixedCreated) return;
    for (ITickFixed* t : _removedFixedTicks) EraseFirst(_fixedTicks, t);
    _removedFixedTicks.clear();
    EraseAll(_fixedTicks, nullptr);
    // Entries added during this pass are appended past `count` and run from the next pass.
    const size_t count = _fixedTicks.size();
    for (size_t i = 0; i < count && i < _fixedTicks.size(); ++i) {
        if (ITickFixed* t = _fixedTicks[i]) Dispatch("TickFixed", [t] { t->TickFixed(); });
    }
}

void Updater::LateUpdate() {
    if (_isDuplicate || !_isRun || !_laterCreated) return;
    for (ITickLater* t : _removedLaterTicks) EraseFirst(_laterTicks, t);
    _removedLaterTicks.clear();
    EraseAll(_laterTicks, nullptr);
    const size_t count = _laterTicks.size();
    for (size_t i = 0; i < count && i < _laterTicks.size(); ++i) {
        if (ITickLater* t = _laterTicks[i]) Dispatch("TickLater", [t] { t->TickLater(); });
    }
}

void Updater::OnApplicationFocus(bool hasFocus) {
    if (_isDuplicate) return;
    Dispatch("OnFocusApp", [&] { OnFocusApp.Invoke(hasFocus); });
}

}  // namespace tavik
