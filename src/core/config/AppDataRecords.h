#pragma once
// The smaller records of the application data (AdvancedAppData): analytics switches, the local
// notification plan, per-platform icons and leaderboards, and the advertising ids used by the
// legacy ad manager. Plain records with their authored defaults; the JSON forms are in
// core/config/AdvancedAppDataJson.cpp.
#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

// Switches of the analytics providers: a first provider with its application id, and a second one.
struct AnalyticsData {
    bool IsFirstProvider = false;
    std::string FirstProviderAppId;
    bool IsSecondProvider = false;
};

struct LocalPushData {
    std::string Name;
    float Minutes = 0.f;
    std::string Title;
    std::string Description;
};

struct LocalPushesData {
    bool IsTest = false;
    int32_t CountSecondsInHour = 3600;
    std::vector<LocalPushData> LocalPushes;
};

struct LeaderboardData {
    std::string TimeLeaderboard;
    std::string StepsLeaderboard;
};

// Icons are picture paths in the assets folder ("" for none).
struct AppPlatformData {
    std::string IconBg;
    std::string IconMain;
    LeaderboardData Leaderboard;
};

struct AdIdData {
    std::string Name = "Unknown name";
    std::string IdAndroid;
    std::string IdIOS;

    const std::string& Id() const { return IdAndroid; }
};

struct AdData {
    bool IsAvailable = false;
    std::vector<AdIdData> Ads;
};

struct BannerAdData {
    bool IsAvailable = false;
    bool IsBannerTop = false;
    bool IsShowInStart = false;
    std::vector<AdIdData> Ads;
};

struct InterstitialAdData : AdData {
    int32_t StartDelay = 0;
    int32_t DelayBetweenAds = 0;
    bool RewardIsRestartDelay = false;
};

// Advertising settings of the legacy ad manager.
struct AdsData {
    std::string EngineAndroidGameId;
    std::string EngineIOSGameId;
    std::string AppAndroidId;
    std::string AppIOSId;
    BannerAdData Banner;
    InterstitialAdData Insterstitial;
    AdData Reward;
    AdData Native;
    AdData Start;
    std::string EngineAppId;

    const std::string& EngineGameId() const { return EngineAndroidGameId; }
};

}  // namespace tavik
