#pragma once
// BannerView: a banner advertisement of the simulated network, a full-width strip of a given
// height in pixels along the top or the bottom of the screen (drawn on the network's top-most
// canvas, kept across scene changes). It shows the next house advertisement the application gave
// (AdContent: icon, name, line, the "Ad" marker; a tap opens its link) when the strip appears, and
// a plain "Test Ad" label without one.
//
//   auto view = engine::BannerView::Create("unit-id", AdSize::SmartBanner(), AdPosition::Bottom);
//   view->OnBannerAdLoaded.Add([] { ... });
//   view->LoadAd(AdRequest{});
//
// The strip appears as soon as a load has succeeded, unless Hide() was called; Show() and Hide()
// only switch its visibility (both safe to call twice). Destroy() removes the strip for good and
// silences every later notification; dropping the last shared_ptr does the same.
//
// Notifications are raised on the main thread from the network's frame step, never inside the
// call that caused them, and at the earliest in the next frame. A load completes after the
// network's latency with OnBannerAdLoaded or OnBannerAdLoadFailed (see AdSimulator for scripting).
// Pressing the strip raises OnAdClicked, then OnAdFullScreenContentOpened and
// OnAdFullScreenContentClosed (a landing page that returns at once).
#include <memory>
#include <string>

#include "engine/ads/AdContent.h"
#include "engine/ads/AdTypes.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& AdUnitId() const { return _adUnitId; }
    AdSize Size() const { return _size; }
    AdPosition Position() const { return _position; }
    void SetPosition(AdPosition position);

    // Starts a load. A load started while one is in flight replaces it (the earlier result is
    // dropped). Ignored after Destroy.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    // Height and width of the strip in screen pixels for the current screen (known before the
    // load completes, as on a device); 0 after Destroy.
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;

    bool IsLoaded() const { return _loaded; }
    bool IsHidden() const { return _hidden; }
    bool IsDestroyed() const { return _destroyed; }
    // True while the strip is drawn (loaded, not hidden, not destroyed).
    bool IsOnScreen() const;
    const ResponseInfo& GetResponseInfo() const { return _responseInfo; }
    // The house advertisement the strip shows (none: the test look, or no strip).
    const std::optional<HouseAd>& House() const { return _house; }

    Event<> OnBannerAdLoaded;
    Event<const LoadAdError&> OnBannerAdLoadFailed;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;

    // Network use: keeps the strip in step with the flags and the screen; raises the click chain.
    void RefreshStrip();
    void Click();
    GameObject* Strip() const;

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void CompleteLoad(uint64_t loadId, bool success, const LoadAdError& error, ResponseInfo info);
    void LayOutHouseAd(float heightUnits);

    std::string _adUnitId;
    AdSize _size;
    AdPosition _position;
    bool _loaded = false;
    bool _hidden = false;
    bool _destroyed = false;
    bool _impressionSent = false;
    uint64_t _loadId = 0;  // the load whose result counts
    ResponseInfo _responseInfo;
    Ref<GameObject> _strip;
    std::optional<HouseAd> _house;  // what the strip shows
    float _stripHeightUnits = -1.f;
    bool _stripTop = false;
};

}  // namespace engine
