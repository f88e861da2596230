#pragma once
// NetworkAdWrapper: the working AdWrapper. Serves banners, interstitials and rewarded
// advertisements of the (simulated) mobile network through three per-kind wrappers and adds the
// interstitial pacing gate.
//
// Init, in order: NetworkConfiguration::Init(IsTest, TestDevices); the banner wrapper (BannerId,
// at the top when BannerPosition is Top; it requests the first banner); the interstitial wrapper
// (InterstitialId; first load); the reward wrapper (RewardId; first load);
// InterstitialAvailableDelay(StartDelaySeconds). Without a configuration (SetConfig) a default one
// stands in (no ids, so every load fails and is logged).
//
// Pacing: InterstitialAvailableDelay(d) closes the gate, logs
// "InterstitialAvailableDelay False     with delay = <d>", and reopens it after d seconds of game
// time through one pending delayed call of the Updater (a new delay replaces the pending one), or
// at once when d <= 0. ShowInterstitial restarts the delay (DelayBetweenAdsSeconds) whether or not
// the show succeeded; ShowReward does so too when RewardAdsIsRestartDelay is set.
//
// OnFullScreenAdClosed (the contract's notification) is raised when an interstitial or a rewarded
// advertisement of the per-kind wrappers has closed.
//
// CheckAvailableAd (the service's 5-second cycle): requests a banner while none has ever loaded, and
// an interstitial or rewarded ad when none is held or the held one cannot be shown. Loads in flight
// are not tracked.
#include <memory>

#include "ads/AdWrapper.h"
#include "ads/NetworkAdsConfig.h"

namespace tavik {

class NetworkBannerWrapper;
class NetworkInterstitialWrapper;
class NetworkRewardWrapper;

class NetworkAdWrapper final : public AdWrapper {
public:
    ~NetworkAdWrapper() override;

    // The authored settings (set before Init).
    void SetConfig(std::shared_ptr<const NetworkAdsConfig> config) { _config = std::move(config); }
    const NetworkAdsConfig& Config() const;

    void Init() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial() override;
    bool IsRewardAvailable() override;
    void ShowReward(AdCallback callbackComplete, AdCallback callbackFail) override;
    bool IsBannerAvailable() override;
    bool IsShowBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() override;
    void CheckAvailableAd() override;

    void InterstitialAvailableDelay(float delay);
    void InterstitialAvailable();
    void OnInitComplete() {}

    bool IsGateOpen() const { return _isInterstitialAvailable; }
    NetworkBannerWrapper* BannerWrapper() const { return _bannerWrapper.get(); }
    NetworkInterstitialWrapper* InterstitialWrapper() const { return _interstitialWrapper.get(); }
    NetworkRewardWrapper* RewardWrapper() const { return _rewardWrapper.get(); }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<const NetworkAdsConfig> _config;
    std::shared_ptr<NetworkBannerWrapper> _bannerWrapper;
    std::shared_ptr<NetworkInterstitialWrapper> _interstitialWrapper;
    std::shared_ptr<NetworkRewardWrapper> _rewardWrapper;
    bool _isInterstitialAvailable = false;
};

}  // namespace tavik
