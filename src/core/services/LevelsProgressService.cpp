/*
 * Ties the store to engine callbacks: Init loads and publishes it, Update polls for due saves, and
 * pause or quit saves without that check.
 */
#include "core/services/LevelsProgressService.h"

#include "core/services/InjectService.h"
#include "engine/core/Time.h"

namespace tavik {

void LevelsProgressService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    _store.Load();
    // Bound after loading, so OnBindAction listeners find the service already loaded.
    InjectService::Bind(this);
    InitComplete(true);
}

void LevelsProgressService::Update() { _store.SaveIfDue(engine::Time::RealtimeSinceStartup()); }

void LevelsProgressService::OnApplicationPause(bool paused) {
    if (paused) _store.Save();
}

void LevelsProgressService::OnApplicationQuit() { _store.Save(); }

}  // namespace tavik
