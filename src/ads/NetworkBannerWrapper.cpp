/*
 * Keeps at most one banner view and tracks two flags beside it, loaded and shown. Create starts
 * the first Request; each Request replaces the view, registers its handlers with this object as
 * owner and starts a load whose outcome comes back through the two Handler methods. The flags
 * outlive the view: dropping it resets neither, so code that uses the view tests the pointer as
 * well. Show, Hide and a failed load end by raising the refresh event.
 */
#include "ads/NetworkBannerWrapper.h"

#include "engine/ads/BannerView.h"
#include "engine/base/Log.h"

namespace tavik {

namespace {

engine::AdPosition ToAdPosition(BannerPositionType position) {
    return position == BannerPositionType::TOP ? engine::AdPosition::Top : engine::AdPosition::Bottom;
}

}  // namespace

std::shared_ptr<NetworkBannerWrapper> NetworkBannerWrapper::Create(std::string id, bool isTop,
                                                                   bool /*showInStart*/,
                                                                   AdCallback onInitComplete) {
    // The constructor is private, so make_shared cannot reach it and the object is built with new.
    std::shared_ptr<NetworkBannerWrapper> w(
        new NetworkBannerWrapper(std::move(id), isTop, std::move(onInitComplete)));
    w->Request();  // needs the shared_ptr for its notifications, so it runs here, not in the constructor
    return w;
}

NetworkBannerWrapper::NetworkBannerWrapper(std::string id, bool isTop, AdCallback onInitComplete)
    : Position(isTop ? BannerPositionType::TOP : BannerPositionType::BOTTOM),
      _id(std::move(id)),
      _onInitComplete(std::move(onInitComplete)) {}

NetworkBannerWrapper::~NetworkBannerWrapper() { ClearView(); }

// Handlers go first, so nothing the view raises while being destroyed can come back into this
// wrapper. Does nothing when no view is held, which lets the destructor, Request and the failure
// handler call it freely.
void NetworkBannerWrapper::ClearView() {
    if (!_bannerView) return;
    _bannerView->OnBannerAdLoaded.RemoveOwner(this);
    _bannerView->OnBannerAdLoadFailed.RemoveOwner(this);
    _bannerView->OnAdFullScreenContentOpened.RemoveOwner(this);
    _bannerView->OnAdFullScreenContentClosed.RemoveOwner(this);
    _bannerView->Destroy();
    _bannerView.reset();
}

bool NetworkBannerWrapper::Request() {
    ClearView();
    _bannerView = engine::BannerView::Create(_id, engine::AdSize::SmartBanner(), ToAdPosition(Position));
    _bannerView->SetPosition(ToAdPosition(Position));

    // A strong pointer captured here would form a cycle, wrapper to view to handler to wrapper,
    // and neither would be freed.
    std::weak_ptr<NetworkBannerWrapper> weak = weak_from_this();
    _bannerView->OnBannerAdLoaded.Add(
        [weak] {
            if (auto self = weak.lock()) self->HandlerOnAdLoaded();
        },
        this);
    _bannerView->OnBannerAdLoadFailed.Add(
        [weak](const engine::LoadAdError& error) {
            if (auto self = weak.lock()) self->HandlerOnAdFailedToLoad(error.GetMessage());
        },
        this);
    _bannerView->OnAdFullScreenContentOpened.Add([] { engine::Log::Info("BannerAdHelper.OnAdOpening"); },
                                                 this);
    _bannerView->OnAdFullScreenContentClosed.Add([] { engine::Log::Info("BannerAdHelper.OnAdClosed"); },
                                                 this);

    // Set before the load starts, so a Show call made while loading, or right after it, takes the
    // fail branch; only after Hide can Show succeed.
    _isBannerShow = true;
    _bannerView->LoadAd(engine::AdRequest{});
    return true;
}

void NetworkBannerWrapper::HandlerOnAdLoaded() {
    engine::Log::Info("BannerAdHelper.HandlerOnAdLoaded: banner is loaded");
    _bannerIsLoaded = true;
    // Runs after every successful load, so a later Request that loads calls it again.
    if (_onInitComplete) _onInitComplete();
}

void NetworkBannerWrapper::HandlerOnAdFailedToLoad(const std::string& message) {
    engine::Log::Error("BannerAdHelper.HandlerOnAdFailedToLoad eror = " + message);
    // If an earlier banner had loaded, IsLoad still answers true after this, while both height
    // methods give 0 because the view is gone.
    ClearView();
    _onRefresh.Invoke();
}

void NetworkBannerWrapper::Show(AdCallback callbackComplete, AdCallback callbackFail) {
    if (_bannerView && _bannerIsLoaded && !_isBannerShow) {
        _bannerView->Show();
        _isBannerShow = true;
        if (callbackComplete) callbackComplete();
    } else if (callbackFail) {
        callbackFail();
    }
    _onRefresh.Invoke();
}

void NetworkBannerWrapper::Hide() {
    if (_bannerView) _bannerView->Hide();
    // Cleared even without a view, so GetHeight reports 0 when the refresh listeners run.
    _isBannerShow = false;
    _onRefresh.Invoke();
}

void NetworkBannerWrapper::Destroy() {
    // Hide comes first because it needs the view; its refresh event is therefore raised while the
    // view is still held.
    Hide();
    ClearView();
}

void NetworkBannerWrapper::PositionTo(BannerPositionType position) {
    Position = position;
    // Moves a held view at once, whereas SetPosition only stores the value for the next Request.
    if (_bannerView) _bannerView->SetPosition(ToAdPosition(position));
}

float NetworkBannerWrapper::GetBannerHeight() const {
    return _bannerView ? _bannerView->GetHeightInPixels() : 0.f;
}

float NetworkBannerWrapper::GetHeight() {
    return (_bannerIsLoaded && _isBannerShow) ? GetBannerHeight() : 0.f;
}

}  // namespace tavik
