#pragma once
// The desktop backend: a resizable portrait SDL window, drawing through an accelerated renderer
// with vsync (software if none), mouse, touch and keys, the audio device (installed as the engine's
// sound output through SdlAudio), and the application facts
// the engine reads (screen size, safe area, device language, the link opener, full screen).
//
// F11 and Alt+Enter switch full screen (the desktop's size, no mode change) and do not reach the
// game. With BackendOptions::rememberPlacement the window opens where it was last left
// (WindowPlacement.h) and the preference store follows every move and resize.
//
// At rest the window costs almost nothing: when a frame's contentHash equals the last drawn one and
// the window was neither resized nor exposed, nothing is drawn or presented, and EndFrame sleeps
// out the frame (vsync cannot pace frames that are not presented, and dummy or virtual displays
// never wait for it).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackendBase.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine::platform {

class WindowBackend final : public SdlBackendBase {
public:
    WindowBackend() = default;
    ~WindowBackend() override;

    bool Open(const BackendOptions& options, std::string& error) override;
    void Close();
    bool IsHeadless() const override { return false; }
    FrameInput Poll() override;
    float FrameSeconds() override;
    void Present(const DrawList& list) override;
    bool SaveScreenshot(const DrawList& list, const std::string& path) override;
    void EndFrame(int targetFps) override;
    Vec2Int ScreenSize() const override { return _output; }
    int64_t DrawnFrames() const override { return _presented; }

    // Frames actually drawn and presented (the rest were skipped as unchanged).
    int64_t PresentedFrames() const { return _presented; }
    const AudioDevice& Audio() const { return _audio; }
    const std::string& RendererName() const { return _rendererName; }

private:
    void UpdateGeometry();
    void FillApplicationFacts();
    void StartGamepads();
    // Full screen (F11, Alt+Enter, the display page) and the placement the next run opens at.
    bool HandleWindowKeys(const SDL_Event& event);
    bool SetFullScreen(bool fullScreen);
    void RememberPlacement();
    std::optional<WindowPlacement> RememberedPlacement() const;

    SDL_Window* _window = nullptr;
    bool _rememberPlacement = false;
    bool _fullScreen = false;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<DrawListRenderer> _drawer;
    InputTranslator _input;
    AudioDevice _audio;
    std::unique_ptr<SdlAudio> _sound;  // the engine's sound output while the device is open
    Vec2Int _output{540, 960};
    bool _sdlStarted = false;
    bool _hasDrawn = false;
    bool _forceRedraw = false;  // the renderer lost its contents (device or targets reset)
    uint64_t _lastHash = 0;
    int64_t _presented = 0;
    int _displayHz = 60;
    std::string _rendererName;
    uint64_t _lastFrameCounter = 0;  // for FrameSeconds
    uint64_t _deadline = 0;          // performance counter value the current frame should end at
    double _presentSeconds = 0.0;    // how long the last present took (long: vsync is effective)
    bool _presentedThisFrame = false;
};

}  // namespace engine::platform
