#pragma once
// Inner state of the simulated advertising network (engine/ads use only).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdContent.h"
#include "engine/ads/AdSimulator.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class BannerView;
class FullScreenAd;
class GameObject;

namespace detail {

class AdFullScreenOverlay;

// Steps the network once per frame (on the kept "MobileAds" object).
class AdDispatcher final : public Component {
protected:
    void Update() override;
    void OnDestroy() override;
};

struct AdPending {
    int64_t afterFrame = 0;  // delivered only in a later frame than this
    double dueTime = 0.0;    // network clock
    std::function<void()> fn;
};

struct AdNetwork {
    AdSimulationSettings settings;
    std::array<std::deque<std::string>, 3> loadFailures;
    std::array<std::deque<std::string>, 3> showFailures;
    std::array<int, 3> loadCount{};
    std::array<AdRequest, 3> lastRequest;
    RequestConfiguration requestConfiguration;
    bool pauseWhileFullScreen = false;
    bool initialized = false;
    uint64_t nextResponseId = 1;
    uint64_t nextLoadId = 1;
    std::minstd_rand rng{1};

    double clock = 0.0;  // real seconds, advanced by the dispatcher
    std::vector<AdPending> pending;
    std::vector<std::weak_ptr<BannerView>> banners;

    Ref<GameObject> root;  // kept object: Canvas + AdDispatcher
    Ref<AdFullScreenOverlay> overlay;
    std::shared_ptr<FullScreenAd> overlayAd;  // kept alive while on screen
    float savedTimeScale = 1.f;
    bool pausedTimeScale = false;

    // Queues `fn` for a later frame, `delay` seconds of network time from now.
    void Post(std::function<void()> fn, double delay = 0.0);
    // A random latency from the settings.
    double Latency();
    // Decides the outcome of a new load of `format`; counts it. Returns true for success, else
    // fills `error`.
    bool StartLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                   LoadAdError& error);
    ResponseInfo NewResponse();
    // The kept root, made on first use; null without an engine.
    GameObject* Root();
    void Step();
    void DropPending();
    void RefreshBanners();

    // Opens the overlay for `ad` (which must be showable).
    void OpenOverlay(std::shared_ptr<FullScreenAd> ad);
    // Removes the overlay object (no notifications).
    void CloseOverlay();
    // Tells the ad on screen that its overlay is gone, then removes it (no notifications).
    void DropOverlay();
};

AdNetwork& Network();

// The full-screen overlay: backdrop, panel, title, countdown and close button.
class AdFullScreenOverlay final : public Component {
public:
    void Setup(AdFormat format, std::weak_ptr<FullScreenAd> ad);
    AdFormat Format() const { return _format; }
    const std::optional<HouseAd>& House() const { return _house; }
    float SecondsShown() const { return _shown; }
    float RewardSecondsLeft() const;
    bool IsCloseAvailable() const;
    bool PressClose();
    bool PressAd();

protected:
    void Update() override;

private:
    void Refresh();
    void Close();

    AdFormat _format = AdFormat::Interstitial;
    std::weak_ptr<FullScreenAd> _ad;
    float _shown = 0.f;  // real seconds on screen
    float _closeAfter = 0.f;
    float _rewardAfter = 0.f;
    bool _rewardDone = false;
    bool _closing = false;
    Ref<Component> _closeButton;
    Ref<Component> _countdown;
    Ref<Component> _title;
    std::optional<HouseAd> _house;  // what it shows, when the application gave games
};

}  // namespace detail
}  // namespace engine
