/*
 * Keeps at most one interstitial and cycles it through load, show and reload. Request starts a
 * load whose result arrives in OnLoaded; there the ad is stored and its close and failure events
 * are wired to call Request again. A failed load ends the cycle until Request is called from
 * outside.
 */
#include "ads/NetworkInterstitialWrapper.h"

#include "ads/NetworkAdLoad.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/base/Log.h"

namespace tavik {

std::shared_ptr<NetworkInterstitialWrapper> NetworkInterstitialWrapper::Create(std::string id) {
    std::shared_ptr<NetworkInterstitialWrapper> w(new NetworkInterstitialWrapper(std::move(id)));
    // Cannot move into the constructor: weak_from_this is empty until a shared_ptr owns the
    // object, and the load result would be dropped.
    w->Request();
    return w;
}

NetworkInterstitialWrapper::~NetworkInterstitialWrapper() { DropHeld(); }

void NetworkInterstitialWrapper::DropHeld() {
    if (!_interstitialView) return;
    // Handlers go first, so nothing raised while the ad is destroyed can start another load.
    _interstitialView->OnAdFullScreenContentClosed.RemoveOwner(this);
    _interstitialView->OnAdFullScreenContentFailed.RemoveOwner(this);
    _interstitialView->Destroy();
    _interstitialView.reset();
}

bool NetworkInterstitialWrapper::IsLoad() { return _interstitialView && _interstitialView->CanShowAd(); }

bool NetworkInterstitialWrapper::Request() {
    DropHeld();
    engine::Log::Info("Loading the interstitial ad.");
    detail::LoadFullScreenAd<engine::InterstitialAd>(_id, Keyword, weak_from_this(),
                                                     &NetworkInterstitialWrapper::OnLoaded);
    return true;
}

void NetworkInterstitialWrapper::OnLoaded(std::shared_ptr<engine::InterstitialAd> ad,
                                          const std::string& error) {
    if (!ad) {
        engine::Log::Error(engine::Format("interstitial ad failed to load an ad with error : {0}", error));
        return;
    }
    engine::Log::Info(
        engine::Format("Interstitial ad loaded with response : {0}", ad->GetResponseInfo().ToString()));
    // A load that finishes after a newer request replaces whatever that one left: the newest
    // arrival wins and the older object is destroyed.
    DropHeld();
    _interstitialView = std::move(ad);
    // A strong pointer here would form a cycle, since the wrapper holds the ad and the ad holds
    // its handlers.
    std::weak_ptr<NetworkInterstitialWrapper> weak = weak_from_this();
    _interstitialView->OnAdFullScreenContentClosed.Add(
        [weak] {
            // The locked pointer also keeps the wrapper alive while OnClosed runs, even if the
            // owner releases it there.
            auto self = weak.lock();
            if (!self) return;
            if (self->OnClosed) self->OnClosed();
            self->Request();
        },
        this);
    // A failed show reloads without running OnClosed, so the owner hears only of ads that closed.
    _interstitialView->OnAdFullScreenContentFailed.Add(
        [weak](const engine::AdError&) {
            if (auto self = weak.lock()) self->Request();
        },
        this);
}

void NetworkInterstitialWrapper::Show(AdCallback, AdCallback) {
    if (!IsLoad()) {
        engine::Log::Error("InterstitialAdHelper.Show: not loaded");
        return;
    }
    engine::Log::Info("NetworkInterstitialWrapper.Show: OK");
    _interstitialView->Show();
}

void NetworkInterstitialWrapper::Clear() { DropHeld(); }

}  // namespace tavik
