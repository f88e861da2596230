/*
 * Runs the simulated ad network on one process-wide state object, which the static functions of
 * MobileAds and AdSimulator read and change. Nothing calls back at once: Post queues the work, and
 * Step, driven by the dispatcher component on the network's root object, delivers it in a later
 * frame and then refreshes the banners. Root creates that object on demand, so queued work needs a
 * running engine to be delivered. At most one full-screen overlay is tracked, as a handle plus the
 * ad it shows, and CloseOverlay releases both and gives back the game's time scale.
 */
#include "engine/ads/detail/AdNetwork.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/ads/AdContent.h"
#include "engine/ads/AdSimulator.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/EngineCore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Above every canvas of the game.
constexpr int kOverlaySortingOrder = 30000;

// Keeps per-format indexing within 0 to 2; a value outside the enum falls into slot 0 and shares
// it with the format numbered 0.
size_t Index(AdFormat format) {
    int i = static_cast<int>(format);
    return (i >= 0 && i < 3) ? static_cast<size_t>(i) : 0;
}

std::string Upper(std::string s) {
    // The cast to unsigned char matters: toupper has undefined behaviour for a negative char,
    // which bytes above 127 can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    }
    return "Unknown";
}

std::string AdError::ToString() const {
    return Format("Code: {0}, Domain: {1}, Message: {2}", static_cast<int>(_code), _domain, _message);
}

std::string ResponseInfo::ToString() const {
    return Format("{ ResponseId: {0}, Adapter: {1}, TestDevice: {2} }", ResponseId, AdapterName,
                  IsTestDevice);
}

namespace detail {

AdNetwork& Network() {
    static AdNetwork network;
    return network;
}

void AdDispatcher::Update() { Network().Step(); }

void AdDispatcher::OnDestroy() {
    AdNetwork& n = Network();
    // The network's object goes with the engine: work queued for this engine must not reach the next.
    n.DropPending();
    n.DropOverlay();
    // Clears the handle so that the next Root call builds a new object instead of returning this
    // one.
    n.root.Reset();
}

// Stamps the work with the current frame and a due time, and Step requires both to have passed.
// Posted in frame 10 at clock 2.0 with delay 0.5, it runs in frame 11 at the earliest, and not
// before the clock reaches 2.5. Even a zero or negative delay therefore never runs inside the
// frame that posted it.
void AdNetwork::Post(std::function<void()> fn, double delay) {
    Root();  // make sure something will deliver it
    pending.push_back(AdPending{Time::FrameCount(), clock + std::max(0.0, delay), std::move(fn)});
}

// A negative minimum counts as zero and a maximum below the minimum is raised to it, so the
// distribution gets a valid range. With minimum 0.5 and maximum 0.2 the result is 0.5, and the
// generator is not advanced.
double AdNetwork::Latency() {
    double lo = std::max(0.f, settings.minLatencySeconds);
    double hi = std::max(static_cast<double>(settings.maxLatencySeconds), lo);
    if (hi <= lo) return lo;
    std::uniform_real_distribution<double> d(lo, hi);
    return d(rng);
}

// Decides whether a load may go ahead and fills the error only when it returns false. The count
// and the last request are recorded before the checks, so failed loads show up in them too.
// Scripted failures come first, one used up per load in the order queued, so a scripted message
// wins even when the device is offline or the unit id is empty.
bool AdNetwork::StartLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                          LoadAdError& error) {
    size_t i = Index(format);
    ++loadCount[i];
    lastRequest[i] = request;
    if (!loadFailures[i].empty()) {
        error = LoadAdError(AdErrorCode::NoFill, std::move(loadFailures[i].front()));
        loadFailures[i].pop_front();
        return false;
    }
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        error = LoadAdError(AdErrorCode::NetworkError, "Network error: the device is offline.");
        return false;
    }
    if (adUnitId.empty()) {
        error = LoadAdError(AdErrorCode::InvalidRequest, "Invalid request: the ad unit id is empty.");
        return false;
    }
    return true;
}

ResponseInfo AdNetwork::NewResponse() {
    ResponseInfo info;
    // AdSimulator::Reset leaves this counter alone, so ids stay distinct across resets.
    info.ResponseId = Format("sim-{0}", nextResponseId++);
    info.IsTestDevice = MobileAds::IsTestDevice();
    return info;
}

