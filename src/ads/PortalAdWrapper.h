#pragma once
// PortalAdWrapper: the wrapper of a web-portal advertising network, in a build without that
// network. Init logs the error "Need added define TV_PORTAL_ADS"; every query answers false (the
// banner height 0) and every action does nothing (ShowReward calls neither callback), so in the
// service's list it never serves a request.
#include "ads/AdWrapper.h"

namespace tavik {

class PortalAdWrapper final : public AdWrapper {
public:
    void Init() override;
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardAvailable() override { return false; }
    void ShowReward(AdCallback, AdCallback) override {}
    bool IsBannerAvailable() override { return false; }
    bool IsShowBanner() override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float GetBannerHeight() override { return 0.f; }
    void CheckAvailableAd() override {}
};

}  // namespace tavik
