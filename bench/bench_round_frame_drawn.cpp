// A busy round frame drawn: the round screen with its background, board plate and empty cells,
// three lines cleared at once (25 cells spinning and jumping away), a figure dragged over the
// board, the points pop-up and the compliment, stepped by the engine and drawn by the headless
// backend's software renderer with the game's own pictures and fonts, the way a window draws
// (Present: what changed since the frame before). One iteration is one frame: Engine::Step and
// the drawing of its draw list. Runs at 540 x 960 and 1080 x 1920; one clear is played through
// before the timing, so the pictures only a clear shows are loaded by then.
//
// BM_ScreenCopy is the floor they are read against, in the same run: one screen's pixels copied
// with memcpy, out of cache.
//
// Counters: draw_ms = the drawing's share of a frame; redrawn_share = the part of the screen drawn
// anew per frame (the rest is kept from the frame before); cells_flying at the end; dragging = 1
// while the figure is still held.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RoundBench.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using namespace tavik;
using namespace tavik::mirrun;
using namespace tavik::mirrun::bench;

// The round screen as both benchmarks draw it: the headless backend drawing every changed frame
// as a window does, the round scene's canvas (its clear colour and the background picture over
// the whole canvas) and an endless round built on it.
struct DrawnRound {
    engine::platform::HeadlessBackend backend;
    engine::Engine eng;
    engine::FrameInput input;
    engine::GameObject* canvas = nullptr;
    RoundLayout layout;
    std::shared_ptr<MirrunGameConfig> config;
    std::shared_ptr<MirrunGame> game;