// Returns null while no engine is running, so callers must check. Once created, the object is
// reused for as long as the handle is valid.
GameObject* AdNetwork::Root() {
    if (GameObject* r = root.Get()) return r;
    if (!EngineCore::Current()) return nullptr;
    GameObject* r = GameObject::Create("MobileAds");
    if (!r) return nullptr;
    // The dispatcher must outlive scene changes, or callbacks posted in one scene would not arrive
    // after loading the next.
    GameObject::DontDestroyOnLoad(r);
    auto* canvas = r->AddComponent<Canvas>();
    canvas->SetSortingOrder(kOverlaySortingOrder);
    r->AddComponent<AdDispatcher>();
    root = r;
    return r;
}

// Unscaled time keeps the clock running while a full-screen ad holds the time scale at zero. Due
// work is first moved into a local list and the rest is packed to the front in its old order: of A
// due, B waiting, C due, the queue keeps B, and A then C run. Callbacks may therefore post or
// clear work without disturbing the loop over the queue.
void AdNetwork::Step() {
    clock += Time::UnscaledDeltaTime();
    const int64_t frame = Time::FrameCount();
    std::vector<std::function<void()>> due;
    auto keep = pending.begin();
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->afterFrame < frame && it->dueTime <= clock) {
            due.push_back(std::move(it->fn));
        } else {
            // Skips moving an entry onto itself, which could leave its function empty.
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    pending.erase(keep, pending.end());
    for (auto& fn : due) {
        // Each callback is guarded on its own, so one that throws is logged and the others still
        // run.
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::Error(Format("MobileAds: a callback failed: {0}", e.what()));
        } catch (...) {
            Log::Error("MobileAds: a callback failed");
        }
    }
    RefreshBanners();
}

// Work that Step has already moved to its local list still runs, even if one of those callbacks
// calls this.
void AdNetwork::DropPending() { pending.clear(); }

// Banners are held weakly: one whose owner has let go drops out of the list here. The locked
// pointer keeps a banner alive during its refresh, which must not add to the list, as that would
// invalidate the iterators.
void AdNetwork::RefreshBanners() {
    auto keep = banners.begin();
    for (auto it = banners.begin(); it != banners.end(); ++it) {
        if (auto b = it->lock()) {
            b->RefreshStrip();
            *keep++ = *it;
        }
    }
    banners.erase(keep, banners.end());
}

void AdNetwork::DropOverlay() {
    // The local copy keeps the ad alive through the call, even if the ad closes the overlay itself
    // and overlayAd is reset meanwhile. CloseOverlay then finds nothing left to do.
    if (auto ad = overlayAd) ad->OverlayDropped();
    CloseOverlay();
}

void AdNetwork::CloseOverlay() {
    if (AdFullScreenOverlay* o = overlay.Get()) Object::Destroy(o->GetGameObject());
    overlay.Reset();
    overlayAd.reset();
    if (pausedTimeScale) {
        pausedTimeScale = false;
        // Restores the saved scale only if it is still zero: if the game set 0.5 during the ad,
        // that value stays.
        if (Time::TimeScale() == 0.f) Time::SetTimeScale(savedTimeScale);
    }
}

}  // namespace detail

// ---- MobileAds ----

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    detail::AdNetwork& n = detail::Network();
    // The flag is set at once, while the completion callback arrives through the queue in a later
    // frame.
    n.initialized = true;
    Log::Info("MobileAds.Initialize: simulated network");
    if (onComplete) n.Post([cb = std::move(onComplete)] { cb(InitializationStatus{}); });
}

bool MobileAds::IsInitialized() { return detail::Network().initialized; }

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
    detail::Network().requestConfiguration = std::move(configuration);
}

const RequestConfiguration& MobileAds::GetRequestConfiguration() {
    return detail::Network().requestConfiguration;
}

// Both sides are upper-cased, so a listed id "ab12" matches a device reporting "AB12".
bool MobileAds::IsTestDevice() {
    const std::string me = Upper(Application::DeviceUniqueIdentifier());
    for (const std::string& id : detail::Network().requestConfiguration.TestDeviceIds)
        if (Upper(id) == me) return true;
    return false;
}

// OpenOverlay reads this flag, so changing it during an ad neither pauses nor resumes the one
// already open.
void MobileAds::SetiOSAppPauseOnBackground(bool pause) { detail::Network().pauseWhileFullScreen = pause; }
bool MobileAds::IsAppPauseOnBackground() { return detail::Network().pauseWhileFullScreen; }

