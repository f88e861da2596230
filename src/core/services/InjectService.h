#pragma once
// Field injection: a process-wide registry from an exact type to one object of that type.
//
// Services bind themselves under their own type when they start (`InjectService::Bind(this)` in a
// service whose static type is the service class, or `Bind<ResourcesService>(this)`); components
// call `InjectService::BindFields(this)` when they are created or start, and every field they
// declare (see InjectField.h) whose declared type has a binding receives that object.
//
// Rules:
//   - Look-up is by exact type: a field of a base type of the bound object, or a binding made under
//     a base type, does not match.
//   - A second binding of a type replaces the first; fields filled before keep the first object.
//   - A field whose type has no binding keeps its value; nothing is logged.
//   - A binding of an engine object that has since been deleted counts as no binding (the field
//     keeps its value instead of receiving a dangling pointer).
//   - OnBindAction is raised after every binding.
// Main thread only. BindFields builds a small list per call; it is not meant for every frame.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/services/InjectField.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"

namespace tavik {

class InjectService {
public:
    // Binds `obj` under T, the type named at the call (not the object's run-time type).
    template <typename T>
    static void Bind(T* obj) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            std::weak_ptr<const engine::Object*> token;
            if (obj) token = static_cast<const engine::Object*>(obj)->AliveToken();
            Bind(std::type_index(typeid(T)), static_cast<void*>(obj), std::move(token), obj != nullptr);
        } else {
            Bind(std::type_index(typeid(T)), static_cast<void*>(obj), {}, false);
        }
    }

    // Stores `obj` under `type`, replacing an earlier binding, then raises OnBindAction. `obj` must
    // point at an object of exactly `type` (fields of that type receive it as such). When `tracked`,
    // `alive` is the object's alive token and the binding lapses when the object is deleted.
    static void Bind(std::type_index type, void* obj, std::weak_ptr<const engine::Object*> alive = {},
                     bool tracked = false);

    // Fills the declared fields of `target` from the bindings. Null is ignored.
    static void BindFields(IInjectable* target);

    // The object bound under exactly T, or null.
    template <typename T>
    static T* Get() {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }
    static bool IsBound(std::type_index type) { return Find(type) != nullptr; }

    // Raised after every Bind (static; nothing in the game needs it, tools may).
    static engine::Event<>& OnBindAction();

    // The game never unbinds; these serve tests and tools that run several engines in one process.
    template <typename T>
    static void Unbind() {
        Unbind(std::type_index(typeid(T)));
    }
    static void Unbind(std::type_index type);
    static void Clear();

private:
    static void* Find(std::type_index type);
};

}  // namespace tavik
