// The fit test over every standard figure shape on the 61-cell board, about half filled: the work
// the round does at each refill and end check.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "mirrun/rules/Board.h"
#include "mirrun/rules/HexGrids.h"

namespace {

using tavik::HexBoardConfig;
using tavik::HexGrids;
using tavik::mirrun::Board;
using tavik::mirrun::Figure;

// The side-5 hexagon with each cell occupied ("test") with probability 1/2, fixed seed.
HexBoardConfig HalfFilledBoard() {
    engine::Random random(20261222);
    HexBoardConfig grid = HexGrids::MakeHexagonBoard(5);
    for (auto& code : grid.Cells)
        if (code == "1" && random.Range(0, 2) == 1) code = "2";
    return grid;
}

void BM_FitAllShapes(benchmark::State& state) {
    const Board board(HalfFilledBoard());
    std::vector<std::shared_ptr<Figure>> figures;
    for (const HexBoardConfig& shape : HexGrids::StandardFigureShapes())
        figures.push_back(Figure::Create(static_cast<int32_t>(figures.size()), shape));
    int fitting = 0;
    for (auto _ : state) {
        fitting = 0;
        for (const auto& f : figures) fitting += board.IsCanAddFigure(*f) ? 1 : 0;
        benchmark::DoNotOptimize(fitting);
    }
    state.counters["shapes"] = static_cast<double>(figures.size());
    state.counters["fitting"] = fitting;
    state.counters["cells"] = static_cast<double>(board.Cells().size());
}
BENCHMARK(BM_FitAllShapes);

// The worst case for the scan: a board on which nothing bigger than one cell fits, so every shape
// is tried from every cell.
void BM_FitAllShapesNoneFits(benchmark::State& state) {
    HexBoardConfig grid = HexGrids::MakeHexagonBoard(5);
    // Every cell taken except the last in grid order: only the single cell fits, found last of all.
    const auto cells = grid.GetIndexesForName("fill");
    for (size_t k = 0; k + 1 < cells.size(); ++k)
        grid.Cells[static_cast<size_t>(grid.GetIndex(cells[k].x, cells[k].y))] = "2";
    const Board board(grid);
    std::vector<std::shared_ptr<Figure>> figures;
    for (const HexBoardConfig& shape : HexGrids::StandardFigureShapes())
        figures.push_back(Figure::Create(0, shape));
    for (auto _ : state) {
        int fitting = 0;
        for (const auto& f : figures) fitting += board.IsCanAddFigure(*f) ? 1 : 0;
        benchmark::DoNotOptimize(fitting);
    }
}
BENCHMARK(BM_FitAllShapesNoneFits);

// Building the board (cells, dense index and lines) once per round.
void BM_BuildBoard(benchmark::State& state) {
    const HexBoardConfig grid = HalfFilledBoard();
    for (auto _ : state) {
        Board board(grid);
        benchmark::DoNotOptimize(board.Lines().data());
    }
}
BENCHMARK(BM_BuildBoard);

}  // namespace

BENCHMARK_MAIN();
