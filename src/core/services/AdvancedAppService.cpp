/*
 * Passes the application data from the AppService on the same object to BaseGameConfig and then
 * initialises it. Awake covers both orders: a subscription for a report still to come, and a
 * direct call for one already made. Either way the work happens in OnInitComplete, and OnDestroy
 * ends the subscription.
 */
#include "core/services/AdvancedAppService.h"

#include "core/config/AdvancedAppData.h"
#include "core/config/BaseGameConfig.h"
#include "core/services/AppService.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace tavik {
namespace {

// Built on first use, so an installer can be registered even during the static initialisation of
// another source file.
AdvancedAppService::DebugToolsInstaller& Installer() {
    static AdvancedAppService::DebugToolsInstaller installer;
    return installer;
}

}  // namespace

void AdvancedAppService::SetDebugToolsInstaller(DebugToolsInstaller installer) {
    Installer() = std::move(installer);
}

void AdvancedAppService::Awake() {
    AppService* app = GetComponent<AppService>();
    if (!app) {
        engine::Log::Error("AdvancedAppService.Awake: no AppService on this object");
        return;
    }
    _appService = app;
    app->OnInitComplete.Add([this](const std::shared_ptr<AppData>& data) { OnInitComplete(data); }, this);
    if (app->IsComplete()) OnInitComplete(app->GetAppData());
}

void AdvancedAppService::OnInitComplete(const std::shared_ptr<AppData>& appData) {
    auto data = std::dynamic_pointer_cast<AdvancedAppData>(appData);
    if (!data) {
        engine::Log::Error("AppStart.Start: Not find current app data for bundle = " +
                           engine::Application::Identifier());
        return;
    }
    // A repeated completion report gets here again; the flag keeps it from adding a second set of
    // tools.
    if (data->IsDebug && !_debugToolsAdded) {
        _debugToolsAdded = true;
        if (_debugViewTemplate.IsValid()) _debugViewTemplate.Instantiate(GetGameObject());
        if (Installer()) Installer()(*GetGameObject());
    }
    BaseGameConfig::advancedAppData = data;
    data->Init();
}

void AdvancedAppService::OnDestroy() {
    if (AppService* app = _appService.Get()) app->OnInitComplete.RemoveOwner(this);
}

}  // namespace tavik
