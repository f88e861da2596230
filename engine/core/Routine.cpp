/*
 * Runs coroutines as tasks that pause and continue across frames. Each await records in the task
 * the innermost suspended coroutine, the leaf, and what it waits for; Step checks these waits and
 * resumes the leaves whose wait is over. Nested routines share one task, moving the leaf down when
 * they begin and back up when they end. Ending a task only flags it and frees its coroutine
 * frames; Collect erases it later, so stopping routines is possible while the task list is being
 * walked.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace detail {

void SetWait(RoutineTask* task, std::coroutine_handle<> leaf, const RoutineWait& wait) {
    if (!task) return;
    task->leaf = leaf;
    task->wait = wait;
}

RoutineWait MakeWait(WaitKind kind) {
    RoutineWait w;
    w.kind = kind;
    // A wait begun in frame 10 can end in frame 11 at the earliest, even with a duration of zero.
    w.afterFrame = Time::FrameCount();
    return w;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* host) {
    if (routine.IsEmpty()) return {};
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* t = task.get();
    t->id = nextId++;
    t->host = Ref<Component>(host);
    t->hostKey = host;
    t->root = std::move(routine);
    // The task must be linked and listed before the first Resume, because the body may at once
    // wait, start other routines or stop itself. If it ends without waiting, the returned handle
    // already reads as not running.
    t->root.GetHandle().promise().task = t;
    t->leaf = t->root.GetHandle();
    tasks.push_back(std::move(task));
    RoutineHandle handle{t->id};
    Resume(*t);  // runs up to its first wait
    if (!stepping) Collect();
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& t) {
    if (t.done || t.stopped || !t.leaf) return;
    // Destroying a coroutine while it runs is undefined behaviour, so a stop from inside only sets
    // the flag, and the frames are freed after resume returns.
    t.executing = true;
    std::coroutine_handle<> leaf = t.leaf;
    leaf.resume();
    t.executing = false;
    // Freeing the root frees the whole chain, since each nested routine is owned by an awaiter in
    // its parent's frame.
    if (t.stopped || t.done) t.root.Reset();
}

void RoutineScheduler::Stop(RoutineHandle handle, const Component* host) {
    if (handle.id == 0) return;
    for (auto& t : tasks) {
        if (t->id != handle.id) continue;
        // A null host skips the ownership check; otherwise a component can stop only its own
        // routines.
        if (host && t->hostKey != host) return;
        t->stopped = true;
        if (!t->executing) t->root.Reset();
        return;
    }
}

void RoutineScheduler::StopAllOf(const Component* host) {
    for (auto& t : tasks) {
        if (t->hostKey != host || t->done || t->stopped) continue;
        t->stopped = true;
        if (!t->executing) t->root.Reset();
    }
}

// Ids count up and are not reused, so an id that is no longer listed means the routine has ended.
bool RoutineScheduler::IsRunning(uint64_t id) const {
    if (id == 0) return false;
    for (auto& t : tasks)
        if (t->id == id) return !t->done && !t->stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& t : tasks) n += (!t->done && !t->stopped) ? 1 : 0;
    return n;
}

bool RoutineScheduler::WaitIsOver(const RoutineTask& t) const {
    const RoutineWait& w = t.wait;
    // Tested before the kind, so a predicate is not called in the frame in which its wait began.
    if (Time::FrameCount() <= w.afterFrame) return false;
    switch (w.kind) {
    case WaitKind::Frame: return true;
    case WaitKind::GameTime: return Time::TimeSinceStart() >= w.until;
    case WaitKind::RealTime: return Time::RealtimeSinceStartup() >= w.until;
    // A missing or empty predicate ends the wait, here and for While, instead of calling an empty
    // function.
    case WaitKind::Until: return !w.predicate || !*w.predicate || (*w.predicate)();
    case WaitKind::While: return !w.predicate || !*w.predicate || !(*w.predicate)();
    case WaitKind::Routine: return !IsRunning(w.routineId);
    }
    return true;
}

void RoutineScheduler::Step() {
    // While set, Start and Clear leave erasing to the end of the step; erasing inside the loop
    // would shift the indices and skip tasks.
    stepping = true;
    // Index loop: routines started during the step append and already ran their first part.
    for (size_t i = 0; i < tasks.size(); ++i) {
        // The reference survives growth of the list, because the list holds pointers and the tasks
        // themselves stay in place.
        RoutineTask& t = *tasks[i];
        if (t.done || t.stopped) continue;
        Component* host = t.host.Get();
        if (!host || !host->GetGameObject() || !host->GetGameObject()->ActiveInHierarchy()) {
            // The host went away without telling us (it always should); end quietly.
            t.stopped = true;
            t.root.Reset();
            continue;
        }
        if (!WaitIsOver(t)) continue;
        Resume(*tasks[i]);
    }
    stepping = false;
    Collect();
}

void RoutineScheduler::Collect() {
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [](const std::unique_ptr<RoutineTask>& t) {
                                   // A task still executing is kept, since Resume reads it again
                                   // after the coroutine returns.
                                   return (t->done || t->stopped) && !t->executing;
                               }),
                tasks.end());
}

void RoutineScheduler::Clear() {
    for (auto& t : tasks) {
        t->stopped = true;
        if (!t->executing) t->root.Reset();
    }
    if (!stepping) Collect();
}

}  // namespace detail

// The leaf goes back to the parent before the parent continues. Returning a handle transfers
// control directly, so a finished child costs its parent no frame.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.task) p.task->leaf = p.parent;
        return p.parent;  // the awaiting routine continues at once
    }
    if (p.task) p.task->done = true;
    // Hands control back to Resume, which sees done and destroys the frames.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("Routine: an exception escaped a routine; the routine ends");
    if (task) task->done = true;
}

// The child was suspended at its start; returning its handle runs it within the same step. Sharing
// the task lets waits inside the child pause the whole chain.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& cp = child.GetHandle().promise();
    cp.task = parent.promise().task;
    cp.parent = parent;
    if (cp.task) cp.task->leaf = child.GetHandle();
    return child.GetHandle();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    detail::SetWait(h.promise().task, h, detail::MakeWait(detail::WaitKind::Frame));
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto w = detail::MakeWait(detail::WaitKind::GameTime);
    // At time 10.0 a wait of 0.5 is due at 10.5 and ends in the first step at or after that.
    w.until = Time::TimeSinceStart() + static_cast<double>(seconds);
    detail::SetWait(h.promise().task, h, w);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto w = detail::MakeWait(detail::WaitKind::RealTime);
    w.until = Time::RealtimeSinceStartup() + static_cast<double>(seconds);
    detail::SetWait(h.promise().task, h, w);
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    auto w = detail::MakeWait(detail::WaitKind::Until);
    // The pointer stays valid because the awaiter lives in the suspended coroutine's frame until
    // it resumes.
    w.predicate = &predicate;
    detail::SetWait(h.promise().task, h, w);
}

void WaitWhile::await_suspend(Routine::Handle h) const noexcept {
    auto w = detail::MakeWait(detail::WaitKind::While);
    w.predicate = &predicate;
    detail::SetWait(h.promise().task, h, w);
}

void WaitForRoutine::await_suspend(Routine::Handle h) const noexcept {
    auto w = detail::MakeWait(detail::WaitKind::Routine);
    // Keeps only the id, so the awaited task may be erased in the meantime.
    w.routineId = routine.id;
    detail::SetWait(h.promise().task, h, w);
}

bool RoutineHandle::IsRunning() const {
    detail::World* w = detail::CurrentWorld();
    return w && w->routines && w->routines->IsRunning(id);
}

}  // namespace engine
