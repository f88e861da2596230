/*
 * Keeps one map from type to untyped pointer; Bind writes it, and Find and BindFields read it.
 * Objects are not owned: a tracked entry stays in the map after its object is deleted and is
 * filtered out on reading.
 */
#include "core/services/InjectService.h"

#include <unordered_map>
#include <utility>

namespace tavik {

namespace {

struct Binding {
    void* object = nullptr;
    std::weak_ptr<const engine::Object*> alive;
    // Tells a binding made without a token from one whose object is gone, since an empty weak_ptr
    // also reports expired.
    bool tracked = false;

    void* Get() const { return tracked && alive.expired() ? nullptr : object; }
    bool IsLive() const { return !tracked || !alive.expired(); }
};

std::unordered_map<std::type_index, Binding>& Map() {
    static std::unordered_map<std::type_index, Binding> map;
    return map;
}

}  // namespace

void InjectService::Bind(std::type_index type, void* obj, std::weak_ptr<const engine::Object*> alive,
                         bool tracked) {
    Map().insert_or_assign(type, Binding{obj, std::move(alive), tracked});
    // Raised after the map is written, so a listener that calls BindFields already finds the new
    // object.
    OnBindAction().Invoke();
}

void InjectService::BindFields(IInjectable* target) {
    if (!target) return;
    InjectTable table(typeid(*target));
    target->DeclareInjectFields(table);
    auto& map = Map();
    for (const InjectField& field : table.Fields()) {
        auto it = map.find(field.Type());
        // A binding of a deleted object is treated as absent: the field keeps its value.
        if (it == map.end() || !it->second.IsLive()) continue;
        field.Set(it->second.object);
    }
}

void* InjectService::Find(std::type_index type) {
    auto& map = Map();
    auto it = map.find(type);
    return it == map.end() ? nullptr : it->second.Get();
}

engine::Event<>& InjectService::OnBindAction() {
    static engine::Event<> event;
    return event;
}

void InjectService::Unbind(std::type_index type) { Map().erase(type); }

void InjectService::Clear() { Map().clear(); }

}  // namespace tavik
