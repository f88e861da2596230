/*
 * Turns the screen's safe area, less the bottom banner, into the anchors of a panel. The frame
 * check, the banner event and a change of orientation all lead to ApplySafeArea, which records the
 * area, banner height and screen size it used; Update compares against these records to notice the
 * next difference.
 */
#include "devtools/SafeArea.h"

#include <algorithm>

#include "ads/AdsService.h"
#include "core/services/InjectService.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace tavik {

namespace {
engine::Rect g_rect{};

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

engine::Rect SafeArea::Rect() { return g_rect; }

void SafeArea::DeclareInjectFields(InjectTable& t) {
    IInjectable::DeclareInjectFields(t);
    t.AddPrivate<SafeArea>(&_adsService);
}

void SafeArea::Start() {
    InjectService::BindFields(this);
    _rt = GetTransform();
    if (_rt) {
        _rt->SetAnchoredPosition({0.f, 0.f});
        // With zero offsets the panel's edges lie exactly on its anchors.
        _rt->SetSizeDelta({0.f, 0.f});
    }
    Refresh();
    if (AdsService* ads = _adsService.Get()) {
        ads->OnRefreshBanner.Add([this] { OnRefreshBanner(); }, this);
        _subscribed = true;
    }
    OrientationChanger::Start();
}

void SafeArea::OnDestroy() {
    if (_subscribed) {
        // The handler captures this, so it has to be removed before the component is gone.
        if (AdsService* ads = _adsService.Get()) ads->OnRefreshBanner.RemoveOwner(this);
        _subscribed = false;
    }
}

float SafeArea::BannerHeight() const {
    AdsService* ads = _adsService.Get();
    return ads ? std::max(0.f, ads->GetBannerHeight()) : 0.f;
}

void SafeArea::Update() {
    const engine::Rect area = engine::Application::SafeArea();
    // The screen size counts too, because the same area in pixels gives other anchors on another
    // screen.
    if (!SameRect(area, _lastSafeArea) || BannerHeight() != _lastBanner ||
        engine::Application::ScreenSize() != _lastScreen)
        ApplySafeArea(area);
}

void SafeArea::Refresh() {
    const engine::Rect area = engine::Application::SafeArea();
    if (!SameRect(area, _lastSafeArea)) ApplySafeArea(area);
}

void SafeArea::OnRefreshBanner() { ApplySafeArea(engine::Application::SafeArea()); }

void SafeArea::ChangeOrientation(const OrientationParams& p) {
    OrientationChanger::ChangeOrientation(p);
    // Refresh skips an area equal to the last one, so the record is cleared to make it apply an
    // unchanged, non-empty area again.
    _lastSafeArea = engine::Rect{};
    Refresh();
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    _lastSafeArea = r;
    const engine::Vec2Int screen = engine::Application::ScreenSize();
    _lastScreen = screen;
    engine::Log::Info(
        engine::Format("SafeArea.ApplySafeArea: ScreenSize w = {0}    h = {1}", screen.x, screen.y));
    const float b = BannerHeight();
    _lastBanner = b;
    const float x = _needIgnoreX ? 0.f : r.x;
    const float y = (_needIgnoreY ? 0.f : r.y) + b;
    const float w = r.w;
    // Raising y and lowering h by the same b keeps the top edge in place. Screen 1000 x 2000, area
    // y 100 and height 1800, banner 200: y = 300, h = 1600, so the anchors run from 0.15 to 0.95
    // vertically.
    const float h = std::max(0.f, r.h - b);
    g_rect = engine::Rect{x, y, w, h};
    // Comes after the records and g_rect are set, so Rect() is current even without a transform; a
    // zero screen size would divide by zero below.
    if (!_rt || screen.x <= 0 || screen.y <= 0) return;
    const float W = static_cast<float>(screen.x), H = static_cast<float>(screen.y);
    _rt->SetAnchors({x / W, y / H}, {(x + w) / W, (y + h) / H});
}

}  // namespace tavik
