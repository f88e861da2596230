#pragma once
// AnalyticService: the single exit point for analytics events. It listens to the resource changes
// of the resources service and, whenever "level" grows by exactly 1 (a won level), sends
// LevelCompleteEvent with one parameter "level" = the number of the level just completed (the new
// value minus one). Changes of "level" by any other amount (developer tools) and of other
// resources are ignored.
//
// No analytics provider is attached in this game: Send forwards to the provider installed with
// SetProvider, which is none unless a tool or test installs one.
//
// The resources service is a scene reference (SetResourcesService before Init), not injected.
// Init binds this service for field injection, subscribes, and reports success; the subscription
// ends when this component is destroyed. Main thread only.
#include <functional>
#include <string>

#include "core/services/AnalyticParameters.h"
#include "core/services/BaseService.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace tavik {

class ResourcesService;

class AnalyticService : public BaseService {
public:
    static constexpr const char* LevelCompleteEvent = "level_complete";
    using Provider = std::function<void(const std::string& name, const AnalyticParameters& parameters)>;

    void SetResourcesService(ResourcesService* service) { _resourcesService = service; }

    void Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) override;

    // Hands the event to the provider (none in this game).
    void Send(const std::string& name, const AnalyticParameters& parameters);

    // Process-wide provider; an empty one detaches it.
    static void SetProvider(Provider provider);

protected:
    void OnDestroy() override;

private:
    void OnChangeResource(const std::string& id, double value, engine::RectTransform* source);
    void Unsubscribe();

    engine::Ref<ResourcesService> _resourcesService;
    engine::Ref<ResourcesService> _subscribedTo;
};

}  // namespace tavik
