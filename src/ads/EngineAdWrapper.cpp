/*
 * Stands in for a wrapper without a working network: apart from Init and IsShowBanner, its
 * operations throw NotImplementedError with their own name. Those two return normally, so starting
 * it succeeds, while an availability query or a reload pass ends in the exception.
 */
#include "ads/EngineAdWrapper.h"

namespace tavik {

void EngineAdWrapper::Init() {}
bool EngineAdWrapper::IsInterstitialAvailable() {
    throw NotImplementedError("EngineAdWrapper.IsInterstitialAvailable");
}
void EngineAdWrapper::ShowInterstitial() { throw NotImplementedError("EngineAdWrapper.ShowInterstitial"); }
bool EngineAdWrapper::IsRewardAvailable() { throw NotImplementedError("EngineAdWrapper.IsRewardAvailable"); }
void EngineAdWrapper::ShowReward(AdCallback, AdCallback) {
    throw NotImplementedError("EngineAdWrapper.ShowReward");
}
bool EngineAdWrapper::IsBannerAvailable() { throw NotImplementedError("EngineAdWrapper.IsBannerAvailable"); }
// Callers that test this before HideBanner or GetBannerHeight, as AdsService does, never reach
// those throwing methods.
bool EngineAdWrapper::IsShowBanner() { return false; }
void EngineAdWrapper::ShowBanner() { throw NotImplementedError("EngineAdWrapper.ShowBanner"); }
void EngineAdWrapper::HideBanner() { throw NotImplementedError("EngineAdWrapper.HideBanner"); }
float EngineAdWrapper::GetBannerHeight() { throw NotImplementedError("EngineAdWrapper.GetBannerHeight"); }
void EngineAdWrapper::CheckAvailableAd() { throw NotImplementedError("EngineAdWrapper.CheckAvailableAd"); }

}  // namespace tavik
