#pragma once
// Engine-internal: pointer state per finger and key state, kept between frames.
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::detail {

struct PointerState {
    int32_t id = -1;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 position;
    Vec2 pressPosition;
    Ref<GameObject> hovered;   // element under the pointer
    Ref<GameObject> press;     // object that handled the press
    Ref<GameObject> rawPress;  // element hit by the press
    Ref<GameObject> drag;      // object receiving the drag
};

struct EventSystemState {
    std::vector<PointerState> pointers;
    float dragThreshold = 10.f;
    bool enabled = true;
    std::vector<std::string> keysDown;  // pressed this frame
    std::vector<std::string> keysUp;    // released this frame
    std::vector<std::string> keysHeld;
    std::vector<std::string> keysUsed;  // pressed this frame and taken by a handler (Input::Use)
    Event<const std::string&> keyPressed;
    bool warnedTooManyPointers = false;

    void Clear() {
        pointers.clear();
        keysDown.clear();
        keysUp.clear();
        keysHeld.clear();
        keysUsed.clear();
    }
};

}  // namespace engine::detail
