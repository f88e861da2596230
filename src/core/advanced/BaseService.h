#pragma once
// advanced::BaseService: a second service base for services that are started with the variant
// data (AdvancedAppData) instead of AppData. Init and InitComplete log and call back as
// tavik::BaseService does (same two lines), without IsComplete and without an event.
#include <functional>
#include <memory>

#include "core/config/AdvancedAppData.h"
#include "engine/core/Component.h"

namespace tavik::advanced {

class BaseService : public engine::Component {
public:
    using CompleteCallback = std::function<void(BaseService* service, bool success)>;

    virtual void Init(std::shared_ptr<AdvancedAppData> advancedAppData, CompleteCallback callbackComplete);

    const std::shared_ptr<AdvancedAppData>& GetAdvancedAppData() const { return advancedAppData; }
    void SetImmediateComplete(bool value) { _immediateComplete = value; }

protected:
    void InitComplete(bool success);

    bool _immediateComplete = false;
    CompleteCallback _callbackComplete;
    std::shared_ptr<AdvancedAppData> advancedAppData;
};

}  // namespace tavik::advanced
