#pragma once
// ResourcesService: the service component around ResourcesStore (the player's stored numbers:
// "coin", "level", "bestScore", "sessions", hints ...). Init loads "ResourcesSave.dat", applies
// the test-level option and the configured defaults, counts the session and reports success.
//
// Everything else forwards to the store; see core/persistence/ResourcesStore.h for the exact contracts
// (every change saves before its events are raised). Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "core/persistence/ResourcesStore.h"
#include "core/persistence/UserData.h"
#include "core/services/BaseService.h"

namespace tavik {

class ResourcesService : public BaseService {
public:
    // Authored with the scene, before Init.
    void SetResourcesConfig(std::shared_ptr<const ResourcesConfig> config) {
        _resourcesConfig = std::move(config);
    }
    void SetTestLevel(bool needTestLevel, int testLevelNumber) {
        _needTestLevel = needTestLevel;
        _testLevelNumber = testLevelNumber;
    }

    void Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) override;

    double GetResourceValue(std::string_view id, int defaultValue) {
        return _store.GetResourceValue(id, defaultValue);
    }
    int GetResourceValueInt(std::string_view id, int defaultValue) {
        return _store.GetResourceValueInt(id, defaultValue);
    }
    void SetResource(std::string_view id, double value, bool needSave = true) {
        _store.SetResource(id, value, needSave);
    }
    void SetResource(std::string_view id, bool value) { _store.SetResource(id, value); }
    void ChangeResource(std::string_view id, double value, engine::RectTransform* from = nullptr) {
        _store.ChangeResource(id, value, from);
    }
    void DeleteResource(std::string_view id) { _store.DeleteResource(id); }
    std::string GetResourceSprite(std::string_view id) const { return _store.GetResourceSprite(id); }
    int GetSessions() { return _store.GetSessions(); }
    static void SetResource(std::string_view id, std::string_view value) {
        ResourcesStore::SetResource(id, value);
    }
    static void SetResource(std::string_view id, const char* value) {
        ResourcesStore::SetResource(id, value);
    }
    static std::string GetResourceValueString(std::string_view id) {
        return ResourcesStore::GetResourceValueString(id);
    }
    bool Save() { return _store.Save(); }

    // The store itself and its events (OnChangeResource, OnUserUpdate).
    ResourcesStore& Store() { return _store; }

private:
    ResourcesStore _store;
    std::shared_ptr<const ResourcesConfig> _resourcesConfig;
    bool _needTestLevel = false;
    int _testLevelNumber = 1;
};

}  // namespace tavik
