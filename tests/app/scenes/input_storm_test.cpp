// An input storm through the whole game (the real scenes on the headless backend): random pointer
// events from up to ten fingers (presses, drags, releases, cancels, and ones out of order), keys,
// pauses, window resizes, buttons switched off under a finger and rounds restarted mid-drag. No
// crash and no sanitizer report; at the end, with every finger lifted and the animations over,
// no figure is left outside the pocket and the board, and the views show what the model holds.
//
// MIRRUN_STORM_EVENTS sets the number of events (default 100000); MIRRUN_STORM_SEED the seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlay.h"
#include "app/scenes/GameScenes.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "game/GameLauncher.h"
#include "game/GameTypes.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

int64_t EnvNumber(const char* name, int64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long long n = std::strtoll(v, &end, 10);
    return (end && *end == '\0' && n > 0) ? n : fallback;
}

class Storm {
public:
    explicit Storm(uint64_t seed) : _rng(seed) {}

    // The events of one frame, added to `input`; returns how many.
    int Fill(engine::FrameInput& input) {
        int count = Pick(0, 6);
        if (_paused) {
            // Back from the background the frame after.
            input.pauseChanged = true;
            input.paused = false;
            _paused = false;
            ++count;
        }
        for (int k = 0; k < count; ++k) {
            int what = Pick(0, 999);
            if (what < 780)
                Pointer(input);
            else if (what < 880)
                Key(input);
            else if (what < 900 && !input.pauseChanged) {
                input.pauseChanged = true;
                input.paused = true;
                _paused = true;
            } else if (what < 930) {
                const engine::Vec2Int sizes[] = {{540, 960}, {1080, 1920}, {720, 1280},
                                                 {960, 540}, {300, 900},   {64, 64}};
                _size = sizes[Pick(0, 5)];
            } else if (what < 935) {
                DisableAButton();
            } else if (what < 937 && !_down.empty()) {
                // A new round while fingers are down (a scene change mid-drag).
                tavik::GameLauncher::PlayLevel(
                    Pick(1, 5), Pick(0, 1) ? tavik::OrderAssetType::Infinity : tavik::OrderAssetType::Levels,
                    std::nullopt);
            } else {
                input.focusChanged = true;
                input.hasFocus = Pick(0, 3) != 0;
            }
        }
        input.screenSize = _size;
        return count;
    }

    // Lifts every finger still down.
    void LiftAll(engine::FrameInput& input) {
        for (int32_t id : _down)
            input.pointers.push_back({engine::PointerInput::Phase::Up, id, _last[id + 1]});
        _down.clear();
        if (_paused) {
            input.pauseChanged = true;
            input.paused = false;
            _paused = false;
        }
        input.focusChanged = true;
        input.hasFocus = true;
        input.screenSize = _size;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }

    engine::Vec2 Somewhere() {
        // Mostly on screen, some just outside it.
        float x = std::uniform_real_distribution<float>(-0.05f, 1.05f)(_rng) * float(_size.x);
        float y = std::uniform_real_distribution<float>(-0.05f, 1.05f)(_rng) * float(_size.y);
        return {x, y};
    }

    void Pointer(engine::FrameInput& input) {
        using Phase = engine::PointerInput::Phase;
        int32_t id = Pick(-1, 9);  // the mouse and ten fingers
        bool down = std::find(_down.begin(), _down.end(), id) != _down.end();
        int roll = Pick(0, 99);
        Phase phase;
        if (roll < 3)
            phase = Phase(Pick(0, 3));  // anything, in any order
        else if (!down)
            phase = roll < 60 ? Phase::Down : Phase::Move;
        else if (roll < 75)
            phase = Phase::Move;
        else if (roll < 92)
            phase = Phase::Up;
        else
            phase = Phase::Cancel;
        engine::Vec2 at = Somewhere();
        if (phase == Phase::Down && Pick(0, 1)) {
            // Half the presses land on a figure, so that drags really move figures about.
            std::vector<tavik::mirrun::FigureView*> figures =
                engine::GameObject::FindObjectsOfType<tavik::mirrun::FigureView>();
            if (!figures.empty()) {
                tavik::mirrun::FigureView* f = figures[size_t(Pick(0, int(figures.size()) - 1))];
                at = engine::RectTransform::WorldToScreen(f->GetTransform()->WorldPosition());
            }
        }
        if (phase == Phase::Move && down) {
            // Drags mostly move a little.
            engine::Vec2 from = _last[id + 1];
            at = {from.x + float(Pick(-40, 40)), from.y + float(Pick(-40, 40))};
        }
        _last[id + 1] = at;
        input.pointers.push_back({phase, id, at});
        if (phase == Phase::Down && !down) _down.push_back(id);
        if ((phase == Phase::Up || phase == Phase::Cancel) && down)
            _down.erase(std::find(_down.begin(), _down.end(), id));
    }

