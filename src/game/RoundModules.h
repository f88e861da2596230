#pragma once
// Small round companions: the reward counter module and the base of a savable round state.
#include <cstdint>
#include <string>

#include "engine/base/Event.h"
#include "game/IGameModule.h"

namespace engine {
class RectTransform;
}

namespace tavik {

class ResourcesService;
class LevelsProgressService;

// Counts a resource earned in one round and, with a resources service, adds it to the stored
// resource at once. Stop / Pause / Resume / Destroy do nothing.
class RewardResourceModule : public IGameModule {
public:
    RewardResourceModule(std::string id, int32_t value) : Id(std::move(id)), Value(value) {}

    std::string Id;     // resource id
    int32_t Value = 0;  // earned in this round

    // Not owned; may be null (the count then stays in Value only).
    void SetResourcesService(ResourcesService* service) { _resourcesService = service; }
    // Value += amount; with a service, adds the amount to the resource Id (flying from `from`).
    void IncResource(int32_t amount, engine::RectTransform* from = nullptr);

    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void Destroy() override {}

private:
    ResourcesService* _resourcesService = nullptr;
};

// Writes a round in progress whenever level progress is saved. The constructor subscribes Save to
// the service's OnSaveBegin (when a service is given); the destructor and Unsubscribe remove that
// subscription, so the service may outlive the savable. The service must outlive the savable or
// the savable must call Unsubscribe first.
class ASavable {
public:
    ASavable(int32_t levelNumber, LevelsProgressService* levelsProgressService);
    virtual ~ASavable();
    ASavable(const ASavable&) = delete;
    ASavable& operator=(const ASavable&) = delete;

    virtual void Save() = 0;
    // True when the service exists and holds progress of type Started for the level.
    bool IsExistSave() const;

protected:
    void Unsubscribe();

    int32_t _levelNumber = 0;
    LevelsProgressService* _levelsProgressService = nullptr;

private:
    engine::Connection _saveConnection;
};

}  // namespace tavik
