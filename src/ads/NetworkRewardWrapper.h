#pragma once
// NetworkRewardWrapper: holds one loaded rewarded advertisement of the network and decides the
// reward.
//
// Request() destroys any held ad, logs "Loading the rewarded ad." and starts a load with the keyword
// "engine-network-sample". A failed load logs "Rewarded ad failed to load an ad with error :
// <message>" and raises OnRefresh(false); a successful one logs "Rewarded ad loaded with
// response : <info>", keeps the ad and raises OnRefresh(true). A shown ad cannot be shown again;
// the next reload cycle replaces it.
//
// Show(complete, fail) stores both callbacks (replacing earlier ones). When a showable ad is held
// it logs "NetworkRewardWrapper.Show: OK" and shows it; the network's earned-reward notification
// logs "NetworkRewardWrapper.RewardOnUserEarnedReward" and calls the complete callback. Otherwise
// it logs "NetworkRewardWrapper.Show: not loaded" and calls the fail callback at once. Either way
// both stored callbacks are cleared after one of them ran. Closing the ad early calls neither (they
// stay stored until the next Show replaces them). When a shown ad leaves the screen, OnClosed runs
// with whether that show earned its reward.
// Owned by NetworkAdWrapper through std::shared_ptr; load results and notifications hold it weakly.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdWrapperContracts.h"

namespace engine {
class RewardedAd;
}

namespace tavik {

class NetworkRewardWrapper final : public IRewardAdWrapper,
                                   public std::enable_shared_from_this<NetworkRewardWrapper> {
public:
    static constexpr const char* Keyword = "engine-network-sample";

    // Creates the wrapper and requests the first rewarded advertisement.
    static std::shared_ptr<NetworkRewardWrapper> Create(std::string id);
    ~NetworkRewardWrapper() override;

    // A rewarded ad is held and the network says it can be shown.
    bool IsLoad() override;
    bool Request() override;
    void Show(AdCallback callbackComplete, AdCallback callbackFail) override;
    void Hide() override {}
    void Destroy() override {}
    void Clear() {}
    engine::Event<bool>& OnRefresh() override { return _onRefresh; }
    // Set by the owner: a shown ad has closed (see above). May be empty.
    std::function<void(bool rewardEarned)> OnClosed;

    // Runs the stored complete (success) or fail callback, then clears both.
    void CallVideoRewardedCallbacks(bool success);
    bool HasStoredCallbacks() const { return _callbackVideoRewardComplete || _callbackVideoRewardFail; }
    bool IsHeld() const { return _rewardedAd != nullptr; }

private:
    explicit NetworkRewardWrapper(std::string id) : _id(std::move(id)) {}
    void OnLoaded(std::shared_ptr<engine::RewardedAd> ad, const std::string& error);
    void DropHeld();

    std::string _id;
    std::shared_ptr<engine::RewardedAd> _rewardedAd;
    AdCallback _callbackVideoRewardComplete;
    AdCallback _callbackVideoRewardFail;
    engine::Event<bool> _onRefresh;
};

}  // namespace tavik
