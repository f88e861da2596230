#include "core/services/BaseService.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace tavik {

void BaseService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    engine::Log::Info("Start init service: " + GetName());
    _appData = std::move(appData);
    _callbackComplete = std::move(callbackComplete);
    if (_immediateComplete) InitComplete(true);
}

void BaseService::InitComplete(bool success) {
    engine::Log::Info(engine::Format("End init service: {0}   success = {1}", GetName(), success));
    // Cleared before the call: the starter may start further services (and so re-enter services)
    // from inside it, and a second report must find nothing to invoke.
    CompleteCallback callback = std::move(_callbackComplete);
    _callbackComplete = nullptr;
    if (callback) callback(this, success);
    _isComplete = success;
    // The subscribers may destroy objects, but deletion waits for the end of the frame, so this
    // component is still alive here.
    OnInitComplete.Invoke(_appData);
}

}  // namespace tavik
