#pragma once
// Identity and checked references for everything the engine owns (game objects and components).
//
// An Object carries a shared "alive" token that dies with it. `Ref<T>` keeps a weak reference to
// that token next to the raw pointer, so a reference that outlives the current call (a tween's
// target, a routine's host, a view's model object) reads as null once the object is gone, instead
// of dangling. Raw pointers are fine within one call.
//
// Destroy() is deferred: the object keeps working until the end of the current frame, then gets
// OnDisable and OnDestroy and is deleted (see GameObject). IsDestroying() tells whether a Destroy is
// pending.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never 0.
    uint64_t InstanceId() const { return _instanceId; }
    // True once Destroy was called on this object (or on the game object that owns it).
    bool IsDestroying() const { return _destroying; }

    // Marks `obj` for destruction at the end of the frame (a game object takes its children and
    // components with it; a component goes alone). Safe on null and on objects already marked.
    static void Destroy(Object* obj);

    // The token a Ref watches; expires when the object is deleted.
    const std::shared_ptr<const Object*>& AliveToken() const { return _alive; }

protected:
    // Called by Destroy (once); the subclass queues the real work.
    virtual void OnDestroyRequested() = 0;
    void SetDestroying() { _destroying = true; }

private:
    std::shared_ptr<const Object*> _alive;
    uint64_t _instanceId;
    bool _destroying = false;
};

// A checked reference: Get() is null after the object was deleted. Copyable, cheap (a pointer and
// a weak count). Two Refs are equal when made from the same object (not merely the same address).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : _ptr(obj) {  // NOLINT: implicit from a pointer is the point
        if (obj) _token = static_cast<const Object*>(obj)->AliveToken();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const { return (_ptr && !_token.expired()) ? _ptr : nullptr; }
    // Alive and no Destroy pending.
    bool IsValid() const {
        T* p = Get();
        return p && !static_cast<const Object*>(p)->IsDestroying();
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        _ptr = nullptr;
        _token.reset();
    }
    // The pointer it was made from, alive or not (for identity only; never dereference).
    const T* Raw() const { return _ptr; }

    // Same object: the same address and the same life (a dead object's address may be reused).
    bool operator==(const Ref& o) const {
        return _ptr == o._ptr && !_token.owner_before(o._token) && !o._token.owner_before(_token);
    }
    // The live object at `p` (false for a dead one, even at the same address).
    bool operator==(const T* p) const { return p && Get() == p; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const Object*> _token;
};

}  // namespace engine
