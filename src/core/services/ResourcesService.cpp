#include "core/services/ResourcesService.h"

#include "core/persistence/SaveHelper.h"
#include "core/services/InjectService.h"
#include "engine/core/Application.h"
#include "engine/storage/FileIO.h"

namespace tavik {

void ResourcesService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    InjectService::Bind(this);
    // Files of writes that were cut off in an earlier run (the first service to touch the save
    // folder clears them).
    engine::RemoveStaleTempFiles(SaveHelper::GetSaveFolder());
    engine::RemoveStaleTempFiles(engine::Application::PersistentDataPath());
    _store.Start(_resourcesConfig.get(), _needTestLevel, _testLevelNumber);
    InitComplete(true);
}

}  // namespace tavik
