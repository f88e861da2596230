#pragma once
// AdvancedAppService: sits on the AppService object and installs the application data as the
// process-wide current data (BaseGameConfig::advancedAppData) when AppService reports, then
// applies it (AdvancedAppData::Init: custom game data, privacy-policy link).
//
// When created (Awake) it finds the AppService on its object and subscribes to its OnInitComplete;
// if that service has already completed, it handles the data at once. Because services report in
// a nested chain, the data is installed only after every later service of the start list has
// started: services must not need BaseGameConfig::advancedAppData during their own start.
//
// Data that is not an AdvancedAppData logs "AppStart.Start: Not find current app data for bundle
// = <application identifier>" and installs nothing. With IsDebug, the debug view template (when
// set) is instantiated under this object and the developer tools are added to it, once per run.
#include <functional>
#include <memory>

#include "core/config/AppData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace tavik {

class AppService;

class AdvancedAppService : public engine::Component {
public:
    // Adds the developer tools (screenshot service, frame-rate manager) to the service object.
    using DebugToolsInstaller = std::function<void(engine::GameObject& serviceObject)>;

    // Authored with the scene.
    void SetDebugViewTemplate(engine::Prefab prefab) { _debugViewTemplate = std::move(prefab); }
    // Process-wide: the developer tools register their installer here; none by default.
    static void SetDebugToolsInstaller(DebugToolsInstaller installer);

    void OnInitComplete(const std::shared_ptr<AppData>& appData);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Prefab _debugViewTemplate;
    engine::Ref<AppService> _appService;
    bool _debugToolsAdded = false;
};

}  // namespace tavik
