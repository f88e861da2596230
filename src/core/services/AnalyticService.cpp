/*
 * Turns one kind of resource change into an analytics event. Init subscribes to the store of the
 * referenced resources service, OnChangeResource filters the changes and builds the parameters,
 * and Send passes them to a provider slot shared by the whole process. _subscribedTo remembers
 * which service holds the handler, so Unsubscribe finds it even after _resourcesService was set to
 * another.
 */
#include "core/services/AnalyticService.h"

#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"

namespace tavik {
namespace {

AnalyticService::Provider& ProviderSlot() {
    static AnalyticService::Provider provider;
    return provider;
}

}  // namespace

void AnalyticService::SetProvider(Provider provider) { ProviderSlot() = std::move(provider); }

void AnalyticService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    InjectService::Bind(this);
    // A second Init would otherwise leave two handlers behind and send the event twice.
    Unsubscribe();
    if (ResourcesService* resources = _resourcesService.Get()) {
        resources->Store().OnChangeResource.Add(
            [this](const std::string& id, double value, engine::RectTransform* source) {
                OnChangeResource(id, value, source);
            },
            this);
        _subscribedTo = resources;
    } else {
        engine::Log::Error("AnalyticService.Init: _resourcesService is null");
    }
    InitComplete(true);
}

void AnalyticService::OnChangeResource(const std::string& id, double value, engine::RectTransform*) {
    // `value` is the amount of the change, not the new level: going from 4 to 5 arrives as 1, and
    // the event carries 5 - 1 = 4.
    if (id != ResourcesStore::LevelKey || value != 1.0) return;
    ResourcesService* resources = _subscribedTo.Get();
    if (!resources) return;
    int level = resources->GetResourceValueInt(ResourcesStore::LevelKey, 0);
    AnalyticParameters parameters{{"level", static_cast<int64_t>(level) - 1}};
    Send(LevelCompleteEvent, parameters);
}

void AnalyticService::Send(const std::string& name, const AnalyticParameters& parameters) {
    if (const Provider& provider = ProviderSlot()) provider(name, parameters);
}

void AnalyticService::Unsubscribe() {
    if (ResourcesService* resources = _subscribedTo.Get())
        resources->Store().OnChangeResource.RemoveOwner(this);
    _subscribedTo.Reset();
}

void AnalyticService::OnDestroy() { Unsubscribe(); }

}  // namespace tavik
