/*
 * Turns key names into game actions through one binding table and makes held directions repeat.
 * ActionOfKey searches the table by name, while KeyRepeat::Read walks it and asks the engine which
 * keys went down. Read ages the directions held from earlier calls before it adds new presses, so
 * a key's timer starts counting on the call after its press.
 */
#include "core/input/KeyActions.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"

namespace tavik {

namespace {

struct Binding {
    std::string_view key;
    KeyAction action;
};

// Row order is also the order in which Read returns keys pressed in the same frame. The lookup
// stops at the first match, so a key name needs a single row.
constexpr Binding kBindings[] = {
    {"Up", KeyAction::Up},
    {"Down", KeyAction::Down},
    {"Left", KeyAction::Left},
    {"Right", KeyAction::Right},
    {"W", KeyAction::Up},
    {"S", KeyAction::Down},
    {"Q", KeyAction::UpLeft},
    {"E", KeyAction::UpRight},
    {"A", KeyAction::DownLeft},
    {"D", KeyAction::DownRight},
    {"Pad Up", KeyAction::Up},
    {"Pad Down", KeyAction::Down},
    {"Pad Left", KeyAction::Left},
    {"Pad Right", KeyAction::Right},
    {"Stick Up", KeyAction::Up},
    {"Stick Down", KeyAction::Down},
    {"Stick Left", KeyAction::Left},
    {"Stick Right", KeyAction::Right},
    {"Stick Up Left", KeyAction::UpLeft},
    {"Stick Up Right", KeyAction::UpRight},
    {"Stick Down Left", KeyAction::DownLeft},
    {"Stick Down Right", KeyAction::DownRight},
    {"Return", KeyAction::Submit},
    {"Keypad Enter", KeyAction::Submit},
    {"Space", KeyAction::Submit},
    {"Pad A", KeyAction::Submit},
    {"Escape", KeyAction::Back},
    {"Backspace", KeyAction::Back},
    {"AC Back", KeyAction::Back},
    {"Pad B", KeyAction::Back},
    {"Tab", KeyAction::Next},
    {"Pad RB", KeyAction::Next},
    {"Pad LB", KeyAction::Previous},
    {"1", KeyAction::Slot1},
    {"2", KeyAction::Slot2},
    {"3", KeyAction::Slot3},
    {"Keypad 1", KeyAction::Slot1},
    {"Keypad 2", KeyAction::Slot2},
    {"Keypad 3", KeyAction::Slot3},
};

}  // namespace

// Shift changes Tab alone: Pad RB also means Next and keeps that meaning.
std::optional<KeyAction> ActionOfKey(std::string_view key, bool shift) {
    for (const Binding& b : kBindings)
        if (b.key == key)
            return b.action == KeyAction::Next && shift && key == "Tab" ? KeyAction::Previous : b.action;
    return std::nullopt;
}

// Relies on the eight directions coming first in KeyAction.
bool IsDirection(KeyAction action) { return action <= KeyAction::DownRight; }

std::string_view ActionName(KeyAction action) {
    // Indexed by the enum's value, so the names must keep KeyAction's order.
    static constexpr std::string_view kNames[] = {"Up",      "Down",     "Left",      "Right",  "UpLeft",
                                                  "UpRight", "DownLeft", "DownRight", "Submit", "Back",
                                                  "Next",    "Previous", "Slot1",     "Slot2",  "Slot3"};
    const auto i = static_cast<size_t>(action);
    return i < std::size(kNames) ? kNames[i] : std::string_view{};
}

bool IsShiftHeld() { return engine::Input::GetKey("Left Shift") || engine::Input::GetKey("Right Shift"); }

std::vector<KeyAction> KeyRepeat::Read(float unscaledSeconds) {
    std::vector<KeyAction> out;
    const bool shift = IsShiftHeld();
    // Repeats of what was held before this frame, while it still is.
    std::erase_if(_held, [](const Held& h) { return !engine::Input::GetKey(h.key); });
    std::vector<KeyAction> repeats;
    for (Held& h : _held) {
        h.seconds += std::max(unscaledSeconds, 0.f);
        // With 0.63 s held, 0.23 / 0.11 truncates to 2, so 3 repeats are due by then.
        const int due =
            h.seconds < FirstRepeat ? 0 : 1 + static_cast<int>((h.seconds - FirstRepeat) / Interval);
        // A slow frame that makes several repeats due yields one action; the count jumps ahead and
        // the others are dropped.
        if (due > h.repeats) {
            h.repeats = due;
            repeats.push_back(h.action);
        }
    }
    for (const Binding& b : kBindings) {
        if (!engine::Input::GetKeyDown(b.key)) continue;
        // The key comes from the table the lookup searches, so the optional is never empty.
        const KeyAction action = *ActionOfKey(b.key, shift);
        out.push_back(action);
        _lastFromPad = b.key.starts_with("Pad ") || b.key.starts_with("Stick ");
        if (IsDirection(action)) {
            // A key released and pressed again between two calls can still be listed; dropping the
            // old entry restarts its timer and prevents double repeats.
            std::erase_if(_held, [&](const Held& h) { return h.key == b.key; });
            _held.push_back(Held{std::string(b.key), action});
        }
    }
    out.insert(out.end(), repeats.begin(), repeats.end());
    return out;
}

}  // namespace tavik
