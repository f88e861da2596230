/*
 * Polls the screen size and gives the canvas the reference resolution for its shape. The loop
 * calls CheckOrientation, which picks a set and passes it to the virtual ChangeOrientation, where
 * a subclass can add its own work.
 */
#include "devtools/OrientationChanger.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace tavik {

OrientationParams OrientationParams::Portrait() { return OrientationParams{}; }

OrientationParams OrientationParams::Landscape() {
    OrientationParams p;
    p.ReferenceResolution = {1920.f, 1080.f};
    return p;
}

void OrientationChanger::SetParams(const OrientationParams& landscape, const OrientationParams& portrait) {
    // The sets are only stored; once a check has run, they take effect at the next change of
    // screen size.
    _landscapeParams = landscape;
    _portraitParams = portrait;
}

void OrientationChanger::Start() {
    _canvasScaler = GetComponent<engine::Canvas>();
    StartRoutine(CheckLoop());
}

engine::Routine OrientationChanger::CheckLoop() {
    while (true) {
        CheckOrientation();
        co_await engine::WaitRealSeconds{kCheckPeriod};
    }
}

void OrientationChanger::CheckOrientation() {
    const engine::Vec2Int screen = engine::Application::ScreenSize();
    if (screen.x == _screenWidth && screen.y == _screenHeight) return;
    _screenWidth = screen.x;
    _screenHeight = screen.y;
    // A square screen counts as portrait. Going from 1280 x 720 to 1300 x 720 applies the
    // landscape set again.
    ChangeOrientation(screen.x > screen.y ? _landscapeParams : _portraitParams);
}

void OrientationChanger::ChangeOrientation(const OrientationParams& p) {
    if (_canvasScaler) engine::Canvas::SetReferenceResolution(p.ReferenceResolution);
}

}  // namespace tavik
