#pragma once
// Routines: C++20 coroutines that pause across frames, hosted by a component.
//
//   Routine Blink(Image* img) {
//       for (int i = 0; i < 3; ++i) {
//           img->SetEnabled(false);
//           co_await WaitSeconds{0.2f};      // game time (scaled; never ends at time scale 0)
//           img->SetEnabled(true);
//           co_await WaitRealSeconds{0.2f};  // real time
//       }
//       co_await NextFrame{};
//       co_await WaitUntil{[&] { return ready; }};
//       co_await Other();                    // runs a nested routine to its end
//   }
//   RoutineHandle h = component->StartRoutine(Blink(img));
//
// A routine starts at once and runs up to its first wait; every wait lasts at least until the next
// frame, whose routine step (after Update) resumes it. It ends when its body returns, when it is
// stopped (StopRoutine / StopAllRoutines), or when its host's object is deactivated or destroyed;
// it is never resumed on a dead host. Stopping destroys the coroutine frames, so locals'
// destructors run. A routine stopped from inside itself finishes its current step first.
// Only the coroutine frames are allocated; waiting and resuming allocate nothing.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/RoutineHandle.h"

namespace engine {

namespace detail {
struct RoutineTask;

enum class WaitKind : uint8_t { Frame, GameTime, RealTime, Until, While, Routine };
struct RoutineWait {
    WaitKind kind = WaitKind::Frame;
    int64_t afterFrame = 0;                            // every wait lasts until a later frame
    double until = 0.0;                                // GameTime / RealTime deadline
    const std::function<bool()>* predicate = nullptr;  // lives in the awaiting frame
    uint64_t routineId = 0;
};
void SetWait(RoutineTask* task, std::coroutine_handle<> leaf, const RoutineWait& wait);
RoutineWait MakeWait(WaitKind kind);
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;  // the routine awaiting this one, if nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsEmpty() const { return !_h; }
    Handle GetHandle() const { return _h; }
    void Reset() {
        if (_h) std::exchange(_h, {}).destroy();
    }

    // `co_await SomeRoutine();` runs it nested; the awaiting routine continues when it ends.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    Handle _h;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.IsEmpty(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};
inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// Resumes in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (Time::TimeSinceStart; scaled, stands still at time scale 0).
struct WaitSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time (Time::RealtimeSinceStartup; ignores the time scale).
struct WaitRealSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until `predicate` returns true, checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits while `predicate` returns true, checked once per frame from the next frame on.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until another started routine has ended (finished or stopped); resumes in a later frame.
struct WaitForRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
