/*
 * Turns the JSON of the application data into its records, with one from_json overload for each
 * record type. AdvancedAppData is the root: its nested records and lists are converted by the
 * overloads of their own types. Custom data and the resources configuration may instead name
 * another file, which is then read through ConfigLoader. Companies and colours have their own
 * readers because they accept more than one JSON form.
 */
#include <nlohmann/json.hpp>

#include "core/config/AdvancedAppData.h"
#include "core/config/ConfigLoaderJson.h"
#include "core/persistence/UserData.h"

namespace tavik {

using configjson::ReadMember;
using Json = nlohmann::ordered_json;

namespace {

// An inline record or the path of another configuration record.
template <typename T>
std::shared_ptr<T> ReadRecordOrReference(const Json& j, const char* name) {
    // An absent or null member gives a null pointer, which InitCustomData, for one, takes as
    // nothing to do.
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return nullptr;
    if (it->is_string()) {
        // When the referenced record cannot be loaded the result is null, and reading of the outer
        // record goes on.
        std::optional<T> loaded = ConfigLoader::Load<T>(it->get_ref<const std::string&>());
        return loaded ? std::make_shared<T>(std::move(*loaded)) : nullptr;
    }
    // Starts from T's defaults. The from_json call is resolved by the type of the value, so T
    // needs an overload in its own namespace; an exception from it passes on to the caller.
    auto value = std::make_shared<T>();
    from_json(*it, *value);
    return value;
}

}  // namespace

void from_json(const Json& j, BaseGameData& v) {
    // Needed because find on a non-object just returns end(): without the check, "CustomData": 5
    // would pass as a record that sets no colour.
    if (!j.is_object()) throw Json::type_error::create(302, "a configuration record must be an object", &j);
    // Null counts as absent, so the default opaque black stays.
    if (auto it = j.find("SceneLoadingColor"); it != j.end() && !it->is_null())
        v.SceneLoadingColor = configjson::ReadColor(*it);
}

void from_json(const Json& j, AnalyticsData& v) {
    ReadMember(j, "IsFirstProvider", v.IsFirstProvider);
    ReadMember(j, "FirstProviderAppId", v.FirstProviderAppId);
    ReadMember(j, "IsSecondProvider", v.IsSecondProvider);
}

void from_json(const Json& j, LocalPushData& v) {
    ReadMember(j, "Name", v.Name);
    ReadMember(j, "Minutes", v.Minutes);
    ReadMember(j, "Title", v.Title);
    ReadMember(j, "Description", v.Description);
}

void from_json(const Json& j, LocalPushesData& v) {
    ReadMember(j, "IsTest", v.IsTest);
    ReadMember(j, "CountSecondsInHour", v.CountSecondsInHour);
    ReadMember(j, "LocalPushes", v.LocalPushes);
}

void from_json(const Json& j, LeaderboardData& v) {
    ReadMember(j, "TimeLeaderboard", v.TimeLeaderboard);
    ReadMember(j, "StepsLeaderboard", v.StepsLeaderboard);
}

void from_json(const Json& j, AppPlatformData& v) {
    ReadMember(j, "IconBg", v.IconBg);
    ReadMember(j, "IconMain", v.IconMain);
    ReadMember(j, "Leaderboard", v.Leaderboard);
}

void from_json(const Json& j, AdIdData& v) {
    ReadMember(j, "Name", v.Name);
    ReadMember(j, "IdAndroid", v.IdAndroid);
    ReadMember(j, "IdIOS", v.IdIOS);
}

void from_json(const Json& j, AdData& v) {
    ReadMember(j, "IsAvailable", v.IsAvailable);
    ReadMember(j, "Ads", v.Ads);
}

void from_json(const Json& j, BannerAdData& v) {
    ReadMember(j, "IsAvailable", v.IsAvailable);
    ReadMember(j, "IsBannerTop", v.IsBannerTop);
    ReadMember(j, "IsShowInStart", v.IsShowInStart);
    ReadMember(j, "Ads", v.Ads);
}

void from_json(const Json& j, InterstitialAdData& v) {
    // The cast selects the AdData overload for the inherited members; without it this function
    // would call itself without end.
    from_json(j, static_cast<AdData&>(v));
    ReadMember(j, "StartDelay", v.StartDelay);
    ReadMember(j, "DelayBetweenAds", v.DelayBetweenAds);
    ReadMember(j, "RewardIsRestartDelay", v.RewardIsRestartDelay);
}

void from_json(const Json& j, AdsData& v) {
    ReadMember(j, "EngineAndroidGameId", v.EngineAndroidGameId);
    ReadMember(j, "EngineIOSGameId", v.EngineIOSGameId);
    ReadMember(j, "AppAndroidId", v.AppAndroidId);
    ReadMember(j, "AppIOSId", v.AppIOSId);
    ReadMember(j, "Banner", v.Banner);
    // Members are looked up by exact name, so the data must use this spelling of the key.
    ReadMember(j, "Insterstitial", v.Insterstitial);
    ReadMember(j, "Reward", v.Reward);
    ReadMember(j, "Native", v.Native);
    ReadMember(j, "Start", v.Start);
    ReadMember(j, "EngineAppId", v.EngineAppId);
}

// Fills the inherited ScenesMobile and IsDebug as well; the inherited CustomConfigs is not read
// from JSON.
void from_json(const Json& j, AdvancedAppData& v) {
    ReadMember(j, "ScenesMobile", v.ScenesMobile);
    ReadMember(j, "IsDebug", v.IsDebug);
    ReadMember(j, "Name", v.Name);
    // Accepts a name or a number, so "Hollin" and 4 give the same company; null or absent leaves
    // the field as it was.
    if (auto it = j.find("Company"); it != j.end() && !it->is_null())
        v.Company = configjson::ReadCompany(*it);
    ReadMember(j, "Postfix", v.Postfix);
    ReadMember(j, "AppBundle", v.AppBundle);
    ReadMember(j, "AppIdInAppStore", v.AppIdInAppStore);
    ReadMember(j, "EngineCloudProjectId", v.EngineCloudProjectId);
    ReadMember(j, "Version", v.Version);
    ReadMember(j, "VersionCode", v.VersionCode);
    ReadMember(j, "ScenesWebGL", v.ScenesWebGL);
    ReadMember(j, "Defines", v.Defines);
    ReadMember(j, "Analytics", v.Analytics);
    ReadMember(j, "LocalPushes", v.LocalPushes);
    ReadMember(j, "Android", v.Android);
    ReadMember(j, "IOS", v.IOS);
    // Assigned rather than merged: an absent member clears a pointer the record already held. The
    // object created is exactly a BaseGameData, so only that type's members are read.
    v.CustomData = ReadRecordOrReference<BaseGameData>(j, "CustomData");
    v.resourcesConfig = ReadRecordOrReference<ResourcesConfig>(j, "resourcesConfig");
    ReadMember(j, "IsAvailableRemoteConfig", v.IsAvailableRemoteConfig);
}

}  // namespace tavik
