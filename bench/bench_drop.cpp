// One drop through the real round views: the round screen (board, pocket, score) built as the
// game builds it, with the game's configuration, picture sizes and fonts from the headless backend
// (nothing rasterised), played by the autoplay bot with real pointer events: press, drag, lift,
// aim. Each sample times the frame that releases the figure (placement, line events, targets,
// score, end check, the refill when the pocket empties, the views' animations starting) and the
// five frames after it; choosing and aiming the move is not timed.
//
// Counters: drops = drops timed in the last repetition; rounds = rounds played since the start;
// failed_rounds = rounds whose views disagreed with the model or had a refused drop (should be 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/AutoPlay.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/RoundPrefabs.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using namespace tavik;
using namespace tavik::mirrun;

constexpr int kFramesAfterDrop = 5;

void BM_Drop(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Random::Shared().Seed(42);
    engine::platform::HeadlessBackend backend;
    std::string error;
    if (!backend.Open({}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine eng;
    eng.SetRenderBackend(&backend);
    engine::FrameInput input;
    input.screenSize = backend.ScreenSize();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    eng.Step(input, 1.f / 60.f);
    RoundLayout layout = BuildRoundLayout(canvas);
    std::shared_ptr<MirrunGameConfig> config = MirrunGameConfigJson::Load();
    if (!config) config = MirrunGameConfigJson::MakeDefault();
    std::shared_ptr<MirrunGame> game =
        layout.display->CreateRound(config, std::nullopt, OrderAssetType::Infinity, nullptr);
    int rounds = 1;
    AutoPlay::Options options;
    options.rounds = 1 << 30;
    options.print = [](const std::string&) {};
    // A fresh round screen for each round, as the game loads the round scene again.
    options.startNextRound = [&](int) {
        game.reset();
        engine::Object::Destroy(layout.root);
        layout = BuildRoundLayout(canvas);
        game = layout.display->CreateRound(config, std::nullopt, OrderAssetType::Infinity, nullptr);
        ++rounds;
    };
    AutoPlay bot(std::move(options));

    auto step = [&]() -> bool {
        input.pointers = bot.NextInput(input.screenSize);
        bool released = false;
        for (const engine::PointerInput& p : input.pointers)
            released = released || p.phase == engine::PointerInput::Phase::Up;
        eng.Step(input, 1.f / 60.f);
        return released;
    };
    int64_t drops = 0;
    for (auto _ : state) {
        // Untimed: the bot picks, presses, drags and aims until its release is the next frame.
        double seconds = 0.0;
        for (int guard = 0; guard < 100000; ++guard) {
            input.pointers = bot.NextInput(input.screenSize);
            bool release = false;
            for (const engine::PointerInput& p : input.pointers)
                release = release || p.phase == engine::PointerInput::Phase::Up;
            if (!release) {
                eng.Step(input, 1.f / 60.f);
                continue;
            }
            auto begin = std::chrono::steady_clock::now();
            eng.Step(input, 1.f / 60.f);
            for (int k = 0; k < kFramesAfterDrop; ++k) step();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            break;
        }
        if (bot.IsDone()) {
            state.SkipWithError("the bot stopped playing");
            break;
        }
        state.SetIterationTime(seconds);
        ++drops;
    }
    state.counters["drops"] = static_cast<double>(drops);
    state.counters["rounds"] = rounds;
    state.counters["failed_rounds"] = bot.FailedRounds();
    eng.Shutdown();
    backend.Close();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_Drop)->UseManualTime()->Iterations(40)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
