#pragma once
// MobileAds: the SDK-wide calls of the simulated advertising network. All main-thread only.
//
// The network runs on a kept object ("MobileAds": a top-most Canvas and the component that steps
// it) created on first use in the live Engine; it queues every callback and delivers it from its
// Update, at the earliest in the frame after the call that caused it. Pending work dies with that
// object (engine shutdown). Behaviour for tests and automated runs is set through AdSimulator.
#include <functional>

#include "engine/ads/AdTypes.h"

namespace engine {

class MobileAds {
public:
    // Starts the network; `onComplete` (may be empty) runs in a later frame. Loads work without it.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();

    // The global request configuration: every later request of a registered test device is served
    // as a test advertisement (ResponseInfo::IsTestDevice).
    static void SetRequestConfiguration(RequestConfiguration configuration);
    static const RequestConfiguration& GetRequestConfiguration();
    // Whether this device (engine::Application::DeviceUniqueIdentifier(), compared without regard
    // to case) is one of the configured test devices.
    static bool IsTestDevice();

    // The mobile option that pauses the game while a full-screen advertisement is displayed. Here
    // it applies on every platform: while such an ad is on screen the time scale is 0, and the
    // earlier scale comes back when it closes (unless something else changed the scale meanwhile).
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool IsAppPauseOnBackground();
};

}  // namespace engine
