#pragma once
// NetworkBannerWrapper: holds the network's banner view and reloads it on request.
//
// Request() drops any held view, creates a full-width smart banner at the wrapper's Position,
// counts the banner as shown at once (the network draws it as soon as it has loaded) and loads it
// with a request without keywords. When it has loaded, IsLoad() turns true for good and the
// construction callback runs ("BannerAdHelper.HandlerOnAdLoaded: banner is loaded"); when it
// fails, the view is dropped (flags unchanged) and OnRefresh is raised
// ("BannerAdHelper.HandlerOnAdFailedToLoad eror = <message>").
// Show succeeds only when a view is held, it has loaded and it is not shown; Show and Hide raise
// OnRefresh afterwards. Network notifications arrive on the main thread in a later frame.
// Owned by NetworkAdWrapper, through std::shared_ptr (notifications hold it weakly).
#include <memory>
#include <string>

#include "ads/AdWrapperContracts.h"

namespace engine {
class BannerView;
}

namespace tavik {

class NetworkBannerWrapper final : public IBannerAdWrapper,
                                   public std::enable_shared_from_this<NetworkBannerWrapper> {
public:
    // Creates the wrapper and requests the first banner (`showInStart` is carried, not used).
    static std::shared_ptr<NetworkBannerWrapper> Create(std::string id, bool isTop, bool showInStart,
                                                        AdCallback onInitComplete);
    ~NetworkBannerWrapper() override;

    bool IsLoad() override { return _bannerIsLoaded; }
    bool Request() override;
    void Show(AdCallback callbackComplete, AdCallback callbackFail) override;
    void Hide() override;
    void Destroy() override;

    void PositionTo(BannerPositionType position) override;
    bool IsShow() override { return _isBannerShow; }
    // 0 unless loaded and counted as shown.
    float GetHeight() override;
    BannerPositionType GetPosition() const override { return Position; }
    void SetPosition(BannerPositionType position) override { Position = position; }
    engine::Event<>& OnRefresh() override { return _onRefresh; }

    // Height of the held view in pixels as the network reports it; 0 without a view.
    float GetBannerHeight() const;
    bool HasView() const { return _bannerView != nullptr; }

    BannerPositionType Position = BannerPositionType::BOTTOM;

private:
    NetworkBannerWrapper(std::string id, bool isTop, AdCallback onInitComplete);
    void ClearView();
    void HandlerOnAdLoaded();
    void HandlerOnAdFailedToLoad(const std::string& message);

    std::string _id;
    std::shared_ptr<engine::BannerView> _bannerView;
    bool _bannerIsLoaded = false;
    bool _isBannerShow = false;
    AdCallback _onInitComplete;
    engine::Event<> _onRefresh;
};

}  // namespace tavik
