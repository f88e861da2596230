// A busy round frame drawn: the round screen with its background, board plate and empty cells,
// three lines cleared at once (25 cells spinning and jumping away), a figure dragged over the
// board, the points pop-up and the compliment, stepped by the engine and drawn by the headless
// backend's software renderer with the game's own pictures and fonts, the way a window draws
// (Present: what changed since the frame before). One iteration is one frame: Engine::Step and
// the drawing of its draw list. Runs at 540 x 960 and 1080 x 1920; one clear is played through
// before the timing, so the pictures only a clear shows are loaded by then.
//
// Counters: draw_ms = the drawing's share of a frame; redrawn_share = the part of the screen drawn
// anew per frame (the rest is kept from the frame before); cells_flying at the end; dragging = 1
// while the figure is still held.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "RoundBench.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using namespace tavik;
using namespace tavik::mirrun;
using namespace tavik::mirrun::bench;

void BM_RoundFrameDrawn(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const engine::Vec2Int size{int(state.range(0)), int(state.range(1))};
    engine::platform::HeadlessBackend backend;
    engine::platform::BackendOptions backendOptions;
    backendOptions.windowSize = size;
    backendOptions.drawFrames = true;  // Present draws each changed frame, as a window does
    std::string error;
    if (!backend.Open(backendOptions, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine eng;
    eng.SetRenderBackend(&backend);
    engine::FrameInput input;
    input.screenSize = size;
    // The round scene's canvas: its clear colour and the background picture over the whole canvas.
    engine::Canvas::SetClearColor(engine::Color::Rgb(0x171C4A));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* bg = engine::GameObject::Create("Background", canvas);
    bg->GetTransform()->StretchToParent();
    bg->AddComponent<engine::Image>()->SetSprite("pictures/background.png");
    eng.Step(input, 1.f / 60.f);
    engine::Random::Shared().Seed(3);
    RoundLayoutOptions options;
    options.background = false;
    RoundLayout layout = BuildRoundLayout(canvas, options);
    const RoundPrefabs prefabs = RoundPrefabs::Make();
    auto config = Config();
    auto game = layout.display->CreateRound(config, std::nullopt, OrderAssetType::Infinity, nullptr);
    for (int i = 0; i < 30; ++i) eng.Step(input, 1.f / 60.f);

    // Take a figure and keep dragging it over the board.
    FigureView* figure = layout.pocket->FigureViews().front().Get();
    engine::Vec2 finger =
        engine::RectTransform::WorldToScreen(figure->CellViews().front()->GetTransform()->WorldPosition());
    input.pointers.push_back({engine::PointerInput::Phase::Down, 0, finger});
    eng.Step(input, 1.f / 60.f);
    input.pointers.clear();
    const engine::Vec2 over = engine::RectTransform::WorldToScreen(layout.board->CellWorldPosition({4, 3}));
    backend.Present(eng.GetDrawList());
    // One clear played through outside the timing, so the pictures and texts that only a clear
    // shows (pop-ups, glow, sparkles, particles) are loaded before the first timed frame, as they
    // are after a round's first clear.
    auto anyFlying = [&] {
        for (auto* c : layout.board->CellsParent()->GetGameObject()->GetComponentsInChildren<CellView>())
            if (c->IsClearing()) return true;
        return false;
    };
    ClearThreeLines(*game, *layout.board, prefabs, *config);
    for (int i = 0; i < 240 && (i < 30 || anyFlying()); ++i) {
        input.pointers.assign(1, {engine::PointerInput::Phase::Move, 0, {over.x, over.y}});
        eng.Step(input, 1.f / 60.f);
        backend.Present(eng.GetDrawList());
    }

    int frame = 0;
    double drawSeconds = 0.0;
    double redrawn = 0.0;
    for (auto _ : state) {
        if (frame % 120 == 0) {
            state.PauseTiming();
            ClearThreeLines(*game, *layout.board, prefabs, *config);
            state.ResumeTiming();
        }
        const float wobble = (frame % 2 == 0) ? 30.f : -30.f;
        input.pointers.assign(1, {engine::PointerInput::Phase::Move, 0, {over.x + wobble, over.y}});
        eng.Step(input, 1.f / 60.f);
        auto before = std::chrono::steady_clock::now();
        backend.Present(eng.GetDrawList());
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        const auto& drawn = backend.Drawer()->LastStats();
        redrawn += double(drawn.redrawnPixels);
        ++frame;
    }
    engine::Ref<FigureView> held(figure);
    state.counters["dragging"] = held && held->IsTouched() ? 1.0 : 0.0;
    int flying = 0;
    for (auto* c : layout.board->CellsParent()->GetGameObject()->GetComponentsInChildren<CellView>())
        flying += c->IsClearing() ? 1 : 0;
    state.counters["cells_flying"] = flying;
    state.counters["redrawn_share"] = frame > 0 ? redrawn / (double(size.x) * size.y * frame) : 0.0;
    state.counters["draw_ms"] = frame > 0 ? drawSeconds * 1000.0 / frame : 0.0;
    eng.Shutdown();
    backend.Close();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
// The round screen standing still under a cover over the whole screen that fades in and out
// (20 frames each way), as a scene change or a menu's dimmed backdrop draws it. One iteration is
// one frame: Engine::Step and the drawing. Counter: draw_ms = the drawing's share of a frame.
void BM_CoverFadeDrawn(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const engine::Vec2Int size{int(state.range(0)), int(state.range(1))};
    engine::platform::HeadlessBackend backend;
    engine::platform::BackendOptions backendOptions;
    backendOptions.windowSize = size;
    backendOptions.drawFrames = true;
    std::string error;
    if (!backend.Open(backendOptions, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine eng;
    eng.SetRenderBackend(&backend);
    engine::FrameInput input;
    input.screenSize = size;
    engine::Canvas::SetClearColor(engine::Color::Rgb(0x171C4A));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* bg = engine::GameObject::Create("Background", canvas);
    bg->GetTransform()->StretchToParent();
    bg->AddComponent<engine::Image>()->SetSprite("pictures/background.png");
    eng.Step(input, 1.f / 60.f);
    engine::Random::Shared().Seed(3);
    RoundLayoutOptions options;
    options.background = false;
    RoundLayout layout = BuildRoundLayout(canvas, options);
    auto config = Config();
    auto game = layout.display->CreateRound(config, std::nullopt, OrderAssetType::Infinity, nullptr);
    engine::GameObject* coverObject = engine::GameObject::Create("Cover", canvas);
    coverObject->GetTransform()->StretchToParent();
    engine::Image* cover = coverObject->AddComponent<engine::Image>();
    cover->SetSprite("pictures/white.png");
    cover->SetColor(engine::Color{0.f, 0.f, 0.f, 0.f});
    for (int i = 0; i < 120; ++i) eng.Step(input, 1.f / 60.f);  // the round's fly-in settled
    backend.Present(eng.GetDrawList());

    int frame = 0;
    double drawSeconds = 0.0;
    for (auto _ : state) {
        const int phase = frame % 40;
        cover->SetAlpha(0.05f * float(phase < 20 ? phase + 1 : 40 - phase));
        eng.Step(input, 1.f / 60.f);
        auto before = std::chrono::steady_clock::now();
        backend.Present(eng.GetDrawList());
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        ++frame;
    }
    state.counters["draw_ms"] = frame > 0 ? drawSeconds * 1000.0 / frame : 0.0;
    eng.Shutdown();
    backend.Close();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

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