    void Key(engine::FrameInput& input) {
        static const char* const names[] = {"Escape", "Space", "Return", "F1", "S", "Left", "AC Back"};
        bool down = Pick(0, 1);
        input.keys.push_back({names[Pick(0, 6)], down});
    }

    void DisableAButton() {
        std::vector<engine::Button*> buttons = engine::GameObject::FindObjectsOfType<engine::Button>();
        if (buttons.empty()) return;
        engine::Button* b = buttons[size_t(Pick(0, int(buttons.size()) - 1))];
        engine::GameObject* go = b->GetGameObject();
        go->SetActive(false);
        _disabled.push_back(go);
        // Switched back on a little later, as menus do.
        if (_disabled.size() > 3) {
            engine::Ref<engine::GameObject> back = _disabled.front();
            _disabled.erase(_disabled.begin());
            if (back) back->SetActive(true);
        }
    }

    std::mt19937_64 _rng;
    engine::Vec2Int _size{540, 960};
    std::vector<int32_t> _down;
    engine::Vec2 _last[11]{};
    bool _paused = false;
    std::vector<engine::Ref<engine::GameObject>> _disabled;
};

TEST(InputStorm, TheGameSurvivesAndItsViewsAgreeWithTheModel) {
    const int64_t events = EnvNumber("MIRRUN_STORM_EVENTS", 100000);
    const uint64_t seed = uint64_t(EnvNumber("MIRRUN_STORM_SEED", 20261225));
    const std::string data = testing::TempDir() + "mirrun_storm_" + std::to_string(getpid());
    engine::Application::SetPersistentDataPath(data);
    engine::Preferences::Reset();
    engine::Random::Shared().Seed(seed);

    engine::platform::HeadlessBackend backend;
    std::string error;
    engine::platform::BackendOptions options;
    options.windowSize = {540, 960};
    ASSERT_TRUE(backend.Open(options, error)) << error;

    engine::LogCapture quiet;  // the game logs plenty under a storm; only the outcome matters
    int64_t sent = 0, frames = 0;
    {
        engine::Engine engine;
        engine.SetRenderBackend(&backend);
        tavik::app::RegisterGameScenes(engine);
        engine.LoadFirstScene(0);
        Storm storm(seed);
        const float dt = 1.f / 60.f;
        // Start-up and the main menu come first, then the storm.
        for (int i = 0; i < 240; ++i, ++frames) engine.Step(engine::FrameInput{}, dt);
        tavik::GameLauncher::PlayLevel(1, tavik::OrderAssetType::Infinity, std::nullopt);
        while (sent < events) {
            engine::FrameInput input;
            sent += storm.Fill(input);
            engine.Step(input, dt);
            ++frames;
            ASSERT_FALSE(engine.IsQuitRequested())
                << "the storm made the game quit after " << sent << " events";
        }
        engine::FrameInput lift;
        storm.LiftAll(lift);
        engine.Step(lift, dt);
        // A round of its own at the end, and time for every animation and menu to settle.
        tavik::GameLauncher::PlayLevel(1, tavik::OrderAssetType::Infinity, std::nullopt);
        for (int i = 0; i < 600; ++i, ++frames) {
            engine::FrameInput calm;
            calm.screenSize = lift.screenSize;
            engine.Step(calm, dt);
        }

        auto* display = engine::GameObject::FindFirstObjectOfType<tavik::mirrun::MirrunRoundDisplay>();
        ASSERT_NE(display, nullptr) << "no round on screen after the storm";
        std::vector<std::string> problems = tavik::mirrun::AutoPlay::CheckViews(*display);
        for (const std::string& p : problems) ADD_FAILURE() << p;
        if (tavik::mirrun::PocketView* pocket = display->GetPocketView()) {
            for (tavik::mirrun::FigureView* f :
                 engine::GameObject::FindObjectsOfType<tavik::mirrun::FigureView>()) {
                engine::RectTransform* parent = f->GetTransform()->GetParent();
                EXPECT_EQ(parent, pocket->ContentRt()) << "a figure is left outside the pocket";
            }
        }
        engine.Quit();
        engine.Shutdown();
    }
    if (std::getenv("MIRRUN_STORM_LOG")) std::printf("input storm: %zu log lines\n", quiet.Lines().size());
    for (size_t i = 0; i < quiet.Lines().size() && std::getenv("MIRRUN_STORM_LOG"); ++i)
        std::printf("%s\n", quiet.Lines()[i].text.c_str());
    std::printf("input storm: %lld events over %lld frames, seed %llu\n", static_cast<long long>(sent),
                static_cast<long long>(frames), static_cast<unsigned long long>(seed));
    engine::Preferences::Reset();
    engine::Application::Reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace
