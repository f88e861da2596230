// The configuration records read at start-up. The first byte chooses the record; the rest is the
// file. Every reader must give a record or nothing with a log line, never crash or hang. The
// resources configuration has a writer: what it reads is written back and must read the same.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "ads/NetworkAdsConfig.h"
#include "core/config/AdvancedAppData.h"
#include "core/config/BaseGameData.h"
#include "core/config/ConfigLoader.h"
#include "core/config/PrivacyPolicyConfig.h"
#include "core/persistence/UserData.h"
#include "core/sound/SoundsConfig.h"
#include "mirrun/round/MirrunGameConfigJson.h"

namespace {

std::string Dump(const tavik::ResourcesConfig& config) {
    nlohmann::ordered_json j;
    to_json(j, config);
    return j.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string folder = fuzz::Scratch() + "/assets/config/";
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    using tavik::ConfigLoader;
    switch (data[0] % 7) {
    case 0:
        fuzz::WriteFile(folder + "AppData.json", text);
        (void)ConfigLoader::Load<tavik::AdvancedAppData>("config/AppData.json");
        break;
    case 1:
        fuzz::WriteFile(folder + "BaseGameData.json", text);
        (void)ConfigLoader::Load<tavik::BaseGameData>("config/BaseGameData.json");
        break;
    case 2:
        fuzz::WriteFile(folder + "PrivacyPolicy.json", text);
        if (auto policy = ConfigLoader::Load<tavik::PrivacyPolicyConfig>("config/PrivacyPolicy.json"))
            policy->RemoveUnsafeLinks();
        break;
    case 3: {
        fuzz::WriteFile(folder + "ResourcesConfig.json", text);
        auto first = ConfigLoader::Load<tavik::ResourcesConfig>("config/ResourcesConfig.json");
        if (!first) break;
        const std::string written = Dump(*first);
        fuzz::WriteFile(folder + "ResourcesConfig.json", written);
        auto second = ConfigLoader::Load<tavik::ResourcesConfig>("config/ResourcesConfig.json");
        fuzz::Check(second.has_value(), "the written resources configuration does not read");
        fuzz::Check(Dump(*second) == written, "the resources configuration changed on the way back");
        break;
    }
    case 4:
        fuzz::WriteFile(folder + "SoundsConfig.json", text);
        (void)tavik::SoundsConfig::Load("config/SoundsConfig.json");
        break;
    case 5:
        fuzz::WriteFile(folder + "NetworkAdsConfig.json", text);
        (void)tavik::NetworkAdsConfig::Load("config/NetworkAdsConfig.json");
        break;
    default:
        // Grid files named by the configuration read as missing.
        (void)tavik::mirrun::MirrunGameConfigJson::Parse(
            text, "fuzz", [](std::string_view) { return std::optional<std::string>(); });
        break;
    }
    return 0;
}
