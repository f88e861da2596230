/*
 * Turns the settings JSON into a NetworkAdsConfig. The from_json overloads are the hooks
 * nlohmann's conversion finds by argument-dependent lookup, so they must stay in the namespace of
 * the types they fill. The banner position goes through a reader of its own because it may be text
 * or a number.
 */
#include "ads/NetworkAdsConfig.h"

#include <cctype>

#include "core/config/ConfigLoaderJson.h"

namespace tavik {

void from_json(const nlohmann::ordered_json& j, NetworkIdsConfig& ids) {
    using configjson::ReadMember;
    ReadMember(j, "AppId", ids.AppId);
    ReadMember(j, "BannerId", ids.BannerId);
    ReadMember(j, "InterstitialId", ids.InterstitialId);
    ReadMember(j, "RewardId", ids.RewardId);
}

namespace {

// "Bottom" / "Top" (any case) or 0 / 1; anything else is the wrong shape.
BannerPosition ReadBannerPosition(const nlohmann::ordered_json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The cast to unsigned char matters: tolower is undefined for the negative values a plain
        // char can hold.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "bottom") return BannerPosition::Bottom;
        if (s == "top") return BannerPosition::Top;
    } else if (j.is_number_integer()) {
        // An integer such as 2 matches neither test and falls through to the throw, as "middle"
        // does above; 1.0 is a float to the library and is rejected too.
        auto v = j.get<int64_t>();
        if (v == 0) return BannerPosition::Bottom;
        if (v == 1) return BannerPosition::Top;
    }
    throw nlohmann::ordered_json::type_error::create(
        302, "BannerPosition must be \"Bottom\", \"Top\", 0 or 1", &j);
}

}  // namespace

void from_json(const nlohmann::ordered_json& j, NetworkAdsConfig& c) {
    using configjson::ReadMember;
    ReadMember(j, "_ios", c._ios);
    ReadMember(j, "_android", c._android);
    ReadMember(j, "ShowBannerOnStart", c.ShowBannerOnStart);
    // A missing or null member keeps the position already in c. A wrong shape throws from here, so
    // the members read below stay as they were.
    if (auto it = j.find("BannerPosition"); it != j.end() && !it->is_null())
        c.BannerPosition = ReadBannerPosition(*it);
    ReadMember(j, "StartDelaySeconds", c.StartDelaySeconds);
    ReadMember(j, "DelayBetweenAdsSeconds", c.DelayBetweenAdsSeconds);
    ReadMember(j, "RewardAdsIsRestartDelay", c.RewardAdsIsRestartDelay);
    ReadMember(j, "IsTest", c.IsTest);
    ReadMember(j, "TestDevices", c.TestDevices);
}

std::optional<NetworkAdsConfig> NetworkAdsConfig::Load(std::string_view path) {
    return ConfigLoader::Load<NetworkAdsConfig>(path);
}

}  // namespace tavik
