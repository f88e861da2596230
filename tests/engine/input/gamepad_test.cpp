#include "engine/input/Gamepad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

using Keys = std::vector<std::string>;

// The frame's key events as "+name" (down) and "-name" (up).
Keys Events(const FrameInput& frame) {
    Keys out;
    for (const KeyInput& k : frame.keys) out.push_back((k.down ? "+" : "-") + k.name);
    return out;
}

TEST(Gamepad, StickDirectionsHaveADeadZoneAndStickyBorders) {
    using D = StickDirection;
    const float n = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        D previous, expected;
    } cases[] = {
        {0.f, 0.f, D::None, D::None},
        {0.f, 0.45f, D::None, D::None},  // not yet out of the centre
        {0.f, 0.6f, D::None, D::Up},
        {0.f, 0.4f, D::Up, D::Up},  // held until back inside 0.35
        {0.f, 0.3f, D::Up, D::None},
        {0.7f, 0.7f, D::None, D::UpRight},
        {-0.7f, -0.7f, D::None, D::DownLeft},
        {1.f, -0.05f, D::None, D::Right},
        {0.f, -1.f, D::None, D::Down},
        {-1.f, 0.f, D::None, D::Left},
        // 25 degrees above the right: past the border (22.5) but within its stickiness.
        {std::cos(0.436f), std::sin(0.436f), D::Right, D::Right},
        {std::cos(0.436f), std::sin(0.436f), D::None, D::UpRight},
        // 35 degrees: past the stickiness too.
        {std::cos(0.61f), std::sin(0.61f), D::Right, D::UpRight},
        {5.f, 0.f, D::None, D::Right},  // clamped
        {n, 0.9f, D::None, D::Up},      // a NaN reads as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(StickDirectionOf(c.x, c.y, c.previous), c.expected) << c.x << ", " << c.y;
}

TEST(Gamepad, ButtonsAndTheStickBecomeKeysWhenTheyChange) {
    GamepadKeys pads;
    FrameInput f;
    pads.SetButton(7, PadButton::A, true, f);
    pads.SetButton(7, PadButton::A, true, f);  // the same state again adds nothing
    pads.SetStick(7, 0.f, 0.9f, f);
    pads.SetStick(7, 0.9f, 0.f, f);
    pads.SetStick(7, 0.95f, 0.f, f);
    pads.SetButton(7, PadButton::A, false, f);
    pads.SetStick(7, 0.f, 0.f, f);
    EXPECT_EQ(Events(f),
              (Keys{"+Pad A", "+Stick Up", "-Stick Up", "+Stick Right", "-Pad A", "-Stick Right"}));
}

TEST(Gamepad, ANameIsHeldWhileAnyPadHoldsItAndAnUnpluggedPadLetsGo) {
    GamepadKeys pads;
    FrameInput f;
    pads.SetButton(1, PadButton::RB, true, f);
    pads.SetButton(2, PadButton::RB, true, f);
    pads.SetButton(1, PadButton::RB, false, f);
    EXPECT_EQ(Events(f), (Keys{"+Pad RB"}));
    f.keys.clear();
    pads.SetStick(2, -1.f, 0.f, f);
    pads.Remove(2, f);
    pads.Remove(2, f);  // twice: nothing more
    EXPECT_EQ(Events(f), (Keys{"+Stick Left", "-Pad RB", "-Stick Left"}));
    EXPECT_EQ(pads.PadCount(), 1u);
    f.keys.clear();
    pads.SetButton(1, PadButton::Start, true, f);
    pads.ReleaseAll(f);
    EXPECT_EQ(Events(f), (Keys{"+Pad Start", "-Pad Start"}));
    EXPECT_EQ(pads.PadCount(), 1u);  // still plugged in
}

}  // namespace
