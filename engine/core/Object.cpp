#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _alive(std::make_shared<const Object*>(this)), _instanceId(g_nextInstanceId++) {}

Object::~Object() = default;  // releasing _alive expires every Ref to this object

void Object::Destroy(Object* obj) {
    if (!obj || obj->_destroying) return;
    obj->OnDestroyRequested();
}

}  // namespace engine
