#pragma once
// NetworkConfiguration: the SDK-wide request settings of the network wrapper.
//
// Init(isTest, testDevices): always switches on the network's option that pauses the game while a
// full-screen advertisement is displayed; in test mode it then logs
// "NetworkConfiguration: test device = <ID>" (this device's unique identifier in upper case) and
// registers that identifier followed by every entry of `testDevices` (in order, duplicates kept)
// as the global request configuration's test devices. Outside test mode nothing else changes.
#include <string>
#include <string_view>
#include <vector>

namespace tavik {

class NetworkConfiguration {
public:
    static void Init(bool isTest, const std::vector<std::string>& testDevices);
    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits (defined in Md5.cpp, which
    // desktop builds only have).
    static std::string Md5Sum(std::string_view strToEncrypt);
};

}  // namespace tavik
