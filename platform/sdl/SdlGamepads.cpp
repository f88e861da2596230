/*
 * Tracks open pads by joystick instance id and feeds their input to _keys together with the frame
 * being built. Translate sorts events: device events go to Open and Close, while buttons and
 * triggers reach _keys at once. Left stick axes only update _sticks, and Finish hands them on
 * after the frame's last event, so it must run once per frame. Input from a pad that is not in
 * _open is swallowed.
 */
#include "platform/sdl/SdlGamepads.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine::platform {

namespace {

// SDL's controller buttons as the engine's; Count for those the game has no name for (paddles,
// touchpad, the "misc" button).
PadButton ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::L3;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::R3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LB;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RB;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    default: return PadButton::Count;
    }
}

// The int16 range is lopsided, so each side has its own divisor and both ends land exactly on -1
// and 1: -32768 gives -1, 32767 gives 1, -16384 gives -0.5.
float AxisValue(int16_t v) { return v < 0 ? float(v) / 32768.f : float(v) / 32767.f; }

}  // namespace

SdlGamepads::~SdlGamepads() { CloseAll(); }

void SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(
            Format("SdlGamepads: cannot open the game controller {0} ({1})", deviceIndex, SDL_GetError()));
        return;
    }
    // The device index serves only for opening; later events carry the instance id, so the maps
    // are keyed by that.
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts opens of the same device, so this close drops only the extra reference and the
    // stored pad stays usable.
    if (_open.count(id)) {  // announced twice
        SDL_GameControllerClose(pad);
        return;
    }
    _open[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(Format("SdlGamepads: '{0}' connected", name ? name : "game controller"));
}

void SdlGamepads::Close(int32_t instanceId, FrameInput& frame) {
    // Keys and stick go before the lookup, so they are cleared even for an id that was never
    // opened, and Finish cannot report a stick of a pad that is gone.
    _keys.Remove(instanceId, frame);
    _sticks.erase(instanceId);
    auto it = _open.find(instanceId);
    if (it == _open.end()) return;
    SDL_GameControllerClose(it->second);
    _open.erase(it);
    Log::Info("SdlGamepads: a game controller was disconnected");
}

// Takes no frame, so key state is reset without reporting releases. A second call finds _open
// empty and makes no SDL call, which lets the destructor run after SDL has quit.
void SdlGamepads::CloseAll() {
    for (auto& [id, pad] : _open) SDL_GameControllerClose(pad);
    _open.clear();
    _sticks.clear();
    _keys = GamepadKeys{};
}

void SdlGamepads::Finish(FrameInput& frame) {
    for (auto& [id, s] : _sticks) {
        if (!s.moved) continue;
        // Only the flag is reset: the next event may bring one axis, and the other must keep its
        // last value.
        s.moved = false;
        _keys.SetStick(id, s.x, s.y, frame);
    }
}

bool SdlGamepads::Translate(const SDL_Event& e, FrameInput& frame) {
    switch (e.type) {
    // SDL puts a device index in which for an added pad, but an instance id for a removed one.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which, frame); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (_open.count(e.cbutton.which))
            _keys.SetButton(e.cbutton.which, ButtonOf(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN,
                            frame);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        const int32_t id = e.caxis.which;
        if (!_open.count(id)) return true;
        const float v = AxisValue(e.caxis.value);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY: {
            Stick& s = _sticks[id];
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                s.x = v;
            else
                s.y = -v;  // SDL's y grows downwards
            s.moved = true;
            break;
        }
        // Triggers count as pressed above half travel: a raw 16384 is pressed, 16383 is not.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: _keys.SetButton(id, PadButton::LT, v > 0.5f, frame); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: _keys.SetButton(id, PadButton::RT, v > 0.5f, frame); break;
        default: break;
        }
        return true;
    }
    default: return false;
    }
}

}  // namespace engine::platform
