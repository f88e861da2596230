#pragma once
// The browser backend: the draw list goes to a canvas-2D context through a small JavaScript bridge
// (platform/web/bridge.js, loaded by the page before the game), pointer and key events come back
// from the page's listeners, and the frame rhythm is the browser's (requestAnimationFrame), so
// EndFrame never waits.
//
// Pictures are read from the assets packed into the page's file system: their size from the PNG
// header here, their pixels decoded by the browser (an image bitmap per picture, made on first
// use; a picture is skipped until its bitmap is ready). Text is measured and drawn with the same
// faces as on the desktop, cut down to the characters of the game's texts and loaded as web fonts
// (platform/web/webfonts.py; the files of a CJK language come when it is chosen).
// Only what changed since the last frame is drawn again (FrameDamage): the canvas keeps its pixels.
// Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/Gamepad.h"
#include "platform/Backend.h"
#include "platform/FrameDamage.h"

namespace engine::platform {

class WebBackend final : public Backend {
public:
    bool Open(const BackendOptions& options, std::string& error) override;
    bool IsHeadless() const override { return false; }
    FrameInput Poll() override;
    float FrameSeconds() override;
    void Present(const DrawList& list) override;
    // The page takes its own screenshots (the canvas's picture); nothing is written here.
    bool SaveScreenshot(const DrawList& list, const std::string& path) override;
    void EndFrame(int targetFps) override { (void)targetFps; }
    Vec2Int ScreenSize() const override { return _size; }

    Vec2Int TextureSize(std::string_view path) override;
    TextMetrics MeasureText(std::string_view font, float fontSize, std::string_view utf8) override;

    // The PNG header's size (width, height) of `bytes`, or {0, 0} when they are not a PNG.
    static Vec2Int PngSize(std::string_view bytes);

private:
    // The bridge's number of the face `font` names (asked once per name).
    int FaceOf(std::string_view font);
    // The browser's gamepads (the Gamepad API, polled once a frame) as the engine's pad keys.
    void PollGamepads(FrameInput& frame);

    GamepadKeys _pads;
    std::vector<int64_t> _padIds;
    Vec2Int _size{540, 960};
    double _lastTime = -1.0;
    uint64_t _lastHash = 0;
    bool _drewOnce = false;
    std::unordered_map<std::string, Vec2Int> _sizes;
    std::unordered_map<std::string, TextMetrics> _metrics;
    std::unordered_map<std::string, int> _faces;
    std::vector<float> _packed;  // the frame's vertices in render pixels: x, y, u, v, r, g, b, a
    // What changed since the last frame: each command's content and pixels, whether it draws, the
    // damaged rectangles for the bridge (x, y, w, h).
    FrameDamage _damage;
    std::vector<uint64_t> _content;
    std::vector<PixelRect> _bounds;
    std::vector<uint8_t> _drawable;
    std::vector<float> _scratch;
    std::vector<float> _rects;
};

}  // namespace engine::platform
