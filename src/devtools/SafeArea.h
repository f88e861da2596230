#pragma once
// Safe-area panel: keeps its rectangle, and so everything under it, inside the part of the screen
// that no notch, rounded corner or bottom banner covers.
//
// Put it on a panel directly under a root canvas (the panel's offsets are zeroed; its anchors are
// what it sets). When it starts it binds the advertising service, applies the current area,
// subscribes to the service's OnRefreshBanner (re-applies on every banner show or hide; unsubscribed
// when destroyed) and starts the orientation watcher (a change of orientation re-applies the area).
//
// A banner can also appear without the service raising its event (a network's banner shows itself
// when its load completes) and change height with the window, so every frame the panel compares
// the safe area and the banner height with the ones last applied and re-applies on a difference.
//
// ApplySafeArea(r), r in screen pixels with y from the bottom: b = the shown banner's height (0
// without a service or banner; the banner lies at the bottom); x = 0 with needIgnoreX, else r.x;
// y = (0 with needIgnoreY, else r.y) + b; w = r.w; h = max(0, r.h - b); the anchors become
// (x / W, y / H) - ((x + w) / W, (y + h) / H) for the screen size W x H. Rect() is the last
// applied rectangle, shared by all panels.
#include "ads/AdsService.h"
#include "core/services/InjectField.h"
#include "devtools/OrientationChanger.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace tavik {

class SafeArea : public OrientationChanger, public IInjectable {
public:
    void SetIgnore(bool ignoreX, bool ignoreY) {
        _needIgnoreX = ignoreX;
        _needIgnoreY = ignoreY;
    }

    // Applies the screen's safe area when it differs from the last one applied.
    void Refresh();
    void ApplySafeArea(engine::Rect r);
    // The banner was shown or hidden: applies the current area unconditionally.
    void OnRefreshBanner();
    void ChangeOrientation(const OrientationParams& p) override;

    static engine::Rect Rect();

protected:
    void DeclareInjectFields(InjectTable& t) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float BannerHeight() const;

    bool _needIgnoreX = false;
    bool _needIgnoreY = false;
    engine::Ref<AdsService> _adsService;  // lives across scenes; checked, as a test may end it first
    engine::RectTransform* _rt = nullptr;
    engine::Rect _lastSafeArea{};
    float _lastBanner = 0.f;
    engine::Vec2Int _lastScreen{};
    bool _subscribed = false;
};

}  // namespace tavik
