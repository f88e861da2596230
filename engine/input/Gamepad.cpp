/*
 * Turns the buttons and left stick of several pads into key events for the frame. SetButton and
 * SetStick compare each report with what that pad held before and pass only changes to Press,
 * which counts holders per name across all pads. StickDirectionOf picks one of eight sectors,
 * using the previous direction to resist flicker. Remove and ReleaseAll go through Release, so the
 * counts fall along with the pad's state.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::string_view kButtonNames[] = {
    "Pad A",  "Pad B",  "Pad X",  "Pad Y",  "Pad Back", "Pad Start", "Pad Guide", "Pad LB",    "Pad RB",
    "Pad LT", "Pad RT", "Pad L3", "Pad R3", "Pad Up",   "Pad Down",  "Pad Left",  "Pad Right",
};
// The names are indexed by the enum's value, so both must keep the same order; this check catches
// only a difference in length.
static_assert(std::size(kButtonNames) == static_cast<size_t>(PadButton::Count));

// In counter-clockwise order from Right, 45 degrees apart.
constexpr StickDirection kSectors[8] = {
    StickDirection::Right, StickDirection::UpRight,  StickDirection::Up,   StickDirection::UpLeft,
    StickDirection::Left,  StickDirection::DownLeft, StickDirection::Down, StickDirection::DownRight};

constexpr float kEnter = 0.5f;
constexpr float kLeave = 0.35f;
constexpr float kSectorDegrees = 45.f;
constexpr float kStickiness = 10.f;

// Infinities become 0 like NaN, rather than being clamped to 1.
float Clean(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }

// None is not in the table and gives -1, which makes StickDirectionOf skip its test for a held
// direction.
int SectorOf(StickDirection d) {
    for (int i = 0; i < 8; ++i)
        if (kSectors[i] == d) return i;
    return -1;
}

}  // namespace

std::string_view PadButtonName(PadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < std::size(kButtonNames) ? kButtonNames[i] : std::string_view{};
}

std::string_view StickDirectionName(StickDirection direction) {
    switch (direction) {
    case StickDirection::None: return {};
    case StickDirection::Up: return "Stick Up";
    case StickDirection::UpRight: return "Stick Up Right";
    case StickDirection::Right: return "Stick Right";
    case StickDirection::DownRight: return "Stick Down Right";
    case StickDirection::Down: return "Stick Down";
    case StickDirection::DownLeft: return "Stick Down Left";
    case StickDirection::Left: return "Stick Left";
    case StickDirection::UpLeft: return "Stick Up Left";
    }
    return {};
}

StickDirection StickDirectionOf(float x, float y, StickDirection previous) {
    x = Clean(x);
    y = Clean(y);
    const float r = std::sqrt(x * x + y * y);
    if (r < (previous == StickDirection::None ? kEnter : kLeave)) return StickDirection::None;
    float degrees = std::atan2(y, x) * (180.f / 3.14159265f);
    if (degrees < 0.f) degrees += 360.f;
    // A held direction keeps 22.5 + 10 = 32.5 degrees on each side. From Right, 30 degrees stays
    // Right, while 33 falls through and rounds to UpRight. Taking the shorter way round makes 350
    // degrees count as 10 from Right.
    if (const int held = SectorOf(previous); held >= 0) {
        float off = std::fabs(degrees - held * kSectorDegrees);
        off = std::min(off, 360.f - off);
        if (off <= kSectorDegrees * 0.5f + kStickiness) return previous;
    }
    // The remainder wraps the top of the circle: 350 / 45 rounds to 8, which becomes 0, Right.
    const int sector = static_cast<int>(std::lround(degrees / kSectorDegrees)) % 8;
    return kSectors[sector];
}

// With two pads on one button, the count goes 1, 2, 1, 0, and only the first and last steps add an
// event. A release nobody holds is ignored, and the empty name lets SetStick pass None.
void GamepadKeys::Press(std::string_view name, bool down, FrameInput& frame) {
    if (name.empty()) return;
    auto it = _holders.find(name);
    if (down) {
        if (it == _holders.end()) it = _holders.emplace(std::string(name), 0).first;
        if (it->second++ == 0) frame.keys.push_back(KeyInput{std::string(name), true});
    } else if (it != _holders.end()) {
        if (--it->second <= 0) {
            _holders.erase(it);
            frame.keys.push_back(KeyInput{std::string(name), false});
        }
    }
}

void GamepadKeys::SetButton(int64_t pad, PadButton button, bool down, FrameInput& frame) {
    const auto i = static_cast<size_t>(button);
    if (i >= static_cast<size_t>(PadButton::Count)) return;
    Pad& p = _pads[pad];
    // Without this check, a pad reporting its full state every frame would be counted as a new
    // holder each time.
    if (p.buttons[i] == down) return;
    p.buttons[i] = down;
    Press(PadButtonName(button), down, frame);
}

void GamepadKeys::SetStick(int64_t pad, float x, float y, FrameInput& frame) {
    Pad& p = _pads[pad];
    const StickDirection now = StickDirectionOf(x, y, p.stick);
    if (now == p.stick) return;
    // The old direction is released before the new one is pressed, so the frame lists the key up
    // first.
    Press(StickDirectionName(p.stick), false, frame);
    p.stick = now;
    Press(StickDirectionName(now), true, frame);
}

void GamepadKeys::Release(Pad& p, FrameInput& frame) {
    for (size_t i = 0; i < p.buttons.size(); ++i)
        if (p.buttons[i]) Press(PadButtonName(static_cast<PadButton>(i)), false, frame);
    Press(StickDirectionName(p.stick), false, frame);
    // Resetting the pad means a second release adds nothing, and a button reported as still down
    // afterwards counts as a new press.
    p = Pad{};
}

void GamepadKeys::Remove(int64_t pad, FrameInput& frame) {
    auto it = _pads.find(pad);
    if (it == _pads.end()) return;
    Release(it->second, frame);
    _pads.erase(it);
}

void GamepadKeys::ReleaseAll(FrameInput& frame) {
    for (auto& [id, p] : _pads) Release(p, frame);
}

}  // namespace engine
