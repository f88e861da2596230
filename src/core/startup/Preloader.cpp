/*
 * Runs two tracks side by side, the logo and the chain of services, and asks for the next scene
 * when both have ended. Start opens both; each accepted service report moves _currentServiceIndex
 * on and re-enters InitNextService until the list is used up. Both tracks finish in
 * CheckAllComplete, so whichever ends last triggers the request.
 */
#include "core/startup/Preloader.h"

#include "core/scenes/SceneLoader.h"
#include "core/startup/LogoView.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace tavik {
namespace {

// The function is taken by value so that the suspended routine holds its own copy; a reference to
// the caller's temporary would dangle by the time the next frame resumes it.
engine::Routine InitAfterOneFrame(std::function<void()> next) {
    co_await engine::NextFrame{};
    next();
}

}  // namespace

void Preloader::SetLogoView(LogoView* logoView) { _logoView = logoView; }

void Preloader::SetServices(std::vector<BaseService*> services) {
    _services.clear();
    for (BaseService* s : services) _services.emplace_back(s);
}

void Preloader::Start() {
    _currentServiceIndex = 0;
    if (LogoView* logo = _logoView.Get()) {
        // Guarded by a checked reference: the callback may outlive this component.
        engine::Ref<Preloader> self(this);
        logo->Init([self] {
            if (Preloader* p = self.Get()) p->OnLogoComplete();
        });
    } else {
        engine::Log::Warning("Preloader.Start: no logo view; the logo counts as ended");
        _logoComplete = true;
    }
    StartRoutine(InitAfterOneFrame([this] { InitNextService(); }));
}

void Preloader::InitNextService() {
    // Repeats only over missing entries; a live service leaves by the return below. With the list
    // A, missing, C, the report of A sets the index to 1, the loop logs entry 1, moves to 2 and
    // starts C. An empty list goes straight to EndInitServices.
    while (_currentServiceIndex < static_cast<int>(_services.size())) {
        const engine::Ref<BaseService>& ref = _services[static_cast<size_t>(_currentServiceIndex)];
        BaseService* service = ref.IsValid() ? ref.Get() : nullptr;
        if (!service) {
            engine::Log::Error(engine::Format("Preloader.InitNextService: service {0} of the list is missing",
                                              _currentServiceIndex));
            ++_currentServiceIndex;
            continue;
        }
        engine::Log::Info("Start init service: " + service->GetName());
        engine::Ref<Preloader> self(this);
        // Init may report before it returns, and then the index has already moved on, so nothing
        // after this call may rely on it.
        service->Init(_appData, [self](BaseService* s, bool success) {
            if (Preloader* p = self.Get()) p->OnInitServiceComplete(s, success);
        });
        return;
    }
    EndInitServices();
}

void Preloader::OnInitServiceComplete(BaseService* service, bool success) {
    // After the last report the index equals the list size, so the range is checked before
    // indexing; expected is then null and a further report is ignored.
    BaseService* expected =
        AllServicesInit() ? nullptr : _services[static_cast<size_t>(_currentServiceIndex)].Get();
    if (!service || service != expected) {
        engine::Log::Warning(
            engine::Format("Preloader.OnInitServiceComplete: ignored a report from {0}: it is not the "
                           "service being started",
                           service ? service->GetName() : std::string("(none)")));
        return;
    }
    engine::Log::Info(
        engine::Format("Finish init service: {0}     success = {1}", service->GetName(), success));
    ++_currentServiceIndex;
    if (AllServicesInit())
        EndInitServices();
    else
        InitNextService();
}

void Preloader::EndInitServices() {
    if (_servicesEnded) return;
    _servicesEnded = true;
    engine::Log::Info("Preloader.EndInitServices");
    CheckAllComplete();
}

void Preloader::OnLogoComplete() {
    engine::Log::Info("Preloader.OnLogoComplete");
    _logoComplete = true;
    CheckAllComplete();
}

void Preloader::CheckAllComplete() {
    // With an empty list AllServicesInit is true from the outset; _servicesEnded is what holds the
    // scene back until the delayed routine has run.
    if (_servicesEnded && AllServicesInit() && _logoComplete) GoNextScene();
}

void Preloader::GoNextScene() {
    if (_nextSceneRequested) return;
    // Set before the request, so a handler that leads back here cannot ask twice.
    _nextSceneRequested = true;
    if (_goNextScene)
        _goNextScene(NextSceneBuildIndex);
    else
        SceneLoader::LoadScene(NextSceneBuildIndex);
}

}  // namespace tavik
