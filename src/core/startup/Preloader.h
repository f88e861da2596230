#pragma once
// Preloader: the start-up loader of the first scene. When it starts it gives the logo view its
// completion callback and, one frame later, starts the services of its list one at a time, in
// list order (BaseService::Init with the application data). Each completion report starts the
// next service from inside the report, so services that complete synchronously all start within
// that one frame as nested calls. A failed service does not stop the chain; a service that never
// reports does (there is no time-out).
//
// When the last service has reported and the logo has ended (in either order), the next scene is
// requested exactly once: by default SceneLoader::LoadScene(2) with no scene data.
//
// Reports are matched to the service being started: a report from any other service (a late
// second report through a kept callback, a service outside the list) is logged and ignored, so
// the chain advances once per service. A list entry that is missing (destroyed, or being destroyed)
// is logged and skipped.
#include <functional>
#include <memory>
#include <vector>

#include "core/config/AppData.h"
#include "core/services/BaseService.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavik {

class LogoView;

class Preloader : public engine::Component {
public:
    static constexpr int NextSceneBuildIndex = 2;
    using GoNextSceneHandler = std::function<void(int buildIndex)>;

    // Authored with the scene (set before the component starts).
    void SetLogoView(LogoView* logoView);
    void SetAppData(std::shared_ptr<AppData> appData) { _appData = std::move(appData); }
    void SetServices(std::vector<BaseService*> services);
    void AddService(BaseService* service) { _services.emplace_back(service); }
    // Replaces the scene request (tests, tools); an empty handler restores the scene loader.
    void SetGoNextSceneHandler(GoNextSceneHandler handler) { _goNextScene = std::move(handler); }

    // The logo animation has ended.
    void OnLogoComplete();

    // Every service of the list has reported.
    bool AllServicesInit() const { return _currentServiceIndex >= static_cast<int>(_services.size()); }
    bool IsLogoComplete() const { return _logoComplete; }
    int CurrentServiceIndex() const { return _currentServiceIndex; }
    bool IsNextSceneRequested() const { return _nextSceneRequested; }

protected:
    void Start() override;

private:
    void InitNextService();
    void OnInitServiceComplete(BaseService* service, bool success);
    void EndInitServices();
    void CheckAllComplete();
    void GoNextScene();

    engine::Ref<LogoView> _logoView;
    std::shared_ptr<AppData> _appData;
    std::vector<engine::Ref<BaseService>> _services;
    bool _logoComplete = false;
    int _currentServiceIndex = 0;
    bool _servicesEnded = false;
    bool _nextSceneRequested = false;
    GoNextSceneHandler _goNextScene;
};

}  // namespace tavik
