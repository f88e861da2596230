// The frame loop with the headless backend and small scenes of the test's own: frame limits,
// scripts driving real pointer events into buttons, screenshots and dumps.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameRunner.h"
#include "app/dump/StateDump.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessBackend.h"

using namespace tavik::app;
using engine::Color;
using engine::GameObject;

namespace {

// Scene 0: a grey canvas with a red button in the lower-left quarter that opens scene 1 (green).
void RegisterTestScenes(engine::Engine& e) {
    // The background is created before the button, and both later checks lean on that: the button
    // shows over the grey, and the dump lists "Background" as the first child.
    e.RegisterScene(0, "First", [](engine::Scene& s) {
        GameObject* root = s.CreateRoot("Canvas");
        root->AddComponent<engine::Canvas>();
        GameObject* bg = GameObject::Create("Background", root);
        bg->GetTransform()->StretchToParent();
        bg->AddComponent<engine::Image>()->SetColor(Color::Rgb(0x808080));
        GameObject* button = GameObject::Create("Button", root);
        // Anchors and pivot at zero pin the button to the lower-left corner. Its 540 by 960 units
        // are a quarter of a 1080 by 1920 canvas, which in the 270 by 480 test window is 135 by
        // 240 pixels.
        button->GetTransform()->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        button->GetTransform()->SetPivot({0.f, 0.f});
        button->GetTransform()->SetSize({540.f, 960.f});
        button->AddComponent<engine::Image>()->SetColor(Color::Rgb(0xff0000));
        // The number must match the scene registered below, because the tap test passes only if
        // this load finds it.
        button->AddComponent<engine::Button>()->OnClick().Add([] { engine::SceneManager::LoadScene(1); });
    });
    e.RegisterScene(1, "Second", [](engine::Scene& s) {
        GameObject* root = s.CreateRoot("Canvas");
        root->AddComponent<engine::Canvas>();
        GameObject* bg = GameObject::Create("Background", root);
        bg->GetTransform()->StretchToParent();
        // Pure green has no red and the button has no green, so one pixel is enough to tell the
        // two scenes apart.
        bg->AddComponent<engine::Image>()->SetColor(Color::Rgb(0x00ff00));
    });
}

// A file that cannot be opened gives an empty string, which then fails to parse as JSON in the
// tests that read a dump.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        engine::platform::BackendOptions opts;
        opts.windowSize = {270, 480};
        // A fatal failure in the set-up keeps the test body from running, so no test plays on a
        // backend that did not open.
        ASSERT_TRUE(backend.Open(opts, error)) << error;
        options.headless = true;
        options.seed = 1;
    }
    std::vector<ScriptCommand> Script(const std::string& text) {
        auto r = ParseScript(text, "t");
        // A fatal assertion cannot be used in a function that returns a value; a script that does
        // not parse still marks the test as failed.
        EXPECT_TRUE(r.ok) << r.error;
        return r.commands;
    }
    // This process's own file: tests run in parallel processes, several build folders at once.
    std::string Temp(const char* name) {
        return testing::TempDir() + "mirrun_" + std::to_string(getpid()) + "_" + name;
    }

    engine::platform::HeadlessBackend backend;
    Options options;
};

TEST_F(GameRunnerTest, RunsTheFramesAskedForOrTheDefault) {
    options.frames = 7;
    EXPECT_EQ(RunGame(options, backend, {}, RegisterTestScenes).frames, 7);
    // With no limit and no script, a headless run has to stop by itself at the default count. Both
    // runs share the backend opened in the set-up.
    options.frames.reset();
    RunReport r = RunGame(options, backend, {}, RegisterTestScenes);
    EXPECT_EQ(r.frames, kDefaultHeadlessFrames);
    EXPECT_EQ(r.exitCode, kExitOk);
}

