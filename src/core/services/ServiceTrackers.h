#pragma once
// ServiceTrackers: the older process-wide tracker, called by the legacy ad manager. No analytics
// provider is attached: Send forwards nothing and the advertisement hooks have no effect.
#include <string>

#include "core/services/AnalyticParameters.h"

namespace tavik {

class ServiceTrackers {
public:
    // The one tracker, created on first use and kept for the process.
    static ServiceTrackers& Instance();

    void Send(const std::string& name, const AnalyticParameters& parameters);
    // A rewarded or interstitial advertisement was shown from the place `from`.
    void Reward(const std::string& from);
    void Interstitial(const std::string& from);

private:
    ServiceTrackers() = default;
};

}  // namespace tavik
