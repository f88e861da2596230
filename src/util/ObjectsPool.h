#pragma once
// ObjectsPool<T>: reusable copies of a template, T the component looked up on each copy.
//
//   auto pool = ObjectsPool<FigureView>::NewInstance(4, figurePrefab, parentObject, true);
//   FigureView* v = pool->Pop();   // an idle copy (the oldest) or a fresh one, active
//   pool->Push(v);                 // back to the idle list, deactivated when autoDisable
//
// The pool owns its idle copies' places in the list, not the objects: the scene owns them, and a
// copy destroyed meanwhile is skipped quietly. A copy handed out belongs to the caller until it is
// pushed back. The copies made at creation are always deactivated, whatever autoDisable says.
// Pop returns null only when the template builds nothing or lacks a T.
#include <deque>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace tavik {

template <typename T>
class ObjectsPool {
public:
    static std::unique_ptr<ObjectsPool> NewInstance(int capacity, engine::Prefab templ,
                                                    engine::GameObject* parent, bool autoDisable) {
        std::unique_ptr<ObjectsPool> pool(new ObjectsPool(std::move(templ), parent));
        pool->_autoDisable = true;
        for (int i = 0; i < capacity; ++i)
            if (T* t = pool->Create()) pool->Push(t);
        pool->_autoDisable = autoDisable;
        return pool;
    }

    T* Pop() {
        T* obj = nullptr;
        while (!obj && !_list.empty()) {
            obj = _list.front().Get();
            _list.pop_front();
        }
        if (!obj) obj = Create();
        if (obj) obj->GetGameObject()->SetActive(true);
        return obj;
    }

    void Push(T* obj) {
        if (!obj) return;
        if (_autoDisable) obj->GetGameObject()->SetActive(false);
        _list.emplace_back(obj);
    }

    size_t IdleCount() const { return _list.size(); }

private:
    ObjectsPool(engine::Prefab templ, engine::GameObject* parent)
        : _template(std::move(templ)), _parent(parent) {}

    T* Create() {
        engine::GameObject* go = _template.Instantiate(_parent.Get());
        return go ? go->GetComponent<T>() : nullptr;
    }

    std::deque<engine::Ref<T>> _list;
    engine::Prefab _template;
    engine::Ref<engine::GameObject> _parent;
    bool _autoDisable = true;
};

}  // namespace tavik
