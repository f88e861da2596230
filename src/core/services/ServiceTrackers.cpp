/*
 * A function-local static supplies the tracker; its three reporting methods ignore their arguments
 * and change no state.
 */
#include "core/services/ServiceTrackers.h"

namespace tavik {

ServiceTrackers& ServiceTrackers::Instance() {
    static ServiceTrackers instance;
    return instance;
}

void ServiceTrackers::Send(const std::string&, const AnalyticParameters&) {}
void ServiceTrackers::Reward(const std::string&) {}
void ServiceTrackers::Interstitial(const std::string&) {}

}  // namespace tavik
