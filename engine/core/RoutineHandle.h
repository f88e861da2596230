#pragma once
// A handle to a started routine (see engine/core/Routine.h). Plain value; stays safe to use after
// the routine ended or its host died (it then reads as not running).
#include <cstdint>

namespace engine {

struct RoutineHandle {
    uint64_t id = 0;  // 0 = none

    bool IsEmpty() const { return id == 0; }
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
