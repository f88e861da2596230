/*
 * Routes static registration calls through a plain global pointer to the most recently constructed
 * service.
 */
#include "core/services/SaveService.h"

#include "engine/base/Log.h"

namespace tavik {

namespace {
SaveService* g_instance = nullptr;
}

SaveService* SaveService::Instance() { return g_instance; }

SaveService::SaveService() { g_instance = this; }

SaveService::~SaveService() {
    // An older instance destroyed after a newer one was created must not clear the newer one's
    // pointer.
    if (g_instance == this) g_instance = nullptr;
}

void SaveService::RegistrSaveUnit(ISaveUnit* unit) {
    if (!g_instance) {
        engine::Log::Error("SaveService.RegistrSaveUnit: no save service");
        return;
    }
    g_instance->_registry.RegistrSaveUnit(unit);
}

void SaveService::UnregistrSaveUnit(ISaveUnit* unit) {
    if (g_instance) g_instance->_registry.UnregistrSaveUnit(unit);
}

}  // namespace tavik
