/*
 * Loads, holds and shows one rewarded ad at a time, reporting load results through OnRefresh and
 * show results through callbacks. Create starts the first load, OnLoaded stores what arrives, and
 * Show presents it and settles the stored callbacks through CallVideoRewardedCallbacks. Neither a
 * failed load nor a closed ad starts another load here; that takes a new call to Request.
 */
#include "ads/NetworkRewardWrapper.h"

#include "ads/NetworkAdLoad.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/base/Log.h"

namespace tavik {

std::shared_ptr<NetworkRewardWrapper> NetworkRewardWrapper::Create(std::string id) {
    std::shared_ptr<NetworkRewardWrapper> w(new NetworkRewardWrapper(std::move(id)));
    // Must follow construction: Request uses weak_from_this(), which is empty until a shared_ptr
    // owns the object.
    w->Request();
    return w;
}

NetworkRewardWrapper::~NetworkRewardWrapper() { DropHeld(); }

void NetworkRewardWrapper::DropHeld() {
    if (!_rewardedAd) return;
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

bool NetworkRewardWrapper::IsLoad() { return _rewardedAd && _rewardedAd->CanShowAd(); }

bool NetworkRewardWrapper::Request() {
    DropHeld();
    engine::Log::Info("Loading the rewarded ad.");
    detail::LoadFullScreenAd<engine::RewardedAd>(_id, Keyword, weak_from_this(),
                                                 &NetworkRewardWrapper::OnLoaded);
    // True means only that a load was started; its result arrives through OnRefresh.
    return true;
}

void NetworkRewardWrapper::OnLoaded(std::shared_ptr<engine::RewardedAd> ad, const std::string& error) {
    if (!ad) {
        engine::Log::Error(engine::Format("Rewarded ad failed to load an ad with error : {0}", error));
        _onRefresh.Invoke(false);
        return;
    }
    engine::Log::Info(
        engine::Format("Rewarded ad loaded with response : {0}", ad->GetResponseInfo().ToString()));
    // The newest arrival wins; an older held object is destroyed (an ad on screen ends when closed).
    DropHeld();
    _rewardedAd = std::move(ad);
    // Raised after the ad is stored, so a subscriber that calls IsLoad or Show already finds the
    // new one.
    _onRefresh.Invoke(true);
}

void NetworkRewardWrapper::Show(AdCallback callbackComplete, AdCallback callbackFail) {
    _callbackVideoRewardComplete = std::move(callbackComplete);
    _callbackVideoRewardFail = std::move(callbackFail);
    if (IsLoad()) {
        engine::Log::Info("NetworkRewardWrapper.Show: OK");
        std::weak_ptr<NetworkRewardWrapper> weak = weak_from_this();
        // Both lambdas share this flag, so it outlives the call: a reward followed by closing
        // passes true to OnClosed, closing without one passes false.
        auto earned = std::make_shared<bool>(false);  // this show's
        _rewardedAd->OnAdFullScreenContentClosed.Add(
            [weak, earned] {
                if (auto self = weak.lock(); self && self->OnClosed) self->OnClosed(*earned);
            },
            this);
        _rewardedAd->Show([weak, earned](const engine::Reward&) {
            *earned = true;
            auto self = weak.lock();
            if (!self) return;
            engine::Log::Info("NetworkRewardWrapper.RewardOnUserEarnedReward");
            self->CallVideoRewardedCallbacks(true);
        });
        return;
    }
    engine::Log::Error("NetworkRewardWrapper.Show: not loaded");
    CallVideoRewardedCallbacks(false);
}

void NetworkRewardWrapper::CallVideoRewardedCallbacks(bool success) {
    // Taken out first: the callback may start another show, which stores new callbacks.
    AdCallback complete = std::move(_callbackVideoRewardComplete);
    AdCallback fail = std::move(_callbackVideoRewardFail);
    // A moved-from callback is not guaranteed to be empty, so both are cleared explicitly and
    // HasStoredCallbacks turns false before either runs.
    _callbackVideoRewardComplete = nullptr;
    _callbackVideoRewardFail = nullptr;
    if (success) {
        if (complete) complete();
    } else if (fail) {
        fail();
    }
}

}  // namespace tavik
