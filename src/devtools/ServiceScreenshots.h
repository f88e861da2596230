#pragma once
// Store screenshots and the developer's keys (keyboards exist only on development machines):
//   Space  toggles the game's time scale between 0 and 1
//   A      hides the banner when one is shown, otherwise asks for one
//   S      TakeScreenshot() (A wins when both go down in one frame)
//
// TakeScreenshot() counts the request, switches the frame-time overlay off and hides the banner,
// then, 0.2 s of real time later, captures the screen into GetFreePath() and waits 2 s more. The
// overlay stays off until EnableDebug(), so a series of store pictures carries no developer text.
//
// GetFreePath(): "<data folder>/1_Data/Screenshots/<language>/<width>_<height>/<i>.png" for the
// first i from 101 to 199 whose file does not exist yet ("" when all exist). The data folder is
// the game's persistent data folder; the language is the one the game shows (the localization
// service's current language), or the system language while no service has one.
#include <string>

#include "ads/AdsService.h"
#include "core/services/InjectField.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace tavik {

class FPSManager;

class ServiceScreenshots : public engine::Component, public IInjectable {
public:
    static ServiceScreenshots* Instance() { return _instance.Get(); }
    // Counts the requested screenshots; starts at 100.
    static int numberScreenshot;
    // The store screenshot sizes (not used by the capture, which takes the window as it is).
    static constexpr engine::Vec2Int resolutions[4] = {
        {2048, 2732}, {1242, 2688}, {1242, 2208}, {1080, 1920}};

    void TakeScreenshot();
    void TakeScreenshotNow();
    void SetEnabledDebug(bool value);
    void EnableDebug() { SetEnabledDebug(true); }
    // Switches the overlay off; a capture per language is not provided by this build.
    void TakeScreenshotForAllLanguages();
    void OnCompleteChangeLanguage() { _processLoadingLanguage = false; }
    bool IsLocked() const { return _isLocked; }

    static std::string GetFreePath();

protected:
    void DeclareInjectFields(InjectTable& t) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine CaptureRoutine();
    engine::Routine AllLanguagesRoutine();

    static engine::Ref<ServiceScreenshots> _instance;
    engine::Ref<AdsService> _adsService;
    engine::Ref<FPSManager> _fpsManager;
    bool _isLocked = false;
    bool _processLoadingLanguage = false;
};

}  // namespace tavik
