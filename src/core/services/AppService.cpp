#include "core/services/AppService.h"

#include "core/services/CoRunner.h"
#include "core/services/InjectService.h"
#include "core/services/Updater.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tavik {

void AppService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    engine::Time::SetTargetFrameRate(TargetFrameRate);
    engine::GameObject* go = GetGameObject();
    // Started once per run; the checks keep a second start from adding a second loop.
    if (!go->GetComponent<Updater>()) go->AddComponent<Updater>();
    if (!go->GetComponent<CoRunner>()) go->AddComponent<CoRunner>();
    engine::GameObject::DontDestroyOnLoad(go);
    InjectService::Bind(this);
    InitComplete(true);
}

}  // namespace tavik
