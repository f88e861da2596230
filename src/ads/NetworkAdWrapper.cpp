/*
 * Joins the three per-kind wrappers behind one interface and decides when an interstitial may be
 * offered. Init builds the wrappers, each of which starts its own first load, and then closes the
 * pacing gate. Show calls go to the wrapper of that kind, and the full-screen ones can close the
 * gate again. Close notices travel back through callbacks that raise OnFullScreenAdClosed. Before
 * Init the wrappers are null, so queries answer false or 0.
 */
#include "ads/NetworkAdWrapper.h"

#include "ads/NetworkBannerWrapper.h"
#include "ads/NetworkConfiguration.h"
#include "ads/NetworkInterstitialWrapper.h"
#include "ads/NetworkRewardWrapper.h"
#include "core/services/Action.h"
#include "core/services/Updater.h"
#include "engine/base/Log.h"

namespace tavik {

NetworkAdWrapper::~NetworkAdWrapper() = default;

const NetworkAdsConfig& NetworkAdWrapper::Config() const {
    // Function-local static, so the returned reference stays valid after the call.
    static const NetworkAdsConfig kDefault;
    return _config ? *_config : kDefault;
}

void NetworkAdWrapper::OnDestroy() {
    // The pending reopen call is bound to this object, so it must not outlive it.
    if (Updater* updater = Updater::Instance()) updater->RemoveDelayedCallsOf(this);
}

void NetworkAdWrapper::Init() {
    const NetworkAdsConfig& config = Config();
    if (!_config) engine::Log::Warning("NetworkAdWrapper.Init: no configuration; default settings are used");
    // Comes before the wrappers are created, because creating them already sends requests, which
    // should carry the test-device settings.
    NetworkConfiguration::Init(config.IsTest, config.TestDevices);
    const NetworkIdsConfig& ids = config.Ids();
    // The callbacks below can fire after this object is gone; each one asks the reference again
    // and does nothing when it yields null.
    engine::Ref<NetworkAdWrapper> self(this);
    _bannerWrapper = NetworkBannerWrapper::Create(ids.BannerId, config.BannerPosition == BannerPosition::Top,
                                                  false, [self] {
                                                      if (auto* w = self.Get()) w->OnInitComplete();
                                                  });
    _interstitialWrapper = NetworkInterstitialWrapper::Create(ids.InterstitialId);
    _interstitialWrapper->OnClosed = [self] {
        if (auto* w = self.Get()) w->OnFullScreenAdClosed.Invoke(FullScreenAdKind::Interstitial, false);
    };
    _rewardWrapper = NetworkRewardWrapper::Create(ids.RewardId);
    _rewardWrapper->OnClosed = [self](bool earned) {
        if (auto* w = self.Get()) w->OnFullScreenAdClosed.Invoke(FullScreenAdKind::Rewarded, earned);
    };
    InterstitialAvailableDelay(static_cast<float>(config.StartDelaySeconds));
}

void NetworkAdWrapper::InterstitialAvailableDelay(float delay) {
    // Closed before anything else, so the early return without an Updater leaves it closed.
    _isInterstitialAvailable = false;
    engine::Log::Info(engine::Format("InterstitialAvailableDelay {0}     with delay = {1}",
                                     _isInterstitialAvailable, delay));
    if (delay > 0.f) {
        Updater* updater = Updater::Instance();
        if (!updater) {
            engine::Log::Error(
                "NetworkAdWrapper.InterstitialAvailableDelay: no Updater; the gate stays closed");
            return;
        }
        Action reopen = Action::Of<&NetworkAdWrapper::InterstitialAvailable>(this);
        // Without this removal an older call would open the gate too soon. With a start delay of
        // 30 and a between-ads delay of 60, a rewarded show at second 10 that restarts the delay
        // moves the reopening from second 30 to second 70.
        updater->RemoveDelayedCall(reopen);
        updater->AddDelayedCall(delay, reopen, false);
    } else {
        _isInterstitialAvailable = true;
    }
}

void NetworkAdWrapper::InterstitialAvailable() { _isInterstitialAvailable = true; }

bool NetworkAdWrapper::IsInterstitialAvailable() {
    return _isInterstitialAvailable && _interstitialWrapper && _interstitialWrapper->IsLoad();
}

// The gate is not tested here: pacing relies on the caller asking IsInterstitialAvailable first.
void NetworkAdWrapper::ShowInterstitial() {
    if (_interstitialWrapper) _interstitialWrapper->Show(nullptr, nullptr);
    InterstitialAvailableDelay(static_cast<float>(Config().DelayBetweenAdsSeconds));
}

bool NetworkAdWrapper::IsRewardAvailable() { return _rewardWrapper && _rewardWrapper->IsLoad(); }

void NetworkAdWrapper::ShowReward(AdCallback callbackComplete, AdCallback callbackFail) {
    if (_rewardWrapper) {
        _rewardWrapper->Show(std::move(callbackComplete), std::move(callbackFail));
    } else if (callbackFail) {
        callbackFail();  // not started: nothing can be shown
    }
    // Runs even when no rewarded ad could start, so a failed attempt also postpones the next
    // interstitial.
    if (Config().RewardAdsIsRestartDelay)
        InterstitialAvailableDelay(static_cast<float>(Config().DelayBetweenAdsSeconds));
}

bool NetworkAdWrapper::IsBannerAvailable() { return _bannerWrapper && _bannerWrapper->IsLoad(); }

bool NetworkAdWrapper::IsShowBanner() { return _bannerWrapper && _bannerWrapper->IsShow(); }

void NetworkAdWrapper::ShowBanner() {
    if (_bannerWrapper) _bannerWrapper->Show(nullptr, nullptr);
}

void NetworkAdWrapper::HideBanner() {
    if (_bannerWrapper) _bannerWrapper->Hide();
}

float NetworkAdWrapper::GetBannerHeight() { return _bannerWrapper ? _bannerWrapper->GetBannerHeight() : 0.f; }

void NetworkAdWrapper::CheckAvailableAd() {
    if (_bannerWrapper && !_bannerWrapper->IsLoad()) _bannerWrapper->Request();
    if (_interstitialWrapper && !_interstitialWrapper->IsLoad()) _interstitialWrapper->Request();
    if (_rewardWrapper && !_rewardWrapper->IsLoad()) _rewardWrapper->Request();
}

}  // namespace tavik
