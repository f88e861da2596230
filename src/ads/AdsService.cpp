/*
 * Passes each request to the wrappers in list order, through guards that turn an exception into a
 * log line and a fallback value. Every pass works on a fresh list of live wrappers, so one
 * destroyed between two calls drops out. Show requests probe first, act on the first wrapper that
 * answers true and stop there, even if the action itself throws. SetWrappers has to come before
 * Init for the listed wrappers to be initialised.
 */
#include "ads/AdsService.h"

#include <exception>

#include "ads/AdWrapper.h"
#include "core/services/Action.h"
#include "core/services/InjectService.h"
#include "core/services/Updater.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace tavik {

namespace {

// Runs one wrapper operation; a wrapper that throws is logged and reads as `fallback`.
template <typename R, typename F>
R Guard(AdWrapper* wrapper, const char* operation, R fallback, F&& f) noexcept {
    try {
        return f();
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("AdsService.{0}: wrapper {1} failed: {2}", operation,
                                          wrapper->GetName(), e.what()));
    } catch (...) {
        engine::Log::Error(
            engine::Format("AdsService.{0}: wrapper {1} failed", operation, wrapper->GetName()));
    }
    // Reached only after one of the handlers above; a normal call has already returned the
    // wrapper's own answer.
    return fallback;
}

template <typename F>
void GuardVoid(AdWrapper* wrapper, const char* operation, F&& f) noexcept {
    // Guard needs a value to return, so the void call is wrapped to yield a dummy true, which is
    // then discarded.
    Guard(wrapper, operation, true, [&] {
        f();
        return true;
    });
}

}  // namespace

void AdsService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    // The binding is made before any wrapper's Init runs, so code reached from there can already
    // resolve the service.
    InjectService::Bind<AdsService>(this);
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    for (AdWrapper* w : GetWrappers()) GuardVoid(w, "Init", [w] { w->Init(); });
    // The first reload pass runs at once, after the wrappers' Init, so loading does not wait out
    // the first 5 seconds.
    CheckInternetConnection();
    InitComplete(true);
}

void AdsService::SetWrappers(const std::vector<AdWrapper*>& wrappers) {
    _wrappers.clear();
    for (AdWrapper* w : wrappers) _wrappers.emplace_back(w);
}

std::vector<AdWrapper*> AdsService::GetWrappers() const {
    // Callers iterate over this copy, so a wrapper that causes SetWrappers to run does not
    // invalidate their loop. The raw pointers are meant for immediate use, not for keeping.
    std::vector<AdWrapper*> live;
    live.reserve(_wrappers.size());
    for (const auto& ref : _wrappers)
        if (AdWrapper* w = ref.Get()) live.push_back(w);
    return live;
}

bool AdsService::IsInterstitialAvailable() {
    for (AdWrapper* w : GetWrappers())
        if (Guard(w, "IsInterstitialAvailable", false, [w] { return w->IsInterstitialAvailable(); }))
            return true;
    return false;
}

void AdsService::TryShowInterstitial() {
    for (AdWrapper* w : GetWrappers()) {
        // The probe is logged under the name of the request it serves. A probe that throws reads
        // as false, and the next wrapper is asked.
        if (Guard(w, "TryShowInterstitial", false, [w] { return w->IsInterstitialAvailable(); })) {
            GuardVoid(w, "TryShowInterstitial", [w] { w->ShowInterstitial(); });
            return;
        }
    }
}

bool AdsService::IsRewardAvailable() {
    for (AdWrapper* w : GetWrappers())
        if (Guard(w, "IsRewardAvailable", false, [w] { return w->IsRewardAvailable(); })) return true;
    return false;
}

void AdsService::ShowReward(AdCallback callbackComplete, AdCallback callbackFail) {
    for (AdWrapper* w : GetWrappers()) {
        if (Guard(w, "ShowReward", false, [w] { return w->IsRewardAvailable(); })) {
            // Capturing by reference works because Guard runs the lambda before returning. The
            // callbacks are moved out here, so the loop must not go on to another wrapper.
            GuardVoid(w, "ShowReward",
                      [&] { w->ShowReward(std::move(callbackComplete), std::move(callbackFail)); });
            return;
        }
    }
}

bool AdsService::IsShowBanner() {
    for (AdWrapper* w : GetWrappers())
        if (Guard(w, "IsShowBanner", false, [w] { return w->IsShowBanner(); })) return true;
    return false;
}

void AdsService::ShowBanner() {
    // The hide happens even when no wrapper turns out to have a loaded banner; the call then ends
    // with no new banner in place of the old one.
    HideBanner();
    for (AdWrapper* w : GetWrappers()) {
        if (Guard(w, "ShowBanner", false, [w] { return w->IsBannerAvailable(); })) {
            GuardVoid(w, "ShowBanner", [w] { w->ShowBanner(); });
            // The guard swallows a throw, so this event follows an attempt to show; IsShowBanner
            // gives the actual state.
            OnRefreshBanner.Invoke();
            return;
        }
    }
}

void AdsService::HideBanner() {
    for (AdWrapper* w : GetWrappers()) {
        if (Guard(w, "HideBanner", false, [w] { return w->IsShowBanner(); })) {
            GuardVoid(w, "HideBanner", [w] { w->HideBanner(); });
            OnRefreshBanner.Invoke();
            return;
        }
    }
}

float AdsService::GetBannerHeight() {
    for (AdWrapper* w : GetWrappers())
        if (Guard(w, "GetBannerHeight", false, [w] { return w->IsShowBanner(); }))
            return Guard(w, "GetBannerHeight", 0.f, [w] { return w->GetBannerHeight(); });
    return 0.f;
}

void AdsService::CheckInternetConnection() {
    // Rescheduling comes first, so the cycle goes on whatever happens below.
    if (Updater* updater = Updater::Instance()) {
        // Each pass books the next one. The last argument, false, keeps the delay on game time.
        updater->AddDelayedCall(kReloadPeriod, Action::Of<&AdsService::CheckInternetConnection>(this), false);
    } else {
        engine::Log::Error(
            "AdsService.CheckInternetConnection: no Updater; the reload cycle cannot be scheduled");
    }
    // Offline, the wrappers are not asked to load. The next pass is already booked, so loading
    // resumes by itself once the network is back.
    if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Info("Error. Check internet connection!");
        return;
    }
    for (AdWrapper* w : GetWrappers()) GuardVoid(w, "CheckAvailableAd", [w] { w->CheckAvailableAd(); });
}

}  // namespace tavik
