/*
 * Ties a component to the engine state around it. Enabling, destruction and routines look up the
 * current world at the moment of the call and leave the work to it, so the right world has to be
 * current by then. Name and transform are read through the owning game object.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"

namespace engine {

// Leaves the world's lists and ends its routines, so that neither goes on using this address.
Component::~Component() {
    if (detail::World* w = detail::CurrentWorld()) {
        w->Unregister(this);
        if (w->routines) w->routines->StopAllOf(this);
    }
}

RectTransform* Component::GetTransform() const { return _gameObject ? _gameObject->GetTransform() : nullptr; }

// The static string gives the reference something to point at that outlives the call.
const std::string& Component::GetName() const {
    static const std::string empty;
    return _gameObject ? _gameObject->GetName() : empty;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    detail::World* w = detail::CurrentWorld();
    if (!w || !_gameObject) return;
    if (enabled) {
        // On an inactive object only the flag changes.
        if (_gameObject->ActiveInHierarchy()) w->Activate(this);
    } else {
        w->Deactivate(this, false);
    }
}

void Component::OnDestroyRequested() {
    if (dynamic_cast<RectTransform*>(this)) {
        Log::Warning("Component.Destroy: a RectTransform goes only with its game object");
        return;
    }
    // Marked before it is queued: from here on StartRoutine refuses, although the component still
    // exists.
    SetDestroying();
    if (detail::World* w = detail::CurrentWorld()) w->QueueDestroy(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    detail::World* w = detail::CurrentWorld();
    if (!w || !w->routines) {
        Log::Error("Component.StartRoutine: no engine");
        return {};
    }
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || IsDestroying()) {
        Log::Warning(Format(
            "Component.StartRoutine: '{0}' is inactive or destroyed; the routine does not start", GetName()));
        return {};
    }
    return w->routines->Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (detail::World* w = detail::CurrentWorld(); w && w->routines) w->routines->Stop(handle, this);
}

void Component::StopAllRoutines() {
    if (detail::World* w = detail::CurrentWorld(); w && w->routines) w->routines->StopAllOf(this);
}

}  // namespace engine
