#pragma once
// Gamepads through SDL's game-controller interface: pads plugged in before or during the run are
// opened as they are announced (SDL_CONTROLLERDEVICEADDED, which SDL also sends for the pads
// present when its game-controller subsystem starts), closed when unplugged, and their buttons,
// triggers and left stick become the engine's pad keys (engine/input/Gamepad.h).
//
// Devices SDL knows no controller mapping for are not game controllers and send nothing here.
// Main thread only; the owner calls CloseAll before SDL quits.
#include <cstdint>
#include <map>

#include "engine/input/Gamepad.h"
#include "engine/input/PointerInput.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine::platform {

class SdlGamepads {
public:
    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // Handles the controller events (device added and removed, buttons, axes); false for any other.
    bool Translate(const SDL_Event& event, FrameInput& frame);
    // After the frame's events: the sticks that moved report their direction. A stick's two axes
    // arrive as two events, so a diagonal push read after the first would pass through a straight
    // direction first.
    void Finish(FrameInput& frame);
    // Everything the pads hold is released (focus lost); they stay open.
    void ReleaseAll(FrameInput& frame) { _keys.ReleaseAll(frame); }
    void CloseAll();
    size_t OpenCount() const { return _open.size(); }

private:
    void Open(int deviceIndex);
    void Close(int32_t instanceId, FrameInput& frame);

    GamepadKeys _keys;
    std::map<int32_t, _SDL_GameController*> _open;  // by joystick instance id
    struct Stick {
        float x = 0.f, y = 0.f;
        bool moved = false;
    };
    std::map<int32_t, Stick> _sticks;
};

}  // namespace engine::platform
