#pragma once
// Shared helpers for the engine tests: a fake render backend with fixed metrics, an engine fixture
// that steps frames, and a component that records its callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/frame/Engine.h"
#include "support/FakeRenderBackend.h"

namespace enginetest {

// Pictures are 64 x 32 pixels unless listed; text is 10 units per byte at font size 20.
class FakeBackend : public testsupport::FakeRenderBackend {
public:
    FakeBackend() : FakeRenderBackend({64, 32}, {{"sliced.png", {30, 30}}}) {}
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine.SetRenderBackend(&backend); }

    // One frame with the default 540 x 960 window (canvas scale 0.5).
    void Frame(float dt = 1.f / 60.f) {
        engine.Step(input, dt);
        input.pointers.clear();
        input.keys.clear();
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    FakeBackend backend;
    engine::Engine engine;
    engine::FrameInput input;
};

// Appends "<tag>:<callback>" to a shared log for every callback.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>* log, std::string tag) : _log(log), _tag(std::move(tag)) {}

    std::vector<std::string>* _log;
    std::string _tag;
    std::function<void()> onUpdate;
    std::function<void()> onAwake;
    std::function<void()> onDestroy;

protected:
    void Rec(const char* what) { _log->push_back(_tag + ":" + what); }
    void Awake() override {
        Rec("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override {
        Rec("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override {
        Rec("OnDestroy");
        if (onDestroy) onDestroy();
    }
    void OnApplicationPause(bool p) override { Rec(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Rec(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Rec("Quit"); }
};

}  // namespace enginetest
