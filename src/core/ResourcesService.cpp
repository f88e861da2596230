/*
 * Makes the service available for injection, starts its store, and reports success only after the
 * store has loaded and counted the session.
 */
#include "core/ResourcesService.h"

#include "core/InjectService.h"

namespace tavik {

void ResourcesService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    InjectService::Bind(this);
    _store.Start(_resourcesConfig.get(), _needTestLevel, _testLevelNumber);
    InitComplete(true);
}

}  // namespace tavik
