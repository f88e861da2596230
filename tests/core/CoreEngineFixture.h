#pragma once
// A live engine for the tests of the core framework: a fake render backend (fixed picture sizes and
// text metrics), a fixture that steps frames of a chosen real duration, and helpers to send pointer
// input in screen pixels (the default window is 540 x 960, canvas scale 0.5).
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Time.h"
#include "engine/frame/Engine.h"
#include "engine/input/PointerInput.h"
#include "support/FakeRenderBackend.h"

namespace coretest {

using FakeBackend = testsupport::FakeRenderBackend;

class CoreEngineTest : public ::testing::Test {
protected:
    CoreEngineTest() { engine.SetRenderBackend(&backend); }
    ~CoreEngineTest() override { engine::Time::SetTimeScale(1.f); }

    void Frame(float dt = 1.f / 60.f) {
        engine.Step(input, dt);
        input.pointers.clear();
        input.keys.clear();
        input.focusChanged = false;
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Frames of `dt` until `seconds` of real time have passed.
    void Run(float seconds, float dt = 1.f / 60.f) {
        for (float t = 0.f; t < seconds - 1e-6f; t += dt) Frame(dt);
    }

    void Pointer(engine::PointerInput::Phase phase, int finger, engine::Vec2 screen) {
        input.pointers.push_back(engine::PointerInput{phase, finger, screen});
    }
    void Down(int finger, engine::Vec2 p) { Pointer(engine::PointerInput::Phase::Down, finger, p); }
    void Move(int finger, engine::Vec2 p) { Pointer(engine::PointerInput::Phase::Move, finger, p); }
    void Up(int finger, engine::Vec2 p) { Pointer(engine::PointerInput::Phase::Up, finger, p); }
    void Cancel(int finger, engine::Vec2 p) { Pointer(engine::PointerInput::Phase::Cancel, finger, p); }

    FakeBackend backend;
    engine::Engine engine;
    engine::FrameInput input;
};

}  // namespace coretest
