/*
 * Applies the global ad settings in one pass and, in test mode, replaces the request configuration
 * with one listing this device first.
 */
#include "ads/NetworkConfiguration.h"

#include <cctype>

#include "engine/ads/MobileAds.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace tavik {

void NetworkConfiguration::Init(bool isTest, const std::vector<std::string>& testDevices) {
    engine::MobileAds::SetiOSAppPauseOnBackground(true);
    if (!isTest) return;

    std::string deviceId = engine::Application::DeviceUniqueIdentifier();
    // The cast to unsigned char is required: toupper has undefined behaviour for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : deviceId) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    engine::Log::Info("NetworkConfiguration: test device = " + deviceId);

    engine::RequestConfiguration configuration;
    configuration.TestDeviceIds.reserve(testDevices.size() + 1);
    configuration.TestDeviceIds.push_back(deviceId);
    for (const std::string& id : testDevices) configuration.TestDeviceIds.push_back(id);
    engine::MobileAds::SetRequestConfiguration(std::move(configuration));
}

}  // namespace tavik
