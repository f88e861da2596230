/*
 * Turns key names into SDL input. A keyboard name becomes a key-down and key-up pair pushed onto
 * SDL's event queue, with nothing kept between calls. A pad name acts on a virtual joystick
 * instead: Plug attaches and opens it, Press looks the name up in a fixed table and sets a button
 * or the left stick, and Release puts all of them back to rest. Press and Release do nothing until
 * Plug has succeeded.
 */
#include "app/autoplay/SdlKeySender.h"

#include <SDL.h>

#include <cmath>
#include <string_view>

#include "engine/base/Log.h"

namespace tavik::app {

namespace {

// Press tests button first, so the stick values count only in rows where button is -1.
struct PadKey {
    std::string_view name;
    int button = -1;                   // SDL_GameControllerButton, or -1 for a stick direction
    float stickX = 0.f, stickY = 0.f;  // y up
};

// Keeps a diagonal push as long as a straight one: 0.7071² + 0.7071² is about 1.
constexpr float kDiagonal = 0.7071f;
constexpr PadKey kPadKeys[] = {
    {"Pad A", SDL_CONTROLLER_BUTTON_A},
    {"Pad B", SDL_CONTROLLER_BUTTON_B},
    {"Pad X", SDL_CONTROLLER_BUTTON_X},
    {"Pad Y", SDL_CONTROLLER_BUTTON_Y},
    {"Pad Back", SDL_CONTROLLER_BUTTON_BACK},
    {"Pad Start", SDL_CONTROLLER_BUTTON_START},
    {"Pad LB", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"Pad RB", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"Pad Up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"Pad Down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"Pad Left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"Pad Right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"Stick Up", -1, 0.f, 1.f},
    {"Stick Down", -1, 0.f, -1.f},
    {"Stick Left", -1, -1.f, 0.f},
    {"Stick Right", -1, 1.f, 0.f},
    {"Stick Up Left", -1, -kDiagonal, kDiagonal},
    {"Stick Up Right", -1, kDiagonal, kDiagonal},
    {"Stick Down Left", -1, -kDiagonal, -kDiagonal},
    {"Stick Down Right", -1, kDiagonal, -kDiagonal},
};

// The int16 range is lopsided, so each sign has its own scale: 1 gives 32767, -1 gives -32768,
// 0.7071 gives 23170. Scaling 1 by 32768 would overflow.
int16_t AxisOf(float v) { return static_cast<int16_t>(std::lround(v * (v < 0.f ? 32768.f : 32767.f))); }

}  // namespace

bool SendKey(const std::string& name) {
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) {
        engine::Log::Warning("SendKey: SDL has no key '" + name + "'");
        return false;
    }
    SDL_Event e{};
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    e.key.state = SDL_PRESSED;
    e.type = SDL_KEYDOWN;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same struct can be changed and pushed again as the
    // release.
    e.key.state = SDL_RELEASED;
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    return true;
}

// The joystick is closed before its device is detached. The two are tested apart because attaching
// can succeed where opening fails.
VirtualPad::~VirtualPad() {
    if (_joystick) SDL_JoystickClose(_joystick);
    if (_device >= 0) SDL_JoystickDetachVirtual(_device);
}

bool VirtualPad::Plug() {
    if (_joystick) return true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Error(std::string("VirtualPad: no game controllers (") + SDL_GetError() + ")");
        return false;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    // One bit per button: 15 buttons give (1 << 15) - 1 = 0x7FFF.
    desc.button_mask = (1u << desc.nbuttons) - 1u;  // joystick button i is controller button i
    desc.axis_mask = (1u << desc.naxes) - 1u;
    desc.name = "Mirrun virtual pad";
    _device = SDL_JoystickAttachVirtualEx(&desc);
    if (_device >= 0) _joystick = SDL_JoystickOpen(_device);
    if (!_joystick) {
        engine::Log::Error(std::string("VirtualPad: cannot attach a virtual pad (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

bool VirtualPad::Press(const std::string& name) {
    if (!_joystick) return false;
    for (const PadKey& k : kPadKeys) {
        if (k.name != name) continue;
        if (k.button >= 0) {
            SDL_JoystickSetVirtualButton(_joystick, k.button, 1);
        } else {
            // Both axes are written, so a new direction replaces the last one, while pressed
            // buttons add up until Release.
            SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTX, AxisOf(k.stickX));
            SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTY,
                                       AxisOf(-k.stickY));  // SDL: y down
        }
        return true;
    }
    engine::Log::Warning("VirtualPad: no pad key '" + name + "'");
    return false;
}

void VirtualPad::Release() {
    if (!_joystick) return;
    for (const PadKey& k : kPadKeys)
        if (k.button >= 0) SDL_JoystickSetVirtualButton(_joystick, k.button, 0);
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
}

}  // namespace tavik::app
