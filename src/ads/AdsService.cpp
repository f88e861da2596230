/*
 * Routes advertisement requests to the first live wrapper that says it can serve them. Each
 * request walks a fresh list from GetWrappers, asks the matching availability question and acts on
 * the first yes, with every wrapper call run through Guard. Closes come back through the listeners
 * added in Init to OnWrapperAdClosed, which settles the pending reward callback and then raises
 * the service's own event. SetWrappers has to come before Init, because only wrappers present then
 * are initialised and listened to.
 */
#include "ads/AdsService.h"

#include <exception>

#include "ads/AdWrapper.h"
#include "core/localization/LocalizationService.h"
#include "core/services/Action.h"
#include "core/services/InjectService.h"
#include "core/services/Updater.h"
#include "engine/ads/AdContent.h"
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
    // Reached only after a throw. Availability checks pass false here, so a failing wrapper is
    // passed over and the loop goes on to the next one.
    return fallback;
}

template <typename F>
void GuardVoid(AdWrapper* wrapper, const char* operation, F&& f) noexcept {
    // Guard must return a value, so the void operation is wrapped to give a dummy true that nobody
    // reads.
    Guard(wrapper, operation, true, [&] {
        f();
        return true;
    });
}

}  // namespace

namespace {

// The simulated network's words, in the player's language (looked up at every use: the language
// may change while the game runs).
engine::AdLabel AdWords(engine::AdText which) {
    const char* key = "";
    switch (which) {
    case engine::AdText::Title: key = "strAdTitle"; break;
    case engine::AdText::RewardIn: key = "strAdRewardInX"; break;
    case engine::AdText::CloseIn: key = "strAdCloseInX"; break;
    case engine::AdText::RewardEarned: key = "strAdRewardEarned"; break;
    case engine::AdText::Marker: key = "strAdMarker"; break;
    }
    auto* service = InjectService::Get<LocalizationService>();
    if (!service) return {};
    std::string text = service->GetStrById(key);
    // A lookup that hands back the key itself counts as missing, so the raw key is never used as a
    // label; an empty label is returned instead.
    if (text.empty() || text == key) return {};
    return engine::AdLabel{std::move(text), service->CurrentFont()};
}

}  // namespace

void AdsService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    InjectService::Bind<AdsService>(this);
    engine::AdContent::SetTextSource(&AdWords);
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    for (AdWrapper* w : GetWrappers()) {
        GuardVoid(w, "Init", [w] { w->Init(); });
        // Subscribed even when the wrapper's Init threw, since GuardVoid has swallowed the
        // exception by then. Passing this as the owner is what lets OnDestroy remove the listener.
        w->OnFullScreenAdClosed.Add(
            [this](FullScreenAdKind kind, bool earned) { OnWrapperAdClosed(kind, earned); }, this);
        // Kept apart from _wrappers so that OnDestroy still finds every subscribed wrapper if
        // SetWrappers replaces that list later.
        _listened.emplace_back(w);
    }
    // Makes the first reload pass at once and schedules the next one.
    CheckInternetConnection();
    InitComplete(true);
}

void AdsService::SetWrappers(const std::vector<AdWrapper*>& wrappers) {
    _wrappers.clear();
    for (AdWrapper* w : wrappers) _wrappers.emplace_back(w);
}

