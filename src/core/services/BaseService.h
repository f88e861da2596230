#pragma once
// BaseService: the contract every application service follows. The preloader (core/startup/Preloader.h)
// starts the services one at a time through Init and each one reports through InitComplete.
//
//   Init(appData, callback)  logs "Start init service: <object name>", keeps both, and reports
//                            success at once when _immediateComplete is set. A service overrides
//                            Init: it calls the base Init first, registers for injection, does its
//                            own start synchronously and ends with InitComplete(true).
//   InitComplete(success)    logs "End init service: {0}   success = {1}", invokes the callback
//                            once (then clears it), sets IsComplete, raises OnInitComplete.
//
// The callback fires synchronously inside InitComplete, before IsComplete is set: the preloader
// starts the next service from inside it, so later services start before this one's
// OnInitComplete subscribers run. A second report only logs and raises OnInitComplete again.
// Main thread only.
#include <functional>
#include <memory>

#include "core/config/AppData.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace tavik {

class BaseService : public engine::Component {
public:
    using CompleteCallback = std::function<void(BaseService* service, bool success)>;

    // Starts the service; see above. `appData` may be null only in tests.
    virtual void Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete);

    // The application data handed over at start (null before).
    const std::shared_ptr<AppData>& GetAppData() const { return _appData; }
    // The success value of the last completion report; false before the first.
    bool IsComplete() const { return _isComplete; }
    // Authored with the scene: report success as soon as the start begins.
    void SetImmediateComplete(bool value) { _immediateComplete = value; }
    bool IsImmediateComplete() const { return _immediateComplete; }

    // Raised after every completion report, with the application data.
    engine::Event<const std::shared_ptr<AppData>&> OnInitComplete;

protected:
    void InitComplete(bool success);

    bool _immediateComplete = false;
    std::shared_ptr<AppData> _appData;
    CompleteCallback _callbackComplete;

private:
    bool _isComplete = false;
};

}  // namespace tavik
