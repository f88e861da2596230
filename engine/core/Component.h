#pragma once
// Component: a piece of behaviour attached to a GameObject. The engine calls its hooks in the order
// an engine user expects:
//
//   Awake        once, when its object is first active in the hierarchy (at AddComponent for an
//                active object; after the whole tree is built for prefabs and scene builders; when
//                the object first becomes active otherwise). Called even if the component is
//                disabled.
//   OnEnable     each time it becomes active and enabled (right after Awake the first time).
//   Start        once, before the first Update of a frame in which it is active and enabled.
//   FixedUpdate  at each fixed step (Time::FixedDeltaTime of scaled time, accumulated).
//   Update       every frame while active and enabled (after Start).
//   LateUpdate   every frame after routines, tweens and animators.
//   OnDisable    each time it stops being active and enabled (deactivation, disable, destruction).
//   OnDestroy    once, at the end of the frame of Destroy (only if Awake ran).
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit: every live awake component.
//
// Routines started on a component stop when its object is deactivated or destroyed (not when the
// component alone is disabled).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class GameObject;
class RectTransform;
class Routine;

namespace detail {
struct World;
}

// Engine component kinds, so the per-frame walks can skip dynamic_cast (a string compare per
// type on this platform).
enum ComponentKind : uint32_t {
    kKindTransform = 1u << 0,
    kKindGraphic = 1u << 1,
    kKindImage = 1u << 2,
    kKindText = 1u << 3,
    kKindCanvasGroup = 1u << 4,
    kKindRectMask = 1u << 5,
    kKindLayoutElement = 1u << 6,
    kKindLayoutGroup = 1u << 7,
    kKindSizeFitter = 1u << 8,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    RectTransform* GetTransform() const;
    const std::string& GetName() const;

    bool IsEnabled() const { return _enabled; }
    // Disabling sends OnDisable (if it was active and enabled); enabling sends OnEnable (and Awake
    // first, if the object is active and it never ran).
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and OnEnable has been delivered.
    bool IsActiveAndEnabled() const { return _enabledState; }
    bool HasStarted() const { return _started; }
    bool HasKind(uint32_t kinds) const { return (_kinds & kinds) != 0; }

    // Lookups on this component's object (see GameObject).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Starts a routine on this component: it runs at once up to its first wait, then from the
    // routine step of later frames. Refused (logged, returns an empty handle) when the object is
    // inactive or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this component; no-op for an empty, finished or foreign handle.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    // The parent of this component's object changed.
    virtual void OnTransformParentChanged() {}

    void OnDestroyRequested() override;
    void AddKind(uint32_t kind) { _kinds |= kind; }

private:
    friend class GameObject;
    friend struct detail::World;

    GameObject* _gameObject = nullptr;
    size_t _worldIndex = SIZE_MAX;  // slot in the world's update list
    uint32_t _kinds = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false;  // OnEnable delivered, OnDisable not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyedCalled = false;
};

}  // namespace engine
