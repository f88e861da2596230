#pragma once
// Raw input as a backend reports it for one frame, before the engine routes it to UI elements.
// Mouse and touch both arrive as pointers: the mouse is finger -1 (buttons other than the left one
// are not reported), touch fingers keep their platform id (0, 1, ...) for the whole contact.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct PointerInput {
    enum class Phase : uint8_t { Down, Move, Up, Cancel };
    Phase phase = Phase::Move;
    int32_t fingerId = -1;
    Vec2 screenPosition;  // window pixels, origin at the lower-left corner, y up
};

struct KeyInput {
    std::string name;  // "Escape", "Space", "F1", "S", ... (SDL key names)
    bool down = true;
};

// Everything the backend learnt since the last frame.
struct FrameInput {
    Vec2Int screenSize{540, 960};        // window pixels
    std::vector<PointerInput> pointers;  // in the order they happened
    std::vector<KeyInput> keys;
    bool focusChanged = false;  // the window gained or lost focus: see `hasFocus`
    bool hasFocus = true;
    bool pauseChanged = false;  // minimised / sent to the background (mobile "will enter background")
    bool paused = false;
    bool quitRequested = false;
};

}  // namespace engine
