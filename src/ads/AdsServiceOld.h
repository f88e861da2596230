#pragma once
// AdsServiceOld: the earlier advertising manager, kept beside AdsService. Nothing in the game starts
// or calls it. Wrappers are registered per advertisement type (AdWrapperType) and follow the
// load-and-show contract IAdWrapper (ads/AdWrapperContracts.h).
//
// One instance per process through Instance(), created on first access; Dispose() forgets it (and
// cancels its pending delayed calls). Registered wrappers are not owned: they must outlive their
// registration while the manager is used; the manager's subscriptions to them end safely
// with it even when they are gone first. Pacing and the reload cycle use the Updater's delayed calls in
// game time; without an Updater they are not scheduled (an error line is logged). Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "ads/AdWrapperContracts.h"
#include "core/config/AppDataRecords.h"
#include "engine/base/Event.h"

namespace tavik {

class AdsServiceOld {
public:
    static AdsServiceOld& Instance();
    // Forgets the single instance; the next Instance() makes a new one.
    static void Dispose();

    // Logs "ServiceAds.Init: is debug = <flag>", keeps the settings, closes the interstitial gate for
    // the interstitial settings' StartDelay and starts the reload cycle.
    void Init(AdsData adsData, bool isDebug);
    const AdsData& Data() const { return _data; }

    // Appends `wrapper` to its type's list and forwards its OnRefresh (rewarded wrappers as
    // OnRefreshVideoReward, banner wrappers as OnRefreshBanner); then raises OnRefreshBanner.
    void AddWrapper(AdWrapperType type, IAdWrapper* wrapper);
    // The list of that type, or null.
    const std::vector<IAdWrapper*>* GetWrappers(AdWrapperType type) const;

    bool IsAvailableAd(AdWrapperType type);
    // The first loaded wrapper of the type shows; answers whether one did. Logs
    // "ServiceAds.ShowAd: Not find wrapper for type = <type>" when the type has no list.
    bool ShowAd(AdWrapperType type, AdCallback callbackComplete = nullptr, AdCallback callbackFail = nullptr);
    // Hide on every wrapper of the type (`callbackComplete` is not called).
    void HideAd(AdWrapperType type, AdCallback callbackComplete = nullptr);

    void ShowBanner();
    void HideBanner();
    void CheckBannerState();
    // Height of the first shown banner wrapper; the simulated height when none is shown.
    float GetBannerHeight();
    bool BannerIsTop();
    bool GetBannerIsTop() { return BannerIsTop(); }
    void BannerPositionTo(BannerPositionType type);
    // Toggles a simulated banner height between 0 and 100 (layout work) and raises OnRefreshBanner.
    void EmulateBanner();

    void TryShowInterstitial();
    void ShowVideoRewarded(const std::string& fromPlace, AdCallback callbackComplete,
                           AdCallback callbackFail = nullptr);
    void ShowAnyVideoRewarded(AdCallback callbackComplete, AdCallback callbackFail = nullptr);
    bool IsAnyInterstitialAvailable();
    bool IsAnyRewardAvailable();
    bool IsRewardAvailable(const std::string& name);
    // The first native wrapper gets the view and shows; logs
    // "ServiceAds.ShowNative: wrappers is null or empty" without one.
    void ShowNative(INativeAdView* view);

    bool IsInterstitialGateOpen() const { return _isInterstitialAvailable; }

    engine::Event<> OnRefreshBanner;
    engine::Event<bool> OnRefreshVideoReward;
    engine::Event<> OnShowVideoReward;

    ~AdsServiceOld();

private:
    AdsServiceOld() = default;
    void InterstitialAvailableDelay(float delay);
    void InterstitialAvailable() { _isInterstitialAvailable = true; }
    void CheckInternetConnection();

    AdsData _data;
    std::map<AdWrapperType, std::vector<IAdWrapper*>> _wrappersMap;
    std::vector<engine::Connection> _connections;  // forwarded OnRefresh subscriptions
    float _fakeBannerHeigth = 0.f;
    bool _isInterstitialAvailable = false;
};

}  // namespace tavik
