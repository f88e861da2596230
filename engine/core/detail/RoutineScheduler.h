#pragma once
// Engine-internal: the list of running routines and the per-frame step that resumes them.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace engine::detail {

struct RoutineTask {
    uint64_t id = 0;
    Ref<Component> host;
    const Component* hostKey = nullptr;  // identity for StopAllOf, valid or not
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine
    RoutineWait wait;
    bool done = false;
    bool stopped = false;
    bool executing = false;
};

struct RoutineScheduler {
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    uint64_t nextId = 1;
    bool stepping = false;

    RoutineHandle Start(Routine routine, Component* host);
    void Stop(RoutineHandle handle, const Component* host);
    void StopAllOf(const Component* host);
    bool IsRunning(uint64_t id) const;
    // Resumes every routine whose wait is over (the frame's routine step).
    void Step();
    void Clear();
    size_t Count() const;

private:
    bool WaitIsOver(const RoutineTask& t) const;
    void Resume(RoutineTask& t);
    void Collect();
};

}  // namespace engine::detail
