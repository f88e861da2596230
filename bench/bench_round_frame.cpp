// One headless frame of the round screen at its busiest: three lines cleared at once with their
// cells spinning and jumping away, a figure dragged over the board (a hover check every frame),
// the points pop-up and the compliment playing. Covers update, routines, tweens, animators,
// layout and the draw list, with a fake backend answering picture sizes and text metrics.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "RoundBench.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/frame/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/rules/HexGrids.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/CellView.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"
#include "mirrun/views/RoundPrefabs.h"

namespace {

using namespace tavik;
using namespace tavik::mirrun;
using namespace tavik::mirrun::bench;

class FixedBackend : public engine::IRenderBackend {
public:
    engine::Vec2Int TextureSize(std::string_view path) override {
        return path.find("cell_") != std::string_view::npos ? engine::Vec2Int{160, 139}
                                                            : engine::Vec2Int{64, 64};
    }
    TextMetrics MeasureText(std::string_view, float size, std::string_view text) override {
        return {static_cast<float>(text.size()) * size * 0.5f, size * 1.2f, size};
    }
};

void BM_RoundFrame(benchmark::State& state) {
    FixedBackend backend;
    engine::Engine eng;
    eng.SetRenderBackend(&backend);
    engine::FrameInput input;
    input.screenSize = {1080, 1920};
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    eng.Step(input, 1.f / 60.f);
    engine::Random::Shared().Seed(3);
    RoundLayout layout = BuildRoundLayout(canvas);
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

    int frame = 0;
    for (auto _ : state) {
        if (frame % 120 == 0) {
            state.PauseTiming();
            ClearThreeLines(*game, *layout.board, prefabs, *config);
            state.ResumeTiming();
        }
        const float wobble = (frame % 2 == 0) ? 30.f : -30.f;
        input.pointers.assign(1, {engine::PointerInput::Phase::Move, 0, {over.x + wobble, over.y}});
        eng.Step(input, 1.f / 60.f);
        benchmark::DoNotOptimize(eng.GetDrawList().contentHash);
        ++frame;
    }
    engine::Ref<FigureView> held(figure);
    state.counters["dragging"] = held && held->IsTouched() ? 1.0 : 0.0;
    int flying = 0;
    for (auto* c : layout.board->CellsParent()->GetGameObject()->GetComponentsInChildren<CellView>())
        flying += c->IsClearing() ? 1 : 0;
    state.counters["cells_flying"] = flying;
    state.counters["draw_vertices"] = static_cast<double>(eng.GetDrawList().vertices.size());
    eng.Shutdown();
}
BENCHMARK(BM_RoundFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
