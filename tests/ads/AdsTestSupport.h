/*
 * Gives advertising tests a freshly reset environment and a scriptable wrapper. The fixture resets
 * the simulator, application and services before a test and again after it, so that state from one
 * test does not reach the next. A test sets the public fields of FakeWrapper as its answers,
 * passes the wrapper to the code under test and reads the recorded calls. Wrappers given the same
 * list share one record, which shows the order of calls between them.
 */
#pragma once
// Fixture of the advertising tests: an engine stepped with a fake backend, the Updater on its own
// object, the simulated network reset with no latency, and a log capture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdWrapper.h"
#include "core/services/InjectService.h"
#include "core/services/Updater.h"
#include "engine/EngineTestSupport.h"
#include "engine/ads/AdSimulator.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace adstest {

class AdsTest : public enginetest::EngineTest {
protected:
    // The resets come before the device identifier and latency are set, so that those settings
    // stand.
    AdsTest() {
        engine::AdSimulator::Reset();
        engine::Application::Reset();
        engine::Application::SetDeviceUniqueIdentifier("00ff00ff00ff00ff00ff00ff00ff00ff");
        engine::AdSimulator::SetLatency(0.f);
        tavik::InjectService::Clear();
        engine::GameObject* go = engine::GameObject::Create("Updater");
        updater = go->AddComponent<tavik::Updater>();
    }
    ~AdsTest() override {
        // The engine goes down first, so whatever its teardown still calls finds the simulator and
        // services in place.
        engine.Shutdown();
        engine::AdSimulator::Reset();
        engine::Application::Reset();
        engine::Time::Reset();
        tavik::InjectService::Clear();
    }

    // Advances game time by `seconds` in quarter-second frames.
    void Advance(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 10.25 s gives 41 frames, while 0.1 s gives
        // none.
        int n = static_cast<int>(seconds / 0.25f + 0.5f);
        Frames(n, 0.25f);
    }

    engine::LogCapture logs;
    tavik::Updater* updater = nullptr;
};

// A wrapper whose answers are set by the test; records every call as "<name>.<operation>".
class FakeWrapper : public tavik::AdWrapper {
public:
    // The list belongs to the caller and must outlive the wrapper.
    FakeWrapper(std::vector<std::string>* calls, std::string name) : _calls(calls), _name(std::move(name)) {}

    bool interstitial = false;
    bool reward = false;
    bool bannerLoaded = false;
    bool bannerShown = false;
    float height = 0.f;

    void Init() override { Rec("Init"); }
    bool IsInterstitialAvailable() override {
        Rec("IsInterstitialAvailable");
        return interstitial;
    }
    void ShowInterstitial() override { Rec("ShowInterstitial"); }
    bool IsRewardAvailable() override {
        Rec("IsRewardAvailable");
        return reward;
    }
    // Completion runs inside the call itself, so a reward is granted before ShowReward returns.
    // The second callback is ignored, so this fake cannot act out a failed show.
    void ShowReward(tavik::AdCallback complete, tavik::AdCallback) override {
        Rec("ShowReward");
        if (complete) complete();
    }
    bool IsBannerAvailable() override {
        Rec("IsBannerAvailable");
        return bannerLoaded;
    }
    // Leaves no record, like GetBannerHeight, so code that polls the banner does not fill the call
    // list.
    bool IsShowBanner() override { return bannerShown; }
    // Changes the shown flag but not the height: a test that needs a banner with a size sets
    // height itself.
    void ShowBanner() override {
        Rec("ShowBanner");
        bannerShown = true;
    }
    void HideBanner() override {
        Rec("HideBanner");
        bannerShown = false;
    }
    float GetBannerHeight() override { return height; }
    void CheckAvailableAd() override { Rec("CheckAvailableAd"); }

private:
    void Rec(const char* op) { _calls->push_back(_name + "." + op); }
    std::vector<std::string>* _calls;
    std::string _name;
};

}  // namespace adstest
