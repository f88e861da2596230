#pragma once
// What the keyboard and the gamepad mean to the game: a key name (engine/ui/EventSystem.h,
// pads as engine/input/Gamepad.h names them) stands for one action, and KeyRepeat reads the
// actions of a frame, repeating a held direction as a held arrow key repeats in a text field.
//
//   Up / Down             Up, Down, W, S, the d-pad and the stick up and down
//   Left / Right          Left, Right, the d-pad and the stick left and right
//   UpLeft / UpRight      Q, E, the stick's upper diagonals
//   DownLeft / DownRight  A, D, the stick's lower diagonals
//   Submit                Return, Keypad Enter, Space, pad A
//   Back                  Escape, Backspace, the phones' back key, pad B
//   Next / Previous       Tab / Shift+Tab, pad RB / LB
//   Slot1 .. Slot3        1, 2, 3 (and the keypad's)
//
// Main thread only; reads the live engine's input (nothing without one).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavik {

enum class KeyAction : uint8_t {
    Up,
    Down,
    Left,
    Right,
    UpLeft,
    UpRight,
    DownLeft,
    DownRight,
    Submit,
    Back,
    Next,
    Previous,
    Slot1,
    Slot2,
    Slot3,
};

// The action of a key name, or none. `shift`: a Shift key is held (Tab then means Previous).
std::optional<KeyAction> ActionOfKey(std::string_view key, bool shift = false);
// Whether the action is one of the eight directions (those repeat while held).
bool IsDirection(KeyAction action);
// "Up", "Submit", ... (log lines, tests).
std::string_view ActionName(KeyAction action);
// Whether either Shift key is held this frame.
bool IsShiftHeld();

class KeyRepeat {
public:
    static constexpr float FirstRepeat = 0.4f;  // seconds a direction is held before it repeats
    static constexpr float Interval = 0.11f;    // seconds between repeats

    // The actions of the keys pressed this frame, then the repeats of the directions held long
    // enough. `unscaledSeconds` is the frame's real duration (a paused round
    // still takes keys). Call once per frame.
    std::vector<KeyAction> Read(float unscaledSeconds);
    // Forgets the held keys (their repeats stop until they are pressed again).
    void Reset() { _held.clear(); }
    // Whether the last key pressed was a gamepad's (engine/input/Gamepad.h names).
    bool LastFromPad() const { return _lastFromPad; }

private:
    struct Held {
        std::string key;
        KeyAction action;
        float seconds = 0.f;
        int repeats = 0;
    };
    std::vector<Held> _held;
    bool _lastFromPad = false;
};

}  // namespace tavik
