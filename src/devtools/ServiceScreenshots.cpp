/*
 * Polls the developer keys each frame and turns a screenshot request into a file. A request first
 * clears the overlay and banner, then starts a routine that waits, asks GetFreePath for an unused
 * name and hands it to the engine. The ads service and the overlay are tested before each use, so
 * the keys and the capture work without them.
 */
#include "devtools/ServiceScreenshots.h"

#include "core/localization/LocalizationService.h"
#include "core/localization/SystemLanguage.h"
#include "core/services/InjectService.h"
#include "devtools/FPSManager.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/EventSystem.h"

namespace tavik {

engine::Ref<ServiceScreenshots> ServiceScreenshots::_instance;
// Counts requests only: file names take their number from the loop in GetFreePath, so the two can
// differ.
int ServiceScreenshots::numberScreenshot = 100;

void ServiceScreenshots::DeclareInjectFields(InjectTable& t) {
    IInjectable::DeclareInjectFields(t);
    t.AddPrivate<ServiceScreenshots>(&_adsService);
}

void ServiceScreenshots::Awake() {
    _instance = this;
    InjectService::BindFields(this);
}

void ServiceScreenshots::OnDestroy() {
    // Cleared only by the current holder: if a later component's Awake has taken the slot over,
    // destroying this one leaves it alone.
    if (_instance.Get() == this) _instance.Reset();
}

void ServiceScreenshots::Update() {
    using engine::Input;
    // A scale of 0.5 becomes 0, and the next press gives 1, not 0.5.
    if (Input::GetKeyDown("Space")) engine::Time::SetTimeScale(engine::Time::TimeScale() > 0.f ? 0.f : 1.f);
    if (Input::GetKeyDown("A")) {
        if (AdsService* ads = _adsService.Get()) {
            if (ads->IsShowBanner())
                ads->HideBanner();
            else
                ads->ShowBanner();
        }
    } else if (Input::GetKeyDown("S")) {
        TakeScreenshot();
    }
}

void ServiceScreenshots::TakeScreenshot() {
    ++numberScreenshot;
    SetEnabledDebug(false);
    StartRoutine(CaptureRoutine());
}

engine::Routine ServiceScreenshots::CaptureRoutine() {
    // Real seconds pass even while Space has set the time scale to 0, so a frozen scene can be
    // captured too.
    co_await engine::WaitRealSeconds{0.2f};
    TakeScreenshotNow();
    co_await engine::WaitRealSeconds{2.f};
}

// Only the overlay follows value; the banner is hidden for true as well as false.
void ServiceScreenshots::SetEnabledDebug(bool value) {
    if (!_fpsManager) _fpsManager = FPSManager::Instance();
    if (FPSManager* fps = _fpsManager.Get()) fps->SetEnabled(value);
    if (AdsService* ads = _adsService.Get()) ads->HideBanner();
}

void ServiceScreenshots::TakeScreenshotNow() {
    const std::string path = GetFreePath();
    if (path.empty()) {
        engine::Log::Error("ServiceScreenshots: every screenshot place of this size is taken");
        return;
    }
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!engine::DirectoryExists(folder) && !engine::CreateDirectories(folder)) {
        engine::Log::Error(engine::Format("ServiceScreenshots: cannot create '{0}'", folder));
        return;
    }
    engine::Log::Error(path);
    engine::Application::RequestScreenshot(path);
}

void ServiceScreenshots::TakeScreenshotForAllLanguages() {
    SetEnabledDebug(false);
    StartRoutine(AllLanguagesRoutine());
}

engine::Routine ServiceScreenshots::AllLanguagesRoutine() { co_await engine::NextFrame{}; }

// Finds a name but does not reserve it: until a file exists there, the next call returns the same
// path.
std::string ServiceScreenshots::GetFreePath() {
    std::string base = engine::Application::PersistentDataPath();
    if (!base.empty() && base.back() != '/') base += '/';
    const engine::Vec2Int screen = engine::Application::ScreenSize();
    // The language the game shows (the player's choice or the one picked at start), so store
    // pictures of each language land apart; the device's language before the service is up.
    const LocalizationService* localization = InjectService::Get<LocalizationService>();
    const std::string language = localization && localization->CurrentLanguageData()
                                     ? std::string(SystemLanguageName(localization->CurrentLanguage()))
                                     : engine::Application::SystemLanguage();
    // Gaps are filled first: with 101 and 103 on disk the result is 102.
    for (int i = 101; i <= 199; ++i) {
        std::string path = engine::Format("{0}1_Data/Screenshots/{1}/{2}_{3}/{4}.png", base, language,
                                          screen.x, screen.y, i);
        if (!engine::FileExists(path)) return path;
    }
    return {};
}

}  // namespace tavik
