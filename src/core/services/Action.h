#pragma once
// A callback without arguments that can be found again: C++ lambdas have no identity, so a
// callback that must later be removed ("the same target and the same method") carries one.
//
//   Action a = Action::Of<&Menu::OnShowDone>(this);  // identity: (this, &Menu::OnShowDone)
//   Action b = [] { ... };                           // anonymous: never matches another action
//   a.SameAs(Action::Of<&Menu::OnShowDone>(this))    // true
//
// Of<&T::M>(target) on an engine object (component, game object) holds a checked reference, so
// calling it after the target was deleted does nothing instead of touching freed memory.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace tavik {

// A distinct number for each member function named at compile time.
template <auto Method>
uintptr_t MethodTag() {
    static const char tag = 0;
    return reinterpret_cast<uintptr_t>(&tag);
}

class Action {
public:
    Action() = default;
    // Anonymous action (found again only through a handle, never by identity).
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&> &&
                                                      !std::is_same_v<std::decay_t<F>, Action>>>
    Action(F&& fn) : _fn(std::forward<F>(fn)) {}  // NOLINT: implicit so plain lambdas pass
    Action(std::function<void()> fn, const void* target, uintptr_t method)
        : _fn(std::move(fn)), _target(target), _method(method) {}

    // The member function `Method` of `target`, with the identity (target, Method).
    template <auto Method, typename T>
    static Action Of(T* target) {
        std::function<void()> fn;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            engine::Ref<T> ref(target);
            fn = [ref] {
                if (T* t = ref.Get()) (t->*Method)();
            };
        } else {
            fn = [target] { (target->*Method)(); };
        }
        return Action(std::move(fn), target, MethodTag<Method>());
    }

    void operator()() const {
        if (_fn) _fn();
    }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    bool IsEmpty() const { return !_fn; }

    // Same target and same method. Anonymous actions match nothing.
    bool SameAs(const Action& other) const {
        return _target && _target == other._target && _method == other._method;
    }
    const void* Target() const { return _target; }
    uintptr_t Method() const { return _method; }

private:
    std::function<void()> _fn;
    const void* _target = nullptr;
    uintptr_t _method = 0;
};

}  // namespace tavik