TEST_F(GameRunnerTest, ScriptTapsAButtonAndRecordsWhatItSees) {
    std::string before = Temp("runner_before.png"), after = Temp("runner_after.png"),
                dump = Temp("runner_dump.json");
    // The tap is in canvas units counted from the lower left: 200 is below 540 and 300 below 960,
    // so it hits the button. Taken as window pixels, x = 200 would miss it, as the button ends at
    // 135. The wait after the tap gives the new scene time to show before the second picture.
    RunReport r = RunGame(options, backend,
                          Script("wait 0.1\nscreenshot " + before + "\ntap 200 300\nwait 0.1\nscreenshot " +
                                 after + "\ndump " + dump),
                          RegisterTestScenes);
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_LT(r.frames, 30);  // headless with a script ends with the script

    auto pixel = [](const std::string& path, int x, int y) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        EXPECT_NE(raw, nullptr) << path;
        // A picture that did not load gives a colour of zeros, so the colour checks fail as well
        // instead of reading through a null pointer.
        if (!raw) return SDL_Color{};
        // After the conversion the four bytes of a pixel lie in memory as red, green, blue, alpha,
        // whatever format the PNG was loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        // Rows are pitch bytes apart, which can be more than the width times four. Pixel (50, 400)
        // starts 400 * pitch + 200 bytes in.
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        SDL_Color c{p[0], p[1], p[2], p[3]};
        EXPECT_EQ(s->w, 270);
        SDL_FreeSurface(s);
        SDL_FreeSurface(raw);
        return c;
    };
    // Before: the red button fills the lower-left quarter (render rows count from the top).
    EXPECT_EQ(pixel(before, 50, 400).r, 255);
    // Right of the button's edge at 135 the background shows; 128 is 0x80, its grey.
    EXPECT_EQ(pixel(before, 200, 100).r, 128);
    // After the tap the second scene shows.
    EXPECT_EQ(pixel(after, 50, 400).g, 255);

    nlohmann::json state = nlohmann::json::parse(ReadText(dump), nullptr, false);
    // The parse is told not to throw, so broken JSON comes back as a discarded value and must be
    // caught before it is indexed.
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["activeScene"], "Second");
    EXPECT_EQ(state["objects"][0]["name"], "Canvas");
    EXPECT_EQ(state["objects"][0]["children"][0]["name"], "Background");
    for (const std::string& f : {before, after, dump}) std::remove(f.c_str());
}

TEST_F(GameRunnerTest, ScriptQuitEndsTheRunEvenWithAFrameLimit) {
    options.frames = 1000;
    RunReport r = RunGame(options, backend, Script("wait 0.05\nquit\nwait 100"), RegisterTestScenes);
    // Four frames fit a step of 1/60 s: the wait of 0.05 s takes three and the quit ends the run
    // on the next. Neither the limit of 1000 nor the long wait after the quit is reached.
    EXPECT_EQ(r.frames, 4);
}

TEST_F(GameRunnerTest, FilesThatCannotBeWrittenFailTheRun) {
    engine::LogCapture log;
    options.frames = 2;
    options.screenshot = "/nonexistent-folder/out.png";
    EXPECT_EQ(RunGame(options, backend, {}, RegisterTestScenes).exitCode, kExitFailure);
    // Cleared so that the second failure can come only from the dump.
    options.screenshot.clear();
    options.dump = "/nonexistent-folder/out.json";
    EXPECT_EQ(RunGame(options, backend, {}, RegisterTestScenes).exitCode, kExitFailure);
}

TEST_F(GameRunnerTest, DumpCarriesRegisteredSections) {
    // Sections are registered on the class and not on a run, so they would stay for later dumps in
    // this process; hence the removal at the end.
    int id = StateDump::AddSection("score", [](nlohmann::json& out) { out = {{"value", 42}}; });
    StateDump::AddSection("broken", [](nlohmann::json&) { throw std::runtime_error("no board"); });
    options.frames = 1;
    options.dump = Temp("runner_sections.json");
    ASSERT_EQ(RunGame(options, backend, {}, RegisterTestScenes).exitCode, kExitOk);
    nlohmann::json state = nlohmann::json::parse(ReadText(options.dump), nullptr, false);
    EXPECT_EQ(state["score"]["value"], 42);
    EXPECT_EQ(state["broken"]["error"], "no board");  // a failing section does not stop the dump
    EXPECT_EQ(state["frame"], 1);
    StateDump::RemoveSection(id);
    // Takes out the "broken" section, whose id was not kept.
    StateDump::ClearSections();
    std::remove(options.dump.c_str());
}

}  // namespace
