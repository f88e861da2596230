/*
 * Keeps wrappers in one list per advertisement type and serves a show request from the first
 * loaded one, in order of registration. Interstitials also pass a time gate: Init closes it for
 * the start delay, and a shown interstitial closes it again, as does a rewarded one when the
 * settings ask for it. A separate pass repeats every 5 seconds and requests whatever is not
 * loaded. Both timers are delayed calls bound to this object, which is why destruction has to
 * cancel them.
 */
#include "ads/AdsServiceOld.h"

#include "core/services/Action.h"
#include "core/services/Updater.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace tavik {

namespace {

// The holder is created empty on first use and shared by Instance and Dispose, so both act on the
// same pointer.
std::unique_ptr<AdsServiceOld>& Single() {
    static std::unique_ptr<AdsServiceOld> instance;
    return instance;
}

const char* TypeName(AdWrapperType type) {
    switch (type) {
    case AdWrapperType::UNKNOWN: return "UNKNOWN";
    case AdWrapperType::BANNER: return "BANNER";
    case AdWrapperType::INTERSTITIAL: return "INTERSTITIAL";
    case AdWrapperType::REWARD: return "REWARD";
    case AdWrapperType::NATIVE: return "NATIVE";
    case AdWrapperType::START: return "START";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return "UNKNOWN";
}

}  // namespace

AdsServiceOld& AdsServiceOld::Instance() {
    auto& single = Single();
    // The constructor is private, so std::make_unique could not call it; a member function can use
    // new directly.
    if (!single) single.reset(new AdsServiceOld());
    return *single;
}

// References obtained earlier from Instance() dangle after this call, so callers should fetch the
// instance anew instead of storing it.
void AdsServiceOld::Dispose() { Single().reset(); }

// Pending delayed calls are bound to this object and would otherwise fire on freed memory.
AdsServiceOld::~AdsServiceOld() {
    // The subscriptions end with _connections; the wrappers themselves may be gone already.
    if (Updater* updater = Updater::Instance()) updater->RemoveDelayedCallsOf(this);
}

void AdsServiceOld::Init(AdsData adsData, bool isDebug) {
    engine::Log::Info(engine::Format("ServiceAds.Init: is debug = {0}", isDebug));
    _data = std::move(adsData);
    // Reads the settings just stored, so the assignment must come first. A StartDelay of 0 opens
    // the gate straight away.
    InterstitialAvailableDelay(static_cast<float>(_data.Insterstitial.StartDelay));
    // Runs the first pass immediately over the wrappers registered so far; one added later waits
    // for the next pass.
    CheckInternetConnection();
}

void AdsServiceOld::AddWrapper(AdWrapperType type, IAdWrapper* wrapper) {
    if (!wrapper) return;
    // The list is created on the first registration, so a list that exists holds at least one
    // wrapper. Duplicates are not filtered: adding the same wrapper twice lists it twice and
    // connects its event twice.
    _wrappersMap[type].push_back(wrapper);
    // The interface the wrapper implements, not `type`, decides which event is forwarded. Wrappers
    // of other kinds are only listed.
    if (auto* reward = dynamic_cast<IRewardAdWrapper*>(wrapper)) {
        _connections.push_back(
            reward->OnRefresh().Connect([this](bool value) { OnRefreshVideoReward.Invoke(value); }));
    } else if (auto* banner = dynamic_cast<IBannerAdWrapper*>(wrapper)) {
        _connections.push_back(banner->OnRefresh().Connect([this] { OnRefreshBanner.Invoke(); }));
    }
    OnRefreshBanner.Invoke();
}

// The pointer leads into the map itself. It stays valid while lists for other types are added, and
// the list behind it grows with later registrations.
const std::vector<IAdWrapper*>* AdsServiceOld::GetWrappers(AdWrapperType type) const {
    auto it = _wrappersMap.find(type);
    return it == _wrappersMap.end() ? nullptr : &it->second;
}

// A type without a list and a list with nothing loaded both answer false, without logging.
bool AdsServiceOld::IsAvailableAd(AdWrapperType type) {
    if (const auto* list = GetWrappers(type))
        for (IAdWrapper* w : *list)
            if (w->IsLoad()) return true;
    return false;
}

bool AdsServiceOld::ShowAd(AdWrapperType type, AdCallback callbackComplete, AdCallback callbackFail) {
    const auto* list = GetWrappers(type);
    if (!list) {
        // Only a type that was never registered is logged; a list in which nothing is loaded is an
        // ordinary false.
        engine::Log::Error(
            engine::Format("ServiceAds.ShowAd: Not find wrapper for type = {0}", TypeName(type)));
        return false;
    }
    for (IAdWrapper* w : *list) {
        if (w->IsLoad()) {
            // The callbacks are moved into this wrapper, so the loop has to end here.
            w->Show(std::move(callbackComplete), std::move(callbackFail));
            return true;
        }
    }
    return false;
}

void AdsServiceOld::HideAd(AdWrapperType type, AdCallback /*callbackComplete*/) {
    const auto* list = GetWrappers(type);
    if (!list) {
        engine::Log::Error(
            engine::Format("ServiceAds.HideAd: Not find wrapper for type = {0}", TypeName(type)));
        return;
    }
    for (IAdWrapper* w : *list) w->Hide();
}

void AdsServiceOld::ShowBanner() { ShowAd(AdWrapperType::BANNER); }
void AdsServiceOld::HideBanner() { HideAd(AdWrapperType::BANNER); }

// Brings the banner in line with the IsShowInStart setting. Either branch logs an error when no
// banner wrapper is registered.
void AdsServiceOld::CheckBannerState() {
    if (_data.Banner.IsShowInStart) {
        ShowBanner();
    } else {
        HideBanner();
    }
}

float AdsServiceOld::GetBannerHeight() {
    if (const auto* list = GetWrappers(AdWrapperType::BANNER))
        for (IAdWrapper* w : *list)
            if (auto* banner = dynamic_cast<IBannerAdWrapper*>(w); banner && banner->IsShow())
                return banner->GetHeight();
    // The simulated height counts only while no real banner is shown. After one EmulateBanner call
    // this gives 100, after a second 0 again.
    return _fakeBannerHeigth;
}

bool AdsServiceOld::BannerIsTop() {
    if (const auto* list = GetWrappers(AdWrapperType::BANNER))
        for (IAdWrapper* w : *list)
            if (auto* banner = dynamic_cast<IBannerAdWrapper*>(w); banner && banner->IsShow())
                return banner->GetPosition() == BannerPositionType::TOP;
    return false;
}

// Moves every banner wrapper, shown or not, whereas the height and position queries look only at
// the first shown one.
void AdsServiceOld::BannerPositionTo(BannerPositionType type) {
    if (const auto* list = GetWrappers(AdWrapperType::BANNER))
        for (IAdWrapper* w : *list)
            if (auto* banner = dynamic_cast<IBannerAdWrapper*>(w)) banner->PositionTo(type);
}

void AdsServiceOld::EmulateBanner() {
    _fakeBannerHeigth = _fakeBannerHeigth > 0.f ? 0.f : 100.f;
    OnRefreshBanner.Invoke();
}

void AdsServiceOld::TryShowInterstitial() {
    // A closed gate stops the call before any wrapper is asked. If nothing was loaded the gate
    // stays open, so the next call can try again at once.
    if (_isInterstitialAvailable && ShowAd(AdWrapperType::INTERSTITIAL))
        InterstitialAvailableDelay(static_cast<float>(_data.Insterstitial.DelayBetweenAds));
}

void AdsServiceOld::ShowVideoRewarded(const std::string& /*fromPlace*/, AdCallback callbackComplete,
                                      AdCallback) {
    // The fail callback is not passed on.
    if (ShowAd(AdWrapperType::REWARD, std::move(callbackComplete), nullptr) &&
        _data.Insterstitial.RewardIsRestartDelay) {
        // With a DelayBetweenAds of 60, TryShowInterstitial does nothing for the next 60 seconds
        // of game time. A failed rewarded show leaves the gate as it was.
        InterstitialAvailableDelay(static_cast<float>(_data.Insterstitial.DelayBetweenAds));
        OnShowVideoReward.Invoke();
    }
}

void AdsServiceOld::ShowAnyVideoRewarded(AdCallback callbackComplete, AdCallback callbackFail) {
    ShowVideoRewarded("", std::move(callbackComplete), std::move(callbackFail));
}

// Looks only at loading, not at the time gate, so it can be true while TryShowInterstitial still
// shows nothing; IsInterstitialGateOpen tells the rest.
bool AdsServiceOld::IsAnyInterstitialAvailable() { return IsAvailableAd(AdWrapperType::INTERSTITIAL); }
bool AdsServiceOld::IsAnyRewardAvailable() { return IsAvailableAd(AdWrapperType::REWARD); }
bool AdsServiceOld::IsRewardAvailable(const std::string& /*name*/) {
    return IsAvailableAd(AdWrapperType::REWARD);
}

void AdsServiceOld::ShowNative(INativeAdView* view) {
    const auto* list = GetWrappers(AdWrapperType::NATIVE);
    if (list) {
        for (IAdWrapper* w : *list) {
            if (auto* native = dynamic_cast<INativeAdWrapper*>(w)) {
                // The view is set before Show. IsLoad is not consulted here, unlike in ShowAd.
                native->SetView(view);
                native->Show(nullptr, nullptr);
                return;
            }
        }
    }
    // Reached both when the type has no list and when no wrapper in the list implements the native
    // interface.
    engine::Log::Error("ServiceAds.ShowNative: wrappers is null or empty");
}

void AdsServiceOld::InterstitialAvailableDelay(float delay) {
    // Closing comes first, so a path that cannot schedule the reopening leaves the gate shut.
    _isInterstitialAvailable = false;
    engine::Log::Info(engine::Format("InterstitialAvailableDelay available = {0}     with delay = {1}",
                                     _isInterstitialAvailable, delay));
    if (delay <= 0.f) {
        _isInterstitialAvailable = true;
        return;
    }
    Updater* updater = Updater::Instance();
    if (!updater) {
        engine::Log::Error("ServiceAds.InterstitialAvailableDelay: no Updater; the gate stays closed");
        return;
    }
    Action reopen = Action::Of<&AdsServiceOld::InterstitialAvailable>(this);
    // Dropping the pending reopening restarts the countdown: a delay of 30 set at second 0 and
    // again at second 20 opens the gate at 50, not at 30.
    updater->RemoveDelayedCall(reopen);
    updater->AddDelayedCall(delay, reopen, false);
}

void AdsServiceOld::CheckInternetConnection() {
    if (Updater* updater = Updater::Instance()) {
        // Booked before the network test, so the early return below does not end the cycle.
        updater->AddDelayedCall(5.f, Action::Of<&AdsServiceOld::CheckInternetConnection>(this), false);
    } else {
        engine::Log::Error(
            "ServiceAds.CheckInternetConnection: no Updater; the reload cycle cannot be scheduled");
    }
    if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Info("Error. Check internet connection!");
        return;
    }
    // Goes through all types but requests only where nothing is loaded, so an advertisement
    // waiting to be shown is left alone.
    for (auto& [type, list] : _wrappersMap)
        for (IAdWrapper* w : list)
            if (!w->IsLoad()) w->Request();
}

}  // namespace tavik
