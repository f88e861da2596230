#pragma once
// NetworkAdsConfig: the authored settings of the network wrapper, read from
// "config/NetworkAdsConfig.json" (members by field name; unknown members ignored, missing ones keep
// the defaults below):
//   { "_ios": { "AppId": "", "BannerId": "", "InterstitialId": "", "RewardId": "" },
//     "_android": { ... }, "ShowBannerOnStart": false, "BannerPosition": "Bottom" (or 0 / 1),
//     "StartDelaySeconds": 30, "DelayBetweenAdsSeconds": 60, "RewardAdsIsRestartDelay": true,
//     "IsTest": true, "TestDevices": ["..."] }
// Read-only once loaded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/ConfigAsset.h"

namespace tavik {

// Advertisement unit ids of one platform. The wrappers read the last three; AppId is the network's
// application id, read by no code.
struct NetworkIdsConfig {
    std::string AppId;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardId;
};

enum class BannerPosition { Bottom = 0, Top = 1 };

class NetworkAdsConfig : public ConfigAsset {
public:
    static constexpr std::string_view DefaultPath = "config/NetworkAdsConfig.json";

    NetworkIdsConfig _ios;
    NetworkIdsConfig _android;
    // Carried, not consulted: the banner is requested at start-up and shown when loaded.
    bool ShowBannerOnStart = false;
    ::tavik::BannerPosition BannerPosition = ::tavik::BannerPosition::Bottom;
    // Seconds after start-up before the first interstitial may be shown.
    int32_t StartDelaySeconds = 0;
    // Seconds after an interstitial (and, with RewardAdsIsRestartDelay, a rewarded show) before the
    // next interstitial may be shown.
    int32_t DelayBetweenAdsSeconds = 0;
    bool RewardAdsIsRestartDelay = false;
    // Test mode: this device and TestDevices are registered as test devices.
    bool IsTest = false;
    std::vector<std::string> TestDevices;

    const NetworkIdsConfig& IOS() const { return _ios; }
    const NetworkIdsConfig& Android() const { return _android; }
    // The ids of the platform the game is built for: the Android ids, as in an Android build.
    const NetworkIdsConfig& Ids() const { return _android; }

    // The record at `path` below the assets folder, or nullopt (logged by the config loader).
    [[nodiscard]] static std::optional<NetworkAdsConfig> Load(std::string_view path = DefaultPath);
};

}  // namespace tavik
