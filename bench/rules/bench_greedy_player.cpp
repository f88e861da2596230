// The greedy player's choice of a drop, the work the bot of --autoplay-skill greedy and the level
// measurements do before every drop. Target: a few milliseconds in the worst case (the empty
// 61-cell board with three four-cell figures, at the start of a round) and well under one in a
// typical position.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Random.h"
#include "mirrun/rules/GreedyPlayer.h"
#include "mirrun/rules/HexGrids.h"
#include "mirrun/rules/PlayField.h"

namespace {

using tavik::HexBoardConfig;
using tavik::HexGrids;
using tavik::mirrun::Board;
using tavik::mirrun::FieldState;
using tavik::mirrun::Figure;
using tavik::mirrun::GreedyPlayer;
using tavik::mirrun::PlanGoal;
using tavik::mirrun::PlanPiece;
using tavik::mirrun::PlayerSkill;
using tavik::mirrun::PlayField;

struct Setup {
    Board board{HexGrids::MakeHexagonBoard(5)};
    PlayField field{board};
    std::vector<int> shapes;
    Setup() {
        for (const HexBoardConfig& grid : HexGrids::StandardFigureShapes())
            shapes.push_back(field.ShapeOf(*Figure::Create(0, grid)));
    }
    int Shape(const char* name) const {
        const auto names = HexGrids::StandardFigureNames();
        for (size_t k = 0; k < names.size(); ++k)
            if (names[k] == name) return shapes[k];
        return shapes.front();
    }
};

// The empty board and three four-cell figures: the most sequences a pocket can have.
void BM_StrongEmptyBoard(benchmark::State& state) {
    Setup s;
    GreedyPlayer player(s.field, s.shapes);
    const std::vector<PlanPiece> pocket = {
        {s.Shape("rhombusFlat"), 0, 0}, {s.Shape("bentColumnRight"), -1, -1}, {s.Shape("diagonalRU4"), 2, 1}};
    PlanGoal goal;
    goal.winnable = true;
    goal.need = {10, 10};
    for (auto _ : state)
        benchmark::DoNotOptimize(player.Choose(FieldState{}, pocket, goal, PlayerSkill::Strong));
    state.counters["sequences"] = static_cast<double>(player.LastSequences());
}
BENCHMARK(BM_StrongEmptyBoard)->Unit(benchmark::kMillisecond);

// Half the board taken at random, three random figures: a typical position of a round.
void BM_StrongHalfFilled(benchmark::State& state) {
    Setup s;
    GreedyPlayer player(s.field, s.shapes);
    engine::Random random(33);
    std::vector<FieldState> positions(16);
    std::vector<std::vector<PlanPiece>> pockets(16);
    for (size_t k = 0; k < positions.size(); ++k) {
        s.field.AllCells().ForEach([&](int c) {
            if (random.Range(0, 2) == 1) positions[k].filled.Add(c);
        });
        for (int p = 0; p < 3; ++p) pockets[k].push_back({s.shapes[random.Index(s.shapes.size())], -1, -1});
    }
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.Choose(positions[k], pockets[k], PlanGoal{}, PlayerSkill::Strong));
        k = (k + 1) % positions.size();
    }
}
BENCHMARK(BM_StrongHalfFilled)->Unit(benchmark::kMicrosecond);

void BM_OneFigureEmptyBoard(benchmark::State& state) {
    Setup s;
    GreedyPlayer player(s.field, s.shapes);
    const std::vector<PlanPiece> pocket = {
        {s.Shape("rhombusFlat"), 0, 0}, {s.Shape("bentColumnRight"), -1, -1}, {s.Shape("diagonalRU4"), 2, 1}};
    for (auto _ : state)
        benchmark::DoNotOptimize(player.Choose(FieldState{}, pocket, PlanGoal{}, PlayerSkill::OneFigure));
}
BENCHMARK(BM_OneFigureEmptyBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
