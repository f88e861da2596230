#pragma once
// BaseGameConfig: static access to the current application data, installed once at start-up by
// AdvancedAppService (empty until then). Main thread only.
#include <memory>
#include <string>

#include "core/config/AdvancedAppData.h"

namespace tavik {

class BaseGameConfig {
public:
    // The current application data; null until installed.
    static std::shared_ptr<AdvancedAppData> advancedAppData;

    // IsDebug of the current data (false when none is installed).
    static bool IsDebug();
    // "v. <Version>.<VersionCode>" of the current data ("v. 1.4.12"); "" when none is installed.
    static std::string Version();
    // CustomData of the current data, or null.
    static BaseGameData* GameData();
    // CustomData as T (dynamic type check), or null.
    template <typename T>
    static T* GetConfig() {
        return dynamic_cast<T*>(GameData());
    }

    // Empties the current data (tests; a new start).
    static void Reset() { advancedAppData.reset(); }
};

}  // namespace tavik
