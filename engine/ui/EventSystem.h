#pragma once
// Queries and settings of the input routing (see PointerEvents.h for the rules), and the keys of the
// current frame. All calls act on the live Engine; without one they return neutral values.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    // Movement in screen pixels from the press before a drag begins (default 10).
    static float DragThreshold();
    static void SetDragThreshold(float pixels);
    // While disabled, pointer events are not routed (keys still are).
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // The topmost element that takes input at this screen point (pixels, y up), or null.
    static GameObject* RaycastTop(Vec2 screenPosition);
    // Whether the pointer (finger id, or -1 for the mouse) is currently over an element that takes input.
    static bool IsPointerOverGameObject(int32_t pointerId = -1);
    // Fingers (and the mouse button) currently held down.
    static int PressedPointerCount();
};

// Keys by their backend name ("Escape", "Space", "A", ...). "Down"/"Up" are true only in the frame
// the key changed; Pressed while it is held.
class Input {
public:
    static bool GetKeyDown(std::string_view name);
    // Takes this frame's press of the key: GetKeyDown reads false for it for the rest of the frame
    // (BackPressed too), so one press acts once. Handlers of KeyPressed run before any Update, so
    // a handler that uses a key keeps it from the components updated later. GetKey is unchanged.
    static void Use(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetKey(std::string_view name);
    // Raised during the input step for every key press, with the key's name (after the pointer
    // events of the frame).
    static Event<const std::string&>& KeyPressed();
    // Shorthand: Escape, the platform's back key or a gamepad's B button was pressed this frame.
    static bool BackPressed() { return GetKeyDown("Escape") || GetKeyDown("AC Back") || GetKeyDown("Pad B"); }
};

}  // namespace engine
