#pragma once
// The backend without a window or audio device, for tests, tools and scripted runs: every frame
// covers exactly 1/60 s of game time and runs as fast as the machine allows. Pictures and fonts
// are the window's (same sizes and text metrics, so the same layout), and a screenshot rasterises
// the draw list through SDL's software renderer with the same DrawListRenderer the window uses.
// Frames are never rasterised otherwise (a busy frame costs the software renderer ~15 ms).
// Works with SDL_VIDEODRIVER=dummy and no display at all: SDL's video is never started.
#include <memory>

#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/SdlBackendBase.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::platform {

class HeadlessBackend final : public SdlBackendBase {
public:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    HeadlessBackend() = default;
    ~HeadlessBackend() override;

    bool Open(const BackendOptions& options, std::string& error) override;
    void Close();
    bool IsHeadless() const override { return true; }
    FrameInput Poll() override;
    float FrameSeconds() override { return kFrameSeconds; }
    // Nothing, unless opened with drawFrames: then every changed frame is rasterised.
    void Present(const DrawList& list) override;
    bool SaveScreenshot(const DrawList& list, const std::string& path) override;
    void EndFrame(int) override {}
    Vec2Int ScreenSize() const override { return _size; }
    // A window turned or resized: the next Poll reports `size` (1 .. 8192 a side, else ignored),
    // the screen and the safe area follow at once, and the next screenshot is of the new size.
    void Resize(Vec2Int size);
    int64_t DrawnFrames() const override { return _drawn; }

    // Rasterises the whole of `list` into the off-screen surface (ARGB8888) and returns it (owned
    // by the backend, valid until the next call or Close); null on failure. Tests read its pixels.
    SDL_Surface* Rasterise(const DrawList& list);
    // The surface as the last frame left it (null before the first): with drawFrames, Present
    // draws only what changed since the frame before, as a window does.
    SDL_Surface* LastFrame() const { return _target; }
    DrawListRenderer* Drawer() { return _drawer.get(); }

private:
    bool EnsureTarget();
    SDL_Surface* Draw(const DrawList& list);

    Vec2Int _size{540, 960};
    bool _opened = false;
    bool _drawFrames = false;
    int64_t _drawn = 0;
    uint64_t _lastHash = 0;
    SDL_Surface* _target = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<DrawListRenderer> _drawer;
};

}  // namespace engine::platform
