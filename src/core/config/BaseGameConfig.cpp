/*
 * Reads through one process-wide pointer, checking it first so that calls before installation get
 * neutral results.
 */
#include "core/config/BaseGameConfig.h"

namespace tavik {

std::shared_ptr<AdvancedAppData> BaseGameConfig::advancedAppData;

bool BaseGameConfig::IsDebug() { return advancedAppData && advancedAppData->IsDebug; }

std::string BaseGameConfig::Version() {
    if (!advancedAppData) return {};
    return "v. " + advancedAppData->Version + "." + std::to_string(advancedAppData->VersionCode);
}

BaseGameData* BaseGameConfig::GameData() {
    // Not owned by the caller: valid only while the custom data object is kept alive.
    return advancedAppData ? advancedAppData->CustomData.get() : nullptr;
}

}  // namespace tavik
