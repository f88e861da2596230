#pragma once
// A backend drives the engine: it owns the frame loop's platform side (input, timing, drawing,
// screenshots) and answers the engine's questions about pictures and text (IRenderBackend).
//
// One frame, as the game loop calls it:
//   FrameInput in = backend.Poll();          // events since the last frame, screen size
//   engine.Step(in, backend.FrameSeconds()); // real seconds (window) or a fixed 1/60 s (headless)
//   backend.Present(engine.GetDrawList());   // window: draws unless nothing changed; headless: no-op
//   backend.EndFrame(Time::TargetFrameRate()); // window: waits out the rest of the frame
// Everything is main-thread only.
#include <string>

#include "engine/base/Math.h"
#include "engine/input/PointerInput.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine::platform {

struct BackendOptions {
    Vec2Int windowSize{540, 960};  // window points (window) or output pixels (headless)
    std::string assetsDir;         // "" = Application::AssetsPath()
    std::string title = "Mirrun";
    bool audio = true;        // window only: open the audio device
    bool drawFrames = false;  // headless only: rasterise every changed frame (measuring)
    // Window only: open where the window was last left (size, position, full screen; kept in the
    // preference store) instead of `windowSize` centred, and keep that up to date.
    bool rememberPlacement = false;
};

class Backend : public IRenderBackend {
public:
    ~Backend() override = default;

    // Starts what the backend needs. On failure returns false and sets `error` to one line meant
    // for the person who started the program.
    virtual bool Open(const BackendOptions& options, std::string& error) = 0;
    virtual bool IsHeadless() const = 0;

    // What happened since the last frame; `screenSize` is the current output size in pixels.
    virtual FrameInput Poll() = 0;
    // Seconds of real time the next Step covers (headless: exactly 1/60).
    virtual float FrameSeconds() = 0;
    // Shows the frame's draw list.
    virtual void Present(const DrawList& list) = 0;
    // Draws `list` and writes it as a PNG picture of the output size. False (logged) on failure.
    virtual bool SaveScreenshot(const DrawList& list, const std::string& path) = 0;
    // Called at the end of each frame; the window waits so frames come at `targetFps` (-1: the
    // display's rate). Headless returns at once.
    virtual void EndFrame(int targetFps) = 0;
    // Output size in pixels.
    virtual Vec2Int ScreenSize() const = 0;
    // Frames rasterised so far (unchanged frames are not drawn again).
    virtual int64_t DrawnFrames() const { return 0; }
};

}  // namespace engine::platform
