#pragma once
// Turns SDL events into the engine's FrameInput.
//
// Positions become output pixels with y up: mouse coordinates arrive in window points (scaled by
// output / window size on high-density displays), touch coordinates arrive normalised 0..1 over
// the window. The mouse is finger -1 and only its left button is reported; touch contacts get small
// ids (0, 1, ...) that hold for the whole contact. Mouse events SDL synthesises from touch
// (SDL_TOUCH_MOUSEID) are dropped, so one finger is never reported twice.
//
// Odd sequences are evened out: an Up or Move without a Down is dropped, a second Down of a
// pointer already down is dropped, and losing focus or being minimised cancels every pointer that
// is down (its later Up is dropped). Several moves of one pointer in a row within a frame are
// merged into the last.
//
// Game controllers (SdlGamepads) become the engine's pad keys; losing focus releases what they
// hold. Keys held down repeat in SDL; only the first press is reported.
#include <cstdint>
#include <map>
#include <utility>

#include "engine/input/PointerInput.h"
#include "platform/sdl/SdlGamepads.h"

union SDL_Event;

namespace engine::platform {

class InputTranslator {
public:
    // The window's size in points and its output size in pixels (they differ on high-density
    // displays). Both must be positive; others are ignored.
    void SetGeometry(Vec2Int windowPoints, Vec2Int outputPixels);
    Vec2Int OutputSize() const { return _output; }

    // Adds what `event` means to `frame`.
    void Translate(const SDL_Event& event, FrameInput& frame);
    // After the last event of the frame (the pads' sticks report their direction then).
    void Finish(FrameInput& frame) { _gamepads.Finish(frame); }

    // Set when the window was resized, exposed or restored since the last ClearRedraw: its
    // contents must be drawn again even if the frame did not change.
    bool NeedsRedraw() const { return _redraw; }
    void RequestRedraw() { _redraw = true; }
    void ClearRedraw() { _redraw = false; }
    // Set once the window reported a size change; the owner then asks SDL for the new sizes.
    bool GeometryChanged() const { return _geometryChanged; }
    void ClearGeometryChanged() { _geometryChanged = false; }

    bool IsMouseDown() const { return _mouseDown; }
    // Closes the open game controllers (before SDL quits).
    void CloseGamepads() { _gamepads.CloseAll(); }
    const SdlGamepads& Gamepads() const { return _gamepads; }
    size_t TouchesDown() const { return _touches.size(); }

private:
    void AddPointer(FrameInput& frame, PointerInput::Phase phase, int32_t finger, Vec2 position);
    void CancelAll(FrameInput& frame);
    Vec2 MouseToScreen(int x, int y) const;
    Vec2 TouchToScreen(float x, float y) const;

    Vec2Int _window{540, 960};
    Vec2Int _output{540, 960};
    bool _mouseDown = false;
    Vec2 _mousePosition;
    std::map<std::pair<int64_t, int64_t>, std::pair<int32_t, Vec2>>
        _touches;  // (touch, finger) -> id, position
    bool _hasFocus = true;
    bool _paused = false;
    bool _redraw = true;
    bool _geometryChanged = false;
    SdlGamepads _gamepads;
};

}  // namespace engine::platform
