#pragma once
// NetworkInterstitialWrapper: holds one loaded interstitial of the network and reloads it.
//
// Request() destroys any held interstitial, logs "Loading the interstitial ad." and starts a load
// with the keyword "engine-network-sample". A failed load logs
// "interstitial ad failed to load an ad with error : <message>" and keeps nothing (the reload
// cycle retries); a successful one logs "Interstitial ad loaded with response : <info>", keeps
// the ad and reloads at once when it has closed or failed to show; a close runs OnClosed first.
// Show: "InterstitialAdHelper.Show: not loaded" when nothing showable is held, else
// "NetworkInterstitialWrapper.Show: OK" and the network's overlay. The callbacks are ignored.
// Owned by NetworkAdWrapper through std::shared_ptr; load results and notifications hold it weakly.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdWrapperContracts.h"

namespace engine {
class InterstitialAd;
}

namespace tavik {

class NetworkInterstitialWrapper final : public IAdWrapper,
                                         public std::enable_shared_from_this<NetworkInterstitialWrapper> {
public:
    static constexpr const char* Keyword = "engine-network-sample";

    // Creates the wrapper and requests the first interstitial.
    static std::shared_ptr<NetworkInterstitialWrapper> Create(std::string id);
    ~NetworkInterstitialWrapper() override;

    // An interstitial is held and the network says it can be shown now.
    bool IsLoad() override;
    bool Request() override;
    void Show(AdCallback callbackComplete, AdCallback callbackFail) override;
    void Hide() override {}
    void Destroy() override {}
    // Drops the held interstitial.
    void Clear();
    bool IsHeld() const { return _interstitialView != nullptr; }
    // Set by the owner: a shown interstitial has closed. May be empty.
    std::function<void()> OnClosed;

private:
    explicit NetworkInterstitialWrapper(std::string id) : _id(std::move(id)) {}
    void OnLoaded(std::shared_ptr<engine::InterstitialAd> ad, const std::string& error);
    void DropHeld();

    std::string _id;
    std::shared_ptr<engine::InterstitialAd> _interstitialView;
};

}  // namespace tavik