// ---- AdSimulator ----

AdSimulationSettings& AdSimulator::Settings() { return detail::Network().settings; }

void AdSimulator::SetLatency(float seconds) {
    seconds = std::max(0.f, seconds);
    // Equal bounds make Latency return exactly this value with no random draw.
    Settings().minLatencySeconds = seconds;
    Settings().maxLatencySeconds = seconds;
}

// The closing time is worked out from the countdown as set now, so change rewardedSeconds before
// calling this. A 5 second countdown gives 5.5, just after the reward is earned, or 2.5, halfway
// and without it.
void AdSimulator::ConfigureForAutomatedRuns(bool rewardedCompletes, float latencySeconds) {
    SetLatency(latencySeconds);
    AdSimulationSettings& s = Settings();
    const float countdown = std::max(0.f, s.rewardedSeconds);
    s.autoCloseSeconds = rewardedCompletes ? countdown + 0.5f : countdown * 0.5f;
}

void AdSimulator::FailNextLoad(AdFormat format, std::string message) {
    detail::Network().loadFailures[Index(format)].push_back(std::move(message));
}

void AdSimulator::FailNextShow(AdFormat format, std::string message) {
    detail::Network().showFailures[Index(format)].push_back(std::move(message));
}

size_t AdSimulator::PendingLoadFailures(AdFormat format) {
    return detail::Network().loadFailures[Index(format)].size();
}

bool AdSimulator::IsFullScreenShowing() { return detail::Network().overlay.IsValid(); }

// Answers Interstitial when nothing is open as well; IsFullScreenShowing tells the two cases
// apart.
AdFormat AdSimulator::FullScreenFormat() {
    auto* o = detail::Network().overlay.Get();
    return o ? o->Format() : AdFormat::Interstitial;
}

float AdSimulator::FullScreenSecondsShown() {
    auto* o = detail::Network().overlay.Get();
    return o ? o->SecondsShown() : 0.f;
}

float AdSimulator::RewardSecondsLeft() {
    auto* o = detail::Network().overlay.Get();
    return o ? o->RewardSecondsLeft() : 0.f;
}

bool AdSimulator::IsCloseAvailable() {
    auto* o = detail::Network().overlay.Get();
    return o && o->IsCloseAvailable();
}

bool AdSimulator::PressClose() {
    auto* o = detail::Network().overlay.Get();
    return o && o->PressClose();
}

bool AdSimulator::PressAd() {
    auto* o = detail::Network().overlay.Get();
    return o && o->PressAd();
}

// Clicks the first on-screen banner in list order and returns straight away, so the loop does not
// go on if the click changes the list.
bool AdSimulator::PressBanner() {
    for (auto& w : detail::Network().banners) {
        if (auto b = w.lock(); b && b->IsOnScreen()) {
            b->Click();
            return true;
        }
    }
    return false;
}

int AdSimulator::VisibleBannerCount() {
    int n = 0;
    for (auto& w : detail::Network().banners)
        if (auto b = w.lock(); b && b->IsOnScreen()) ++n;
    return n;
}

int AdSimulator::LoadCount(AdFormat format) { return detail::Network().loadCount[Index(format)]; }
AdRequest AdSimulator::LastRequest(AdFormat format) { return detail::Network().lastRequest[Index(format)]; }
size_t AdSimulator::PendingCallbackCount() { return detail::Network().pending.size(); }

void AdSimulator::Reset() {
    detail::AdNetwork& n = detail::Network();
    // The overlay goes before the queue, so that anything the ad posts while being dropped is
    // cleared too.
    n.DropOverlay();
    n.DropPending();
    n.settings = AdSimulationSettings{};
    for (auto& q : n.loadFailures) q.clear();
    for (auto& q : n.showFailures) q.clear();
    n.loadCount = {};
    n.lastRequest = {};
    n.requestConfiguration = RequestConfiguration{};
    n.pauseWhileFullScreen = false;
    n.initialized = false;
    // A fixed seed makes the random latencies repeat after every reset.
    n.rng.seed(1);
    AdContent::Reset();
    // Banners stay registered through a reset; this lets them pick up the cleared settings and
    // sources without waiting for the next Step.
    n.RefreshBanners();
}

}  // namespace engine
