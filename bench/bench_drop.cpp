// One drop handled completely on the 61-cell board in mid-game: release of a dragged figure,
// placement, line events (targets, score), end check and, when the pocket empties, the refill.
// Only the release is timed; choosing the move and keeping the board half full are not.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/rules/HexBoardExtensions.h"

namespace {

using namespace tavik;
using namespace tavik::mirrun;

constexpr engine::Vec2 kCellSize{100.f, 86.f};

class View : public IFigureView {
public:
    explicit View(const Figure& f) : _figure(&f) {}
    void Over(engine::Vec2Int start) {
        _positions.clear();
        const auto& cells = _figure->Cells();
        engine::Vec2 move = HexBoardExtensions::GetCellPosition(kCellSize, start) -
                            HexBoardExtensions::GetCellPosition(kCellSize, cells.front()->Index());
        for (const auto& c : cells) _positions.push_back(HexBoardExtensions::GetCellPosition(kCellSize, c->Index()) + move);
    }
    engine::Vec2 GetCellSize() const override { return kCellSize; }
    std::vector<engine::Vec2> GetCellsPositions() const override { return _positions; }
    void Destroy() override {}

private:
    const Figure* _figure;
    std::vector<engine::Vec2> _positions;
};

class Views : public IGameView {
public:
    void Init(Board& b, Pocket& p, const std::vector<std::shared_ptr<Task>>*, Scores*) override {
        board = &b;
        pocket = &p;
        _added = p.OnAddedFigure.Connect([this](Figure& f) {
            auto v = std::make_unique<View>(f);
            f.SetView(v.get());
            views.push_back(std::move(v));
            if (views.size() > 64) views.erase(views.begin(), views.begin() + 32);  // placed figures forget their views
        });
    }
    Board* board = nullptr;
    Pocket* pocket = nullptr;
    std::vector<std::unique_ptr<View>> views;

private:
    engine::Connection _added;
};

size_t Occupied(const Board& board) {
    size_t n = 0;
    for (const auto& c : board.Cells()) n += !c->IsFree();
    return n;
}

// A fitting placement, scanning the board from a random cell; none when nothing fits.
std::optional<std::pair<Figure*, engine::Vec2Int>> ChooseMove(const Board& board, const Pocket& pocket) {
    const auto& cells = board.Cells();
    size_t offset = static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int32_t>(cells.size())));
    for (const auto& f : pocket.Figures())
        for (size_t k = 0; k < cells.size(); ++k) {
            engine::Vec2Int start = cells[(k + offset) % cells.size()]->Index();
            if (board.IsCanAddFigureForCell(start, *f)) return std::make_pair(f.get(), start);
        }
    return std::nullopt;
}

void BM_Drop(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Random::Shared().Seed(42);
    auto config = MirrunGameConfigJson::MakeDefault();
    Views views;
    // A level round that cannot be won during the run: targets are collected into tasks too.
    auto game = std::make_unique<MirrunGame>(config, LevelModel{{{0, 1'000'000}, {1, 1'000'000}}}, &views,
                                             OrderAssetType::Levels, nullptr);
    int64_t drops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Keep the board in mid-game: between a quarter and two thirds full, round in play.
        if (game->GameState != GameStateType::Play || Occupied(*views.board) > 40) {
            if (game->GameState != GameStateType::Play) game->RewardCompleteOnLose();
            else game->GetBoard().Clear();
        }
        auto move = ChooseMove(*views.board, *views.pocket);
        while (!move) {
            game->GetBoard().Clear();
            move = ChooseMove(*views.board, *views.pocket);
        }
        std::shared_ptr<Figure> figure = move->first->shared_from_this();
        static_cast<View*>(figure->View())->Over(move->second);
        state.ResumeTiming();

        figure->TouchEnded();
        ++drops;
    }
    benchmark::DoNotOptimize(drops);
    state.counters["board_cells"] = static_cast<double>(views.board->Cells().size());
}
BENCHMARK(BM_Drop)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
