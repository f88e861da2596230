/*
 * Keeps a process-wide pointer to the runner that woke last and forwards starting and stopping to
 * the engine's routine calls.
 */
#include "core/services/CoRunner.h"

namespace tavik {

namespace {
CoRunner* g_instance = nullptr;
}

CoRunner::~CoRunner() {
    // A runner that was replaced must not clear the pointer to its successor.
    if (g_instance == this) g_instance = nullptr;
}

CoRunner* CoRunner::Instance() { return g_instance; }

void CoRunner::Awake() { g_instance = this; }

void CoRunner::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

engine::RoutineHandle CoRunner::Run(engine::Routine routine) { return StartRoutine(std::move(routine)); }

void CoRunner::Stop(engine::RoutineHandle routine) { StopRoutine(routine); }

void CoRunner::StopAll() { StopAllRoutines(); }

}  // namespace tavik
