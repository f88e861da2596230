#pragma once
// Gamepads as the engine sees them: every button of every connected pad arrives as a key of the
// frame (KeyInput), so the game reads a pad through Input::GetKeyDown like the keyboard.
//
// Names (the standard layout: A at the bottom of the four face buttons, B to its right):
//   "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Back", "Pad Start", "Pad Guide",
//   "Pad LB", "Pad RB" (shoulders), "Pad LT", "Pad RT" (triggers, pressed past half),
//   "Pad L3", "Pad R3" (stick clicks), "Pad Up", "Pad Down", "Pad Left", "Pad Right" (d-pad),
//   and the left stick as eight directions: "Stick Up", "Stick Up Right", "Stick Right",
//   "Stick Down Right", "Stick Down", "Stick Down Left", "Stick Left", "Stick Up Left".
// Several pads press the same names; a name is down while any pad holds it. The Back key of the
// engine (Input::BackPressed) includes "Pad B".
//
// GamepadKeys turns what a backend reads from its pads (SDL's game controllers, the browser's
// Gamepad API) into those keys: it remembers what each pad holds and adds a key event only when a
// name changes, so a backend may report a pad's whole state every frame or only its changes.
// Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/input/PointerInput.h"

namespace engine {

enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    Guide,
    LB,
    RB,
    LT,
    RT,
    L3,
    R3,
    Up,
    Down,
    Left,
    Right,
    Count
};

// "Pad A", ...; "" for Count.
std::string_view PadButtonName(PadButton button);

// The eight directions of a stick, or none (inside the dead zone).
enum class StickDirection : uint8_t { None, Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };
// "Stick Up", ...; "" for None.
std::string_view StickDirectionName(StickDirection direction);

// The direction a stick at (x, y) points to (both -1..1, y up; other values are clamped, a NaN
// reads as 0). It leaves the centre past 0.5 and comes back inside 0.35, and it changes sector
// only 10 degrees past a border, so a thumb resting on a border does not flicker between two
// directions. `previous` is the direction given for the stick the frame before.
StickDirection StickDirectionOf(float x, float y, StickDirection previous);

class GamepadKeys {
public:
    // The pad `pad` (any id the backend keeps for one device) holds or releases `button`.
    void SetButton(int64_t pad, PadButton button, bool down, FrameInput& frame);
    // The pad's left stick is at (x, y), y up.
    void SetStick(int64_t pad, float x, float y, FrameInput& frame);
    // The pad is gone (unplugged): whatever it held is released.
    void Remove(int64_t pad, FrameInput& frame);
    // Everything every pad holds is released (the window lost focus); the pads stay known.
    void ReleaseAll(FrameInput& frame);

    size_t PadCount() const { return _pads.size(); }

private:
    struct Pad {
        std::array<bool, static_cast<size_t>(PadButton::Count)> buttons{};
        StickDirection stick = StickDirection::None;
    };
    void Release(Pad& pad, FrameInput& frame);
    // How many pads hold each name: a key goes down with the first and up with the last.
    void Press(std::string_view name, bool down, FrameInput& frame);

    std::map<int64_t, Pad> _pads;
    std::map<std::string, int, std::less<>> _holders;
};

}  // namespace engine
