/*
 * Carries a full-screen ad from load to close. Load queues an outcome and builds the ad object
 * only when a successful one is delivered; Show goes through ShowInternal, which either opens the
 * network's overlay or queues a failure. The overlay then reports back through the Overlay
 * methods, which update the flags at once and queue the events for the listeners. A Destroy during
 * display is held in _destroyAfterClose until the overlay has gone.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/detail/AdNetwork.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Queues `fn(ad)` for a later frame; dropped when the ad is gone or destroyed by then.
template <typename T, typename F>
void PostTo(const std::shared_ptr<T>& ad, F fn, double delay = 0.0) {
    // The destroyed check runs at delivery, so a Destroy made after queuing still silences the
    // call.
    std::weak_ptr<T> weak = ad;
    detail::Network().Post(
        [weak, fn = std::move(fn)] {
            auto self = weak.lock();
            if (self && !self->IsDestroyed()) fn(*self);
        },
        delay);
}

template <typename T, typename Callback>
void LoadFullScreen(AdFormat format, std::string adUnitId, const AdRequest& request, Callback callback) {
    detail::AdNetwork& n = detail::Network();
    LoadAdError error;
    const bool ok = n.StartLoad(format, adUnitId, request, error);
    ResponseInfo info = ok ? n.NewResponse() : ResponseInfo{};
    n.Post(
        [ok, error, info = std::move(info), unit = std::move(adUnitId), cb = std::move(callback)] {
            if (!cb) return;
            if (ok) {
                // The callback receives the first owner of the ad; unless it keeps the pointer,
                // the ad ends when the callback returns.
                cb(std::make_shared<T>(unit, info), nullptr);
            } else {
                // The error lives inside the queued function, so the pointer must not be kept
                // after the callback.
                cb(nullptr, &error);
            }
        },
        n.Latency());
}

}  // namespace

bool FullScreenAd::CanShowAd() const { return !_shown && !_destroyed && !_destroyAfterClose; }

void FullScreenAd::Destroy() {
    if (_destroyed) return;
    // An ad on screen stays until the player closes it; its notifications still arrive.
    if (_onScreen) {
        _destroyAfterClose = true;
        return;
    }
    _destroyed = true;
    _rewardCallback = nullptr;
}

void FullScreenAd::ShowInternal(std::function<void(const Reward&)> rewardCallback) {
    detail::AdNetwork& n = detail::Network();
    auto self = shared_from_this();
    // Captures by reference because it runs only within this call; the queued function takes its
    // own copy of the error.
    auto fail = [&](AdErrorCode code, std::string message) {
        AdError error(code, std::move(message));
        PostTo(self, [error](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed.Invoke(error); });
    };
    // Logged instead of reported, because PostTo drops events of a destroyed ad.
    if (_destroyed || _destroyAfterClose) {
        Log::Warning(engine::Format("MobileAds: Show of a destroyed {0} ad ignored", AdFormatName(_format)));
        return;
    }
    if (_shown) return fail(AdErrorCode::AlreadyShown, "The ad has already been shown.");
    // _shown stays false here, so the ad can be tried again once the other overlay has closed.
    if (n.overlay.IsValid())
        return fail(AdErrorCode::AnotherAdShowing, "Another full-screen ad is already showing.");
    // A scripted failure uses up the ad as well as the queue entry. The checks above come first,
    // so a Show they refuse leaves the script untouched.
    auto& scripted = n.showFailures[static_cast<size_t>(_format)];
    if (!scripted.empty()) {
        _shown = true;
        std::string message = std::move(scripted.front());
        scripted.pop_front();
        return fail(AdErrorCode::InternalError, std::move(message));
    }
    if (!n.Root()) return fail(AdErrorCode::InternalError, "No engine to show the ad in.");

    // The flags are set before the overlay opens, since OverlayClosed ignores an ad that is not
    // marked as on screen.
    _shown = true;
    _onScreen = true;
    _rewardCallback = std::move(rewardCallback);
    n.OpenOverlay(self);
    PostTo(self, [](FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Invoke();
        ad.OnAdImpressionRecorded.Invoke();
    });
}

void FullScreenAd::OverlayClicked() {
    PostTo(shared_from_this(), [](FullScreenAd& ad) { ad.OnAdClicked.Invoke(); });
}

void FullScreenAd::OverlayRewardEarned() {
    if (_rewardGiven || _destroyed) return;
    _rewardGiven = true;
    const auto& s = detail::Network().settings;
    Reward reward{.Type = s.rewardType, .Amount = s.rewardAmount};
    // Moved into the queued call, so a close right afterwards, which clears the member, does not
    // cancel a reward already earned.
    auto callback = std::move(_rewardCallback);
    _rewardCallback = nullptr;
    if (!callback) return;
    PostTo(shared_from_this(), [callback = std::move(callback), reward](FullScreenAd&) { callback(reward); });
}

void FullScreenAd::OverlayClosed() {
    if (!_onScreen) return;
    // Cleared first, so a repeated close or drop report returns at once.
    _onScreen = false;
    _rewardCallback = nullptr;
    auto self = shared_from_this();  // the network's hold on the ad ends with the overlay
    detail::Network().CloseOverlay();
    PostTo(self, [](FullScreenAd& ad) {
        ad.OnAdFullScreenContentClosed.Invoke();
        // The held-back Destroy takes effect after the closed event; setting _destroyed any
        // earlier would make PostTo discard that event.
        if (ad._destroyAfterClose) {
            ad._destroyAfterClose = false;
            ad._destroyed = true;
        }
    });
}

void FullScreenAd::OverlayDropped() {
    if (!_onScreen) return;
    _onScreen = false;
    _rewardCallback = nullptr;
    // No closed event follows a drop, so a pending Destroy has to be completed here.
    if (_destroyAfterClose) {
        _destroyAfterClose = false;
        _destroyed = true;
    }
}

void InterstitialAd::Load(std::string adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadFullScreen<InterstitialAd>(AdFormat::Interstitial, std::move(adUnitId), request, std::move(callback));
}

void InterstitialAd::Show() { ShowInternal(nullptr); }

void RewardedAd::Load(std::string adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadFullScreen<RewardedAd>(AdFormat::Rewarded, std::move(adUnitId), request, std::move(callback));
}

void RewardedAd::Show(std::function<void(const Reward&)> userEarnedReward) {
    ShowInternal(std::move(userEarnedReward));
}

}  // namespace engine
