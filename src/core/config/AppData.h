#pragma once
// AppData: the application data handed to every service at start (BaseService::Init). The start
// scene reads it from "config/AppData.json" (an AdvancedAppData, core/config/AdvancedAppData.h); a plain
// AppData stands in when that record is missing, so services always receive one.
//
// Ownership: shared. The preloader, each service and BaseGameConfig hold the same object; it is
// read-only after start-up.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/persistence/ConfigAsset.h"

namespace tavik {

class AppData : public ConfigAsset {
public:
    // Scenes of the mobile build (build tooling; not read at run time).
    std::vector<std::string> ScenesMobile;
    // Developer build: enables the developer tools.
    bool IsDebug = false;
    // Extra configurations, looked up by their exact type.
    std::vector<std::shared_ptr<ConfigAsset>> CustomConfigs;

    // The first entry of CustomConfigs whose run-time type is exactly T (a subclass of T does not
    // match), or null. Not owned: valid while this AppData holds the entry.
    template <typename T>
    T* GetCustomConfig() const {
        for (const auto& c : CustomConfigs) {
            if (!c) continue;
            const auto& object = *c;
            if (typeid(object) == typeid(T)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
};

}  // namespace tavik
