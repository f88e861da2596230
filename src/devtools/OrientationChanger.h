#pragma once
// Orientation watcher: switches the canvas settings between a portrait and a landscape set when
// the screen's shape changes.
//
// When it first starts it takes the root Canvas of its own object (absent: nothing is scaled, the
// loop still runs) and starts its check loop: a check at once, then one per second of real time
// (a paused game still turns). A check that sees a screen size other than the last one stores it
// and calls ChangeOrientation with the landscape set when the width is greater than the height,
// else with the portrait set, so the first check always applies one set.
//
// This engine has no cameras: FieldOfView and OrthographicSize are carried for scenes that may get
// one; the reference resolution goes to engine::Canvas, which all canvases share.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
}

namespace tavik {

struct OrientationParams {
    float FieldOfView = 60.f;      // degrees
    float OrthographicSize = 5.f;  // half the view height in world units
    engine::Vec2 ReferenceResolution{1080.f, 1920.f};

    // The game's two sets. Portrait: the 1080 x 1920 design. Landscape: the same canvas turned,
    // 1920 x 1080, so a phone turned on its side draws everything at the scale it had upright
    // (1280 x 720 and 720 x 1280 windows both at 2/3 of a pixel per unit); the landscape layouts
    // put side by side what portrait stacks.
    static OrientationParams Portrait();
    static OrientationParams Landscape();
};

class OrientationChanger : public engine::Component {
public:
    void SetParams(const OrientationParams& landscape, const OrientationParams& portrait);
    const OrientationParams& LandscapeParams() const { return _landscapeParams; }
    const OrientationParams& PortraitParams() const { return _portraitParams; }

    // Applies `p`: with a canvas, the shared reference resolution becomes p.ReferenceResolution.
    virtual void ChangeOrientation(const OrientationParams& p);

    // Runs one step of the check loop now (the loop calls it once per second).
    void CheckOrientation();

    static constexpr float kCheckPeriod = 1.f;  // seconds of real time

protected:
    void Start() override;

    engine::Canvas* _canvasScaler = nullptr;
    OrientationParams _landscapeParams = OrientationParams::Landscape();
    OrientationParams _portraitParams = OrientationParams::Portrait();
    int _screenWidth = 0;
    int _screenHeight = 0;

private:
    engine::Routine CheckLoop();
};

}  // namespace tavik
