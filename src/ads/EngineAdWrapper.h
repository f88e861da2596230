#pragma once
// EngineAdWrapper: the place of a second advertising network, identified by a game id per
// platform. Not integrated in this build: Init does nothing, IsShowBanner answers false, and every
// other operation throws NotImplementedError. Keep it out of AdsService's wrapper list (the reload
// cycle calls CheckAvailableAd on every listed wrapper; the service contains such a failure, logs
// it and treats the wrapper as unable to serve).
#include <string>

#include "ads/AdWrapper.h"

namespace tavik {

class EngineAdWrapper final : public AdWrapper {
public:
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

    // Editor values; not used by this build.
    std::string _iosGameId;
    std::string _androidGameId;
    bool _testMode = false;
    // The id of the platform the game is built for (the Android id, as in an Android build).
    const std::string& GameId() const { return _androidGameId; }
};

}  // namespace tavik
