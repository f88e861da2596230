#pragma once
// Building the advertising service for the start scene.
//
//   // in the start scene's service list:
//   tavik::AdsService* ads = tavik::AddAdsService(go);        // on the service's own object
//   // or, as a new child object "AdsService" of the service object:
//   tavik::AdsService* ads = tavik::CreateAdsService(appGo);
//
// The service's object gets a child "NetworkAdWrapper" with the network wrapper, configured from
// "config/NetworkAdsConfig.json" (a default configuration stands in when that cannot be read;
// logged), and the service's wrapper list holds that wrapper only (the placeholder wrappers are
// left out). The service then waits for its Init from the start-up loader.
#include <memory>

namespace engine {
class GameObject;
}

namespace tavik {

class AdsService;
class NetworkAdsConfig;

// Adds AdsService to `go` and its network wrapper on a child. `config` null: read the file.
AdsService* AddAdsService(engine::GameObject& go, std::shared_ptr<const NetworkAdsConfig> config = nullptr);
// Creates the object "AdsService" under `parent` (null: a root of the scene being built) and
// calls AddAdsService on it. Null only without an engine.
AdsService* CreateAdsService(engine::GameObject* parent,
                             std::shared_ptr<const NetworkAdsConfig> config = nullptr);

}  // namespace tavik
