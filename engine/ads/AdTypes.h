#pragma once
// Value types of the simulated mobile advertising network (engine/ads): requests, errors, response
// information, rewards, banner sizes and positions. Plain records, copied by value.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The kinds of advertisement the network serves.
enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };
const char* AdFormatName(AdFormat format);

// Where a banner view sits: a full-width strip along the top or the bottom of the screen.
enum class AdPosition { Bottom = 0, Top = 1 };

// One advertisement request. Every load takes a fresh request; keywords are kept in order.
struct AdRequest {
    std::vector<std::string> Keywords;

    AdRequest& AddKeyword(std::string keyword) {
        Keywords.push_back(std::move(keyword));
        return *this;
    }
};

// Error codes of the network (the usual mobile-network set).
enum class AdErrorCode : int32_t {
    InternalError = 0,
    InvalidRequest = 1,
    NetworkError = 2,
    NoFill = 3,
    AlreadyShown = 4,
    NotReady = 5,
    AnotherAdShowing = 6,
};

// An error of a show (or the base of a load error): a code, a domain and a readable message.
class AdError {
public:
    AdError() = default;
    AdError(AdErrorCode code, std::string message) : _code(code), _message(std::move(message)) {}

    AdErrorCode GetCode() const { return _code; }
    const std::string& GetDomain() const { return _domain; }
    const std::string& GetMessage() const { return _message; }
    // "Code: 3, Domain: engine.ads, Message: No fill."
    std::string ToString() const;

private:
    AdErrorCode _code = AdErrorCode::InternalError;
    std::string _domain = "engine.ads";
    std::string _message;
};

// The error a failed load reports.
class LoadAdError : public AdError {
public:
    using AdError::AdError;
};

// What the network says about a served advertisement (for logs).
struct ResponseInfo {
    std::string ResponseId;  // unique per served advertisement
    std::string AdapterName = "SimulatedAdNetwork";
    bool IsTestDevice = false;  // the request came from a registered test device

    // "{ ResponseId: sim-3, Adapter: SimulatedAdNetwork, TestDevice: True }"
    std::string ToString() const;
};

// The reward of a rewarded advertisement, handed to the earned-reward callback.
struct Reward {
    std::string Type = "coins";
    double Amount = 1.0;
};

// A banner size in density-independent units; the network turns it into pixels for the screen.
struct AdSize {
    int32_t Width = 320;  // ignored when IsFullWidth
    int32_t Height = 50;  // ignored when IsSmart
    bool IsFullWidth = false;
    bool IsSmart = false;  // height picked from the screen height (32, 50 or 90 units)

    static AdSize Banner() { return AdSize{}; }
    // Full screen width, height adapted to the screen (the classic "smart banner").
    static AdSize SmartBanner() {
        return AdSize{.Width = 0, .Height = 0, .IsFullWidth = true, .IsSmart = true};
    }
};

// SDK-wide request settings.
struct RequestConfiguration {
    std::vector<std::string> TestDeviceIds;
};

// The result handed to the initialisation callback.
struct InitializationStatus {
    bool IsReady = true;
    std::string AdapterName = "SimulatedAdNetwork";
};

}  // namespace engine
