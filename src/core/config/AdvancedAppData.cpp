/*
 * Builds the display and save names of an application variant and applies its data at start.
 * Custom game data is initialised first; then the company selects a privacy link, which is stored
 * as a text resource.
 */
#include "core/config/AdvancedAppData.h"

#include <algorithm>

#include "core/config/BaseGameConfig.h"
#include "core/config/PrivacyPolicyConfig.h"
#include "core/persistence/ResourcesStore.h"
#include "engine/base/Log.h"

namespace tavik {

std::string AdvancedAppData::Fullname() const {
    return engine::Format("{0}: {1} {2}       v:{3}-{4}", CompanyName(Company), Name, Postfix, Version,
                          VersionCode);
}

std::string AdvancedAppData::FullnameForSave() const {
    // Name "My Game", postfix "Lite", version 1.2 and code 7 give "My-Game-Lite-v-1.2-7"; an empty
    // postfix leaves two hyphens in a row.
    std::string s = engine::Format("{0}-{1}-v-{2}-{3}", Name, Postfix, Version, VersionCode);
    std::replace(s.begin(), s.end(), ' ', '-');
    return s;
}

void AdvancedAppData::Init() {
    InitCustomData();
    InitPrivacyPolicy();
}

void AdvancedAppData::InitCustomData() {
    if (CustomData) CustomData->Init();
}

void AdvancedAppData::InitPrivacyPolicy() {
    // The installed data names the company; before anything is installed this record speaks for
    // itself instead of reading through an empty slot.
    CompanyEnum company =
        BaseGameConfig::advancedAppData ? BaseGameConfig::advancedAppData->Company : Company;
    std::shared_ptr<const PrivacyPolicyConfig> table = PrivacyPolicyConfig::Shared();
    // A table that could not be obtained ends the same way as a company without an entry.
    const std::string* link = table ? table->Find(company) : nullptr;
    if (!link) {
        engine::Log::Error("Unknown company privacy");
        return;
    }
    ResourcesStore::SetResource(ResourcesStore::PrivacyPolicy, std::string_view(*link));
}

}  // namespace tavik
