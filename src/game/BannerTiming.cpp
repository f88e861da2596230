/*
 * One component hides the banner whenever the service reports it visible; the other asks for it
 * until that same report turns true.
 */
#include "game/BannerTiming.h"

#include "ads/AdsService.h"
#include "core/services/InjectService.h"
#include "engine/core/Time.h"

namespace tavik {

void BannerHold::LateUpdate() {
    AdsService* ads = InjectService::Get<AdsService>();
    if (ads && ads->IsShowBanner()) ads->HideBanner();
}

bool& BannerFirstShow::ShownOnce() {
    static bool shown = false;
    return shown;
}

void BannerFirstShow::Start() { TryShow(); }

void BannerFirstShow::Update() {
    if (ShownOnce()) return;
    _wait += engine::Time::UnscaledDeltaTime();
    if (_wait < RetrySeconds) return;
    _wait = 0.f;
    TryShow();
}

void BannerFirstShow::TryShow() {
    if (ShownOnce()) return;
    AdsService* ads = InjectService::Get<AdsService>();
    if (!ads) return;
    ads->ShowBanner();  // nothing yet while no banner has loaded
    // Set only once the service confirms, so an attempt before loading leaves the timer in Update
    // running.
    if (ads->IsShowBanner()) ShownOnce() = true;
}

}  // namespace tavik
