#pragma once
// AdvancedAppData: the application data of one application variant (name, company, version,
// identifiers, advertising and analytics settings, custom game data). Read from
// "config/AppData.json" by the start scene; installed as the process-wide current data by
// AdvancedAppService (BaseGameConfig::advancedAppData) once AppService has started.
//
// The running game reads Company, CustomData and IsDebug; Version and VersionCode feed
// BaseGameConfig::Version(); AppBundle, Name and Version feed engine::Application. The rest is
// authored data for build tooling and the legacy ad manager.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/config/AppData.h"
#include "core/config/AppDataRecords.h"
#include "core/config/BaseGameData.h"
#include "core/config/CompanyEnum.h"

namespace tavik {

class NetworkAdsConfig;  // advertising configuration of the network ad wrappers
struct ResourcesConfig;  // core/persistence/UserData.h

class AdvancedAppData : public AppData {
public:
    std::string Name;
    CompanyEnum Company = CompanyEnum::Unknown;
    std::string Postfix;
    std::string AppBundle;
    std::string AppIdInAppStore;
    std::string EngineCloudProjectId;
    std::string Version;
    int32_t VersionCode = 0;
    std::vector<std::string> ScenesWebGL;
    std::vector<std::string> Defines;
    std::shared_ptr<NetworkAdsConfig> NetworkAds;  // not read from AppData.json
    AnalyticsData Analytics;
    LocalPushesData LocalPushes;
    AppPlatformData Android;
    AppPlatformData IOS;
    std::shared_ptr<BaseGameData> CustomData;
    std::shared_ptr<const ResourcesConfig> resourcesConfig;
    std::shared_ptr<ConfigAsset> RemoteGameConfig;  // not read from AppData.json
    bool IsAvailableRemoteConfig = false;

    // "<Company>: <Name> <Postfix>       v:<Version>-<VersionCode>"
    std::string Fullname() const;
    // "<Name>-<Postfix>-v-<Version>-<VersionCode>" with every space replaced by "-".
    std::string FullnameForSave() const;

    // Applies the installed data: InitCustomData, then InitPrivacyPolicy.
    void Init();
    // CustomData->Init() when custom data is present.
    void InitCustomData();
    // Stores the privacy-policy link of the current data's company (BaseGameConfig, else this
    // record's own company) as the text resource "PrivacyPolicy". A company without a link logs
    // "Unknown company privacy" and stores nothing.
    void InitPrivacyPolicy();
};

// JSON forms, members named as the fields. In AdvancedAppData, "CustomData" and "resourcesConfig"
// are either an inline record or the path of another configuration record ("config/...json",
// read through ConfigLoader); "NetworkAds" and "RemoteGameConfig" are not read here.
void from_json(const nlohmann::ordered_json& j, AnalyticsData& v);
void from_json(const nlohmann::ordered_json& j, LocalPushData& v);
void from_json(const nlohmann::ordered_json& j, LocalPushesData& v);
void from_json(const nlohmann::ordered_json& j, LeaderboardData& v);
void from_json(const nlohmann::ordered_json& j, AppPlatformData& v);
void from_json(const nlohmann::ordered_json& j, AdIdData& v);
void from_json(const nlohmann::ordered_json& j, AdData& v);
void from_json(const nlohmann::ordered_json& j, BannerAdData& v);
void from_json(const nlohmann::ordered_json& j, InterstitialAdData& v);
void from_json(const nlohmann::ordered_json& j, AdsData& v);
void from_json(const nlohmann::ordered_json& j, AdvancedAppData& v);

}  // namespace tavik