// Returns a separate list, so a callback that calls SetWrappers during a loop does not disturb
// that loop.
std::vector<AdWrapper*> AdsService::GetWrappers() const {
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
        if (Guard(w, "TryShowInterstitial", false, [w] { return w->IsInterstitialAvailable(); })) {
            GuardVoid(w, "TryShowInterstitial", [w] { w->ShowInterstitial(); });
            // Returns even if the show threw: the wrapper's yes settles the choice, and no second
            // one is tried.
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
    // A show without a closed callback replaces a pending one (whose show never came to screen).
    _rewardClosed = nullptr;
    ShowRewardOn(std::move(callbackComplete), std::move(callbackFail));
}

void AdsService::ShowRewardOn(AdCallback callbackComplete, AdCallback callbackFail) {
    for (AdWrapper* w : GetWrappers()) {
        if (Guard(w, "ShowReward", false, [w] { return w->IsRewardAvailable(); })) {
            // The callbacks are moved away here, which is sound because the loop returns straight
            // afterwards and never needs them for another wrapper.
            GuardVoid(w, "ShowReward",
                      [&] { w->ShowReward(std::move(callbackComplete), std::move(callbackFail)); });
            return;
        }
    }
}

void AdsService::ShowReward(AdCallback callbackComplete, AdCallback callbackFail, AdClosedCallback closed) {
    // Leaving before the assignment keeps an earlier show's pending callback intact when no
    // wrapper can serve this call.
    if (!IsRewardAvailable()) return;
    // Stored before the show starts, so a close raised from inside the wrapper's ShowReward
    // already finds it.
    _rewardClosed = std::move(closed);
    ShowRewardOn(std::move(callbackComplete), [this, fail = std::move(callbackFail)] {
        _rewardClosed = nullptr;  // nothing was shown, so nothing will close
        if (fail) fail();
    });
}

void AdsService::OnWrapperAdClosed(FullScreenAdKind kind, bool rewardEarned) {
    if (kind == FullScreenAdKind::Rewarded) {
        // Taken out of the member before it runs, so a closed callback that starts another
        // rewarded show can store a new one without losing it. An interstitial's close leaves the
        // pending callback alone.
        AdClosedCallback closed = std::move(_rewardClosed);
        _rewardClosed = nullptr;
        if (closed) closed(rewardEarned);
    }
    OnFullScreenAdClosed.Invoke(kind, rewardEarned);
}

void AdsService::OnDestroy() {
    for (const auto& ref : _listened)
        if (AdWrapper* w = ref.Get()) w->OnFullScreenAdClosed.RemoveOwner(this);
    _listened.clear();
    BaseService::OnDestroy();
}

bool AdsService::IsShowBanner() {
    for (AdWrapper* w : GetWrappers())
        if (Guard(w, "IsShowBanner", false, [w] { return w->IsShowBanner(); })) return true;
    return false;
}

void AdsService::ShowBanner() {
    // When one banner replaces another, OnRefreshBanner is raised twice: once after the hide,
    // while no replacement is up yet, and once after the show.
    HideBanner();
    for (AdWrapper* w : GetWrappers()) {
        if (Guard(w, "ShowBanner", false, [w] { return w->IsBannerAvailable(); })) {
            GuardVoid(w, "ShowBanner", [w] { w->ShowBanner(); });
            OnRefreshBanner.Invoke();
            return;
        }
    }
}

void AdsService::HideBanner() {
    for (AdWrapper* w : GetWrappers()) {
        if (Guard(w, "HideBanner", false, [w] { return w->IsShowBanner(); })) {
            GuardVoid(w, "HideBanner", [w] { w->HideBanner(); });
            // Raised even if the wrapper's HideBanner threw, so listeners should ask for the
            // banner state again instead of assuming it is gone.
            OnRefreshBanner.Invoke();
            return;
        }
    }
}

// Only the first wrapper showing a banner is measured; if its measurement throws, the answer is 0
// and later wrappers are not asked.
float AdsService::GetBannerHeight() {
    for (AdWrapper* w : GetWrappers())
        if (Guard(w, "GetBannerHeight", false, [w] { return w->IsShowBanner(); }))
            return Guard(w, "GetBannerHeight", 0.f, [w] { return w->GetBannerHeight(); });
    return 0.f;
}

void AdsService::CheckInternetConnection() {
    // Rescheduling comes first, so the cycle goes on whatever happens below.
    if (Updater* updater = Updater::Instance()) {
        updater->AddDelayedCall(kReloadPeriod, Action::Of<&AdsService::CheckInternetConnection>(this), false);
    } else {
        engine::Log::Error(
            "AdsService.CheckInternetConnection: no Updater; the reload cycle cannot be scheduled");
    }
    if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Info("Error. Check internet connection!");
        return;
    }
    // Each wrapper has its own guard, so one that throws does not keep those after it from
    // reloading.
    for (AdWrapper* w : GetWrappers()) GuardVoid(w, "CheckAvailableAd", [w] { w->CheckAvailableAd(); });
}

}  // namespace tavik
