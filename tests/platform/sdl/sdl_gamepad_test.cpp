#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlInput.h"

using engine::FrameInput;
using engine::platform::InputTranslator;

namespace {

using Keys = std::vector<std::string>;

// SDL's virtual joystick, described as a game controller with every standard button and axis, so
// SDL maps joystick button i to controller button i: a pad as the game meets it, plugged in and
// out during the test.
class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        Drain();
    }
    void TearDown() override {
        translator.CloseGamepads();
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        desc.button_mask = (1u << desc.nbuttons) - 1u;
        desc.axis_mask = (1u << desc.naxes) - 1u;
        desc.name = "Test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    void Unplug() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
    }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis a, int16_t v) { SDL_JoystickSetVirtualAxis(joystick, a, v); }

    // Lets SDL read the pad, and what it reports through the translator, as "+name" / "-name".
    Keys Poll() {
        SDL_JoystickUpdate();
        FrameInput frame;
        SDL_Event e;
        while (SDL_PollEvent(&e)) translator.Translate(e, frame);
        translator.Finish(frame);
        Keys out;
        for (const auto& k : frame.keys) out.push_back((k.down ? "+" : "-") + k.name);
        return out;
    }
    void Drain() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }

    InputTranslator translator;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPad, ButtonsTriggersAndTheLeftStickArriveAsPadKeys) {
    Plug();
    Poll();
    ASSERT_EQ(translator.Gamepads().OpenCount(), 1u);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(Poll(), (Keys{"+Pad A", "+Pad Up"}));
    Button(SDL_CONTROLLER_BUTTON_A, false);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // up: SDL's y grows downwards
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    // The stick's direction comes after the frame's events.
    EXPECT_EQ(Poll(), (Keys{"+Pad RT", "-Pad A", "+Stick Up"}));
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(Poll(), (Keys{"-Stick Up"}));
    // Both axes of a diagonal push in one frame: the diagonal alone, not a straight direction
    // on the way.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -23170);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -23170);
    EXPECT_EQ(Poll(), (Keys{"+Stick Up Left"}));
}

TEST_F(VirtualPad, APadPluggedInDuringTheRunIsOpenedAndItsKeysLetGoWhenUnplugged) {
    EXPECT_TRUE(Poll().empty());
    EXPECT_EQ(translator.Gamepads().OpenCount(), 0u);
    Plug();
    Poll();
    ASSERT_EQ(translator.Gamepads().OpenCount(), 1u);
    Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    EXPECT_EQ(Poll(), (Keys{"+Pad RB"}));
    Unplug();
    EXPECT_EQ(Poll(), (Keys{"-Pad RB"}));
    EXPECT_EQ(translator.Gamepads().OpenCount(), 0u);
}

TEST_F(VirtualPad, LosingFocusReleasesWhatThePadHolds) {
    Plug();
    Poll();
    Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Poll(), (Keys{"+Pad B"}));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    FrameInput frame;
    translator.Translate(focus, frame);
    ASSERT_EQ(frame.keys.size(), 1u);
    EXPECT_EQ(frame.keys[0].name, "Pad B");
    EXPECT_FALSE(frame.keys[0].down);
}

}  // namespace
