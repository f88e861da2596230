/*
 * Assembles the advertising objects: the service component on the given object and a child object
 * that carries the network wrapper. The configuration is settled first, so the wrapper is handed a
 * non-null one. CreateAdsService only makes the host object and leaves the rest to AddAdsService.
 */
#include "ads/AdsFactory.h"

#include "ads/AdsService.h"
#include "ads/NetworkAdWrapper.h"
#include "ads/NetworkAdsConfig.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace tavik {

AdsService* AddAdsService(engine::GameObject& go, std::shared_ptr<const NetworkAdsConfig> config) {
    if (!config) {
        if (auto loaded = NetworkAdsConfig::Load()) {
            config = std::make_shared<const NetworkAdsConfig>(std::move(*loaded));
        } else {
            engine::Log::Warning("AdsFactory: NetworkAdsConfig could not be read; default settings are used");
            config = std::make_shared<const NetworkAdsConfig>();
        }
    }
    auto* service = go.AddComponent<AdsService>();
    engine::GameObject* wrapperGo = engine::GameObject::Create("NetworkAdWrapper", &go);
    auto* wrapper = wrapperGo ? wrapperGo->AddComponent<NetworkAdWrapper>() : nullptr;
    // If the child object or its component could not be made, the service is still returned, with
    // its wrapper list untouched.
    if (wrapper) {
        wrapper->SetConfig(std::move(config));
        service->SetWrappers({wrapper});
    }
    return service;
}

AdsService* CreateAdsService(engine::GameObject* parent, std::shared_ptr<const NetworkAdsConfig> config) {
    engine::GameObject* go = engine::GameObject::Create("AdsService", parent);
    return go ? AddAdsService(*go, std::move(config)) : nullptr;
}

}  // namespace tavik
