/*
 * Holds a service's start data and completion callback, and reports the result through
 * InitComplete, straight from Init when _immediateComplete is set.
 */
#include "core/advanced/BaseService.h"

#include "engine/base/Log.h"

namespace tavik::advanced {

void BaseService::Init(std::shared_ptr<AdvancedAppData> data, CompleteCallback callbackComplete) {
    engine::Log::Info("Start init service: " + GetName());
    advancedAppData = std::move(data);
    _callbackComplete = std::move(callbackComplete);
    if (_immediateComplete) InitComplete(true);
}

void BaseService::InitComplete(bool success) {
    engine::Log::Info(engine::Format("End init service: {0}   success = {1}", GetName(), success));
    // Moved out before the call, so a repeated InitComplete, even from inside the callback, finds
    // nothing to call.
    CompleteCallback callback = std::move(_callbackComplete);
    _callbackComplete = nullptr;
    if (callback) callback(this, success);
}

}  // namespace tavik::advanced
