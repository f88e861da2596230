#pragma once
// The window in pixels, as the backend reported it for the current frame (FrameInput::screenSize),
// and its safe area (the part clear of notches and rounded corners). Pixels have the origin at the
// lower-left corner, y up. Without an engine: 1080 x 1920.
#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // The safe area in pixels; the whole screen unless the backend (or a test) set one.
    static Rect SafeArea();
    // Sets the safe area (clamped to the screen when used); an empty rectangle restores the
    // whole screen.
    static void SetSafeArea(Rect pixels);
};

}  // namespace engine