    // False (and the benchmark skipped) when the backend cannot open.
    bool Open(benchmark::State& state) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        const engine::Vec2Int size{int(state.range(0)), int(state.range(1))};
        engine::platform::BackendOptions backendOptions;
        backendOptions.windowSize = size;
        backendOptions.drawFrames = true;  // Present draws each changed frame, as a window does
        std::string error;
        if (!backend.Open(backendOptions, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        eng.SetRenderBackend(&backend);
        input.screenSize = size;
        engine::Canvas::SetClearColor(engine::Color::Rgb(0x171C4A));
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* bg = engine::GameObject::Create("Background", canvas);
        bg->GetTransform()->StretchToParent();
        bg->AddComponent<engine::Image>()->SetSprite("pictures/background.png");
        eng.Step(input, 1.f / 60.f);
        engine::Random::Shared().Seed(3);
        RoundLayoutOptions options;
        options.background = false;
        layout = BuildRoundLayout(canvas, options);
        config = Config();
        game = layout.display->CreateRound(config, std::nullopt, OrderAssetType::Infinity, nullptr);
        return true;
    }

    void Step() { eng.Step(input, 1.f / 60.f); }

    // Steps and draws one frame; returns the seconds the drawing took.
    double StepAndDraw() {
        Step();
        auto before = std::chrono::steady_clock::now();
        backend.Present(eng.GetDrawList());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    }

    int FlyingCells() const {
        int flying = 0;
        for (auto* c : layout.board->CellsParent()->GetGameObject()->GetComponentsInChildren<CellView>())
            flying += c->IsClearing() ? 1 : 0;
        return flying;
    }

    void Close() {
        eng.Shutdown();
        backend.Close();
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    }
};

void BM_RoundFrameDrawn(benchmark::State& state) {
    DrawnRound round;
    if (!round.Open(state)) return;
    engine::FrameInput& input = round.input;
    const RoundPrefabs prefabs = RoundPrefabs::Make();
    for (int i = 0; i < 30; ++i) round.Step();

    // Take a figure and keep dragging it over the board.
    FigureView* figure = round.layout.pocket->FigureViews().front().Get();
    engine::Vec2 finger =
        engine::RectTransform::WorldToScreen(figure->CellViews().front()->GetTransform()->WorldPosition());
    input.pointers.push_back({engine::PointerInput::Phase::Down, 0, finger});
    round.Step();
    input.pointers.clear();
    const engine::Vec2 over =
        engine::RectTransform::WorldToScreen(round.layout.board->CellWorldPosition({4, 3}));
    round.backend.Present(round.eng.GetDrawList());
    // One clear played through outside the timing, so the pictures and texts that only a clear
    // shows (pop-ups, glow, sparkles, particles) are loaded before the first timed frame, as they
    // are after a round's first clear.
    ClearThreeLines(*round.game, *round.layout.board, prefabs, *round.config);
    for (int i = 0; i < 240 && (i < 30 || round.FlyingCells() > 0); ++i) {
        input.pointers.assign(1, {engine::PointerInput::Phase::Move, 0, {over.x, over.y}});
        round.StepAndDraw();
    }

    int frame = 0;
    double drawSeconds = 0.0;
    double redrawn = 0.0;
    for (auto _ : state) {
        if (frame % 120 == 0) {
            state.PauseTiming();
            ClearThreeLines(*round.game, *round.layout.board, prefabs, *round.config);
            state.ResumeTiming();
        }
        const float wobble = (frame % 2 == 0) ? 30.f : -30.f;
        input.pointers.assign(1, {engine::PointerInput::Phase::Move, 0, {over.x + wobble, over.y}});
        drawSeconds += round.StepAndDraw();
        redrawn += double(round.backend.Drawer()->LastStats().redrawnPixels);
        ++frame;
    }
    engine::Ref<FigureView> held(figure);
    state.counters["dragging"] = held && held->IsTouched() ? 1.0 : 0.0;
    state.counters["cells_flying"] = round.FlyingCells();
    state.counters["redrawn_share"] =
        frame > 0 ? redrawn / (double(input.screenSize.x) * input.screenSize.y * frame) : 0.0;
    state.counters["draw_ms"] = frame > 0 ? drawSeconds * 1000.0 / frame : 0.0;
    round.Close();
}

// The round screen standing still under a cover over the whole screen that fades in and out
// (20 frames each way), as a scene change or a menu's dimmed backdrop draws it. One iteration is
// one frame: Engine::Step and the drawing. Counter: draw_ms = the drawing's share of a frame.
void BM_CoverFadeDrawn(benchmark::State& state) {
    DrawnRound round;
    if (!round.Open(state)) return;
    engine::GameObject* coverObject = engine::GameObject::Create("Cover", round.canvas);
    coverObject->GetTransform()->StretchToParent();
    engine::Image* cover = coverObject->AddComponent<engine::Image>();
    cover->SetSprite("pictures/white.png");
    cover->SetColor(engine::Color{0.f, 0.f, 0.f, 0.f});
    for (int i = 0; i < 120; ++i) round.Step();  // the round's fly-in settled
    round.backend.Present(round.eng.GetDrawList());

    int frame = 0;
    double drawSeconds = 0.0;
    for (auto _ : state) {
        const int phase = frame % 40;
        cover->SetAlpha(0.05f * float(phase < 20 ? phase + 1 : 40 - phase));
        drawSeconds += round.StepAndDraw();
        ++frame;
    }
    state.counters["draw_ms"] = frame > 0 ? drawSeconds * 1000.0 / frame : 0.0;
    round.Close();
}

// One frame's pixels (w x h x 4 bytes) copied with memcpy from one buffer to another, neither in
// the cache: iterations go round pairs of buffers spanning three times the largest last-level cache
// of the machines measured (32 MiB), as a frame drawn into the window's memory meets it. One
// iteration is one copy.
void BM_ScreenCopy(benchmark::State& state) {
    const size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * 4;
    constexpr size_t kSpan = size_t(96) << 20;
    const size_t pairs = std::max<size_t>(2, (kSpan / 2 + bytes - 1) / bytes);
    std::vector<std::vector<unsigned char>> from(pairs), to(pairs);
    for (size_t i = 0; i < pairs; ++i) {
        from[i].assign(bytes, static_cast<unsigned char>(i));  // every page touched before the timing
        to[i].assign(bytes, 0);
    }
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(to[i].data(), from[i].data(), bytes);
        benchmark::ClobberMemory();
        i = (i + 1) % pairs;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

BENCHMARK(BM_ScreenCopy)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_RoundFrameDrawn)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_CoverFadeDrawn)
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
