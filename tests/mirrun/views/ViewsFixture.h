#pragma once
// A round screen in the headless engine for the view tests: fake picture sizes and text
// metrics, the full layout, and pointer helpers in canvas units (540 x 960 window, scale 0.5).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/AppData.h"
#include "core/services/InjectService.h"
#include "core/sound/SoundsAndVibroService.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/rules/HexGrids.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/CellView.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"
#include "mirrun/views/RoundPrefabs.h"
#include "support/FakeRenderBackend.h"

namespace viewstest {

// Cell pictures are 160 x 139 pixels, the others 64 x 64.
class FakeBackend : public testsupport::FakeRenderBackend {
public:
    FakeBackend() : FakeRenderBackend({64, 64}, {{"cell_", {160, 139}}}, 1.2f) {}
};

// The round's sounds as the audio backend is asked to play them: a sound service with the round's
// sound ids (clips named after them) over a silent backend that remembers every Play. Make it
// inside the test's engine; it removes the service and the backend when it goes.
class RoundSoundRecorder final : public engine::IAudioBackend {
public:
    RoundSoundRecorder() {
        engine::Audio::SetBackend(this);
        auto sounds = std::make_shared<tavik::SoundsConfig>();
        for (const char* id : {"figure_pick", "figure_place", "line_clear_1", "line_clear_2", "line_clear_3",
                               "target_collect", "error", "music_loop"}) {
            tavik::SoundConfig s;
            s.Id = id;
            s.Clip = engine::AudioClip::Make(id, 0.1);
            s.Loop = std::string_view(id) == "music_loop";
            sounds->Sounds.push_back(s);
        }
        tavik::SoundsAndVibroService* service = tavik::CreateSoundsAndVibroService(nullptr);
        service->SetSoundsConfig(std::move(sounds));
        service->Init(std::make_shared<tavik::AppData>(), [](tavik::BaseService*, bool) {});
    }
    ~RoundSoundRecorder() override {
        tavik::InjectService::Clear();
        engine::Audio::SetBackend(nullptr);
    }

    bool LoadClip(const engine::AudioClip& clip) override { return _silent.LoadClip(clip); }
    void EnsureVoices(int count) override { _silent.EnsureVoices(count); }
    bool Play(int voice, const engine::AudioClip& clip, bool loop, float volume) override {
        played.push_back(clip.Path());
        return _silent.Play(voice, clip, loop, volume);
    }
    void Stop(int voice) override { _silent.Stop(voice); }
    void Pause(int voice) override { _silent.Pause(voice); }
    void Resume(int voice) override { _silent.Resume(voice); }
    void SetVolume(int voice, float volume) override { _silent.SetVolume(voice, volume); }
    bool IsActive(int voice) override { return _silent.IsActive(voice); }
    double Position(int voice) override { return _silent.Position(voice); }

    std::vector<std::string> played;

private:
    engine::NullAudioBackend _silent;
};

inline std::shared_ptr<tavik::mirrun::MirrunGameConfig> MakeConfig(
    const tavik::HexBoardConfig& board = tavik::HexGrids::MakeHexagonBoard(5)) {
    auto config = std::make_shared<tavik::mirrun::MirrunGameConfig>();
    config->_board = board;
    config->_figures = tavik::HexGrids::StandardFigureShapes();
    for (const char* c : {"red", "orange", "yellow", "green", "teal", "blue", "purple", "pink"})
        config->_cellSprites.push_back(std::string("pictures/cell_") + c + ".png");
    config->_cellTargetSprite = "pictures/cell_target.png";
    for (int i = 0; i < 5; ++i)
        config->_targets.push_back({i, "pictures/target_" + std::to_string(i) + ".png"});
    return config;
}

class ViewsTest : public ::testing::Test {
protected:
    ViewsTest() {
        engine.SetRenderBackend(&backend);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Frame();
        layout = tavik::mirrun::BuildRoundLayout(canvas);
        Frame();
    }
    ~ViewsTest() override { engine.Shutdown(); }

    void Frame(float dt = 1.f / 60.f) {
        engine.Step(input, dt);
        input.pointers.clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    void Pointer(engine::PointerInput::Phase phase, engine::Vec2 world) {
        input.pointers.push_back({phase, -1, engine::RectTransform::WorldToScreen(world)});
    }
    void Down(engine::Vec2 world) {
        Pointer(engine::PointerInput::Phase::Down, world);
        Frame();
    }
    void Move(engine::Vec2 world) {
        Pointer(engine::PointerInput::Phase::Move, world);
        Frame();
    }
    void Up(engine::Vec2 world) {
        Pointer(engine::PointerInput::Phase::Up, world);
        Frame();
    }

    static engine::Vec2 WorldOf(const engine::Component* c) { return c->GetTransform()->WorldPosition(); }
    static engine::Vec2 FirstCellWorld(const tavik::mirrun::FigureView* v) {
        return WorldOf(v->CellViews().front().Get());
    }

    // Presses figure view `v` on its first cell and drags it (past the threshold), then waits
    // until it has grown to board size. Returns the finger's world position.
    engine::Vec2 PickUp(tavik::mirrun::FigureView* v) {
        engine::Vec2 finger = FirstCellWorld(v);
        Down(finger);
        finger.y += 40.f;
        Move(finger);
        Seconds(0.4f);
        return finger;
    }
    // Drags the picked-up figure so that its first cell lies over board cell `index`, and returns
    // the finger's world position (not released).
    engine::Vec2 AimAt(tavik::mirrun::FigureView* v, engine::Vec2 finger, engine::Vec2Int index) {
        for (int i = 0; i < 3; ++i) {
            finger += layout.board->CellWorldPosition(index) - FirstCellWorld(v);
            Move(finger);
        }
        return finger;
    }

    std::shared_ptr<tavik::mirrun::MirrunGame> StartRound(
        tavik::OrderAssetType type, std::optional<tavik::mirrun::LevelModel> level = {},
        std::shared_ptr<tavik::mirrun::MirrunGameConfig> config = {}) {
        if (!config) config = MakeConfig(boardGrid);
        auto game = layout.display->CreateRound(config, std::move(level), type, nullptr);
        Frame();
        return game;
    }

    // The board StartRound's rounds are played on (the side-5 hexagon unless a test over the board
    // outlines sets another).
    tavik::HexBoardConfig boardGrid = tavik::HexGrids::MakeHexagonBoard(5);
    FakeBackend backend;
    engine::Engine engine;
    engine::FrameInput input;
    engine::GameObject* canvas = nullptr;
    tavik::mirrun::RoundLayout layout;
};

// The names of the board outlines, for the tests that run on every one of them.
inline std::vector<std::string> OutlineNames() {
    std::vector<std::string> names;
    for (const auto& o : tavik::HexGrids::BoardOutlines()) names.push_back(o.name);
    return names;
}

// The outline with every ninth free cell pre-filled, as levels bring them.
inline tavik::HexBoardConfig OutlineWithPrefilled(const std::string& name) {
    tavik::HexBoardConfig grid = *tavik::HexGrids::Outline(name);
    int n = 0;
    for (auto& code : grid.Cells)
        if (code == "1" && ++n % 9 == 0) code = "2";
    return grid;
}

}  // namespace viewstest
