// The puzzle's hints on the round's model: what the hammer, the bomb and the bulb change on the
// board, that a cleared cell scores nothing and collects no target, and the round's part of the
// select-then-tap flow (refusals, the end of the round, the touch lock).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RoundTestSupport.h"
#include "mirrun/round/MirrunHints.h"

namespace {

using namespace roundtest;
using tavik::mirrun::BoardCell;
using tavik::mirrun::BombHint;
using tavik::mirrun::BulbHint;
using tavik::mirrun::Cell;
using tavik::mirrun::HammerHint;

void Fill(MirrunGame& game, Vec2Int index, int targetId = -1) {
    BoardCell* cell = game.GetBoard().GetCell(index);
    ASSERT_NE(cell, nullptr);
    auto c = Cell::Create();
    if (targetId >= 0) c->AddedTarget(targetId);
    cell->SetCell(std::move(c));
}

int Occupied(const MirrunGame& game) {
    auto& cells = const_cast<MirrunGame&>(game).GetBoard().Cells();
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const auto& c) { return !c->IsFree(); }));
}

// The board cell whose six neighbours are all on the board and nearest the middle of the list.
Vec2Int Inner(MirrunGame& game) {
    for (const auto& c : game.GetBoard().Cells())
        if (BombHint::BlastCells(game.GetBoard(), c->Index()).size() == 7) return c->Index();
    ADD_FAILURE() << "no inner cell";
    return {};
}

struct Recorder {
    std::vector<std::string> lines;
    void Attach(MirrunGame& game) {
        game.OnSelectHint.Add([this](tavik::Hint* h) {
            lines.push_back("select " + std::string(h ? h->ClassName() : "none"));
        });
        game.OnUseHint.Add(
            [this](tavik::Hint* h) { lines.push_back("used " + std::string(h->ClassName())); });
    }
};

TEST(MirrunHints, HammerClearsTheTappedCellWithoutPointsOrTargets) {
    engine::Random::Shared().Seed(3);
    MirrunGame game(DefaultConfig(), std::nullopt, nullptr, OrderAssetType::Infinity, nullptr);
    EXPECT_FALSE(game.CanUseHint("HammerHint")) << "nothing to break on an empty board";
    const Vec2Int a = game.GetBoard().Cells()[5]->Index(), b = game.GetBoard().Cells()[6]->Index();
    Fill(game, a, 0);
    Fill(game, b);
    EXPECT_TRUE(game.CanUseHint("HammerHint"));
    bool completed = false;
    game.GetBoard().GetCell(a)->GetCell()->OnComplete.Add([&completed] { completed = true; });

    Recorder events;
    events.Attach(game);
    game.SetCurrentHint("HammerHint");
    const Vec2Int empty = game.GetBoard().Cells()[20]->Index();
    EXPECT_FALSE(game.UseCurrentHintAt(empty)) << "an empty cell: refused";
    EXPECT_FALSE(game.UseCurrentHintAt({99, 99})) << "off the board: refused";
    EXPECT_EQ(game.CurrentHint() != nullptr, true) << "a refused tap keeps the selection";
    EXPECT_TRUE(game.UseCurrentHintAt(a));
    EXPECT_TRUE(completed) << "the cell's own completion (its clear animation)";
    EXPECT_TRUE(game.GetBoard().GetCell(a)->IsFree());
    EXPECT_FALSE(game.GetBoard().GetCell(b)->IsFree());
    EXPECT_EQ(game.GetScores()->CurrentScore, 0);
    EXPECT_EQ(game.CurrentHint(), nullptr);
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"select HammerHint", "used HammerHint", "select none"}));
}

TEST(MirrunHints, BombClearsTheCellAndItsSixNeighbours) {
    engine::Random::Shared().Seed(3);
    MirrunGame game(DefaultConfig(), Level({TargetModel(0, 3)}), nullptr, OrderAssetType::Levels, nullptr);
    const Vec2Int centre = Inner(game);
    const auto blast = BombHint::BlastCells(game.GetBoard(), centre);
    ASSERT_EQ(blast.size(), 7u);
    for (BoardCell* c : blast) Fill(game, c->Index(), 0);  // every one with a target
    // One occupied cell outside the blast survives.
    Vec2Int outside{};
    for (const auto& c : game.GetBoard().Cells())
        if (std::find(blast.begin(), blast.end(), c.get()) == blast.end()) outside = c->Index();
    Fill(game, outside);

    game.SetCurrentHint("BombHint");
    EXPECT_TRUE(game.UseCurrentHintAt(centre));
    EXPECT_EQ(Occupied(game), 1);
    EXPECT_FALSE(game.GetBoard().GetCell(outside)->IsFree());
    EXPECT_EQ((*game.Tasks())[0]->CountCollect, 0) << "a cleared target is not collected";
    EXPECT_EQ(game.GameState, GameStateType::Play);

    // On a corner the blast is cut by the board's edge; a blast over empty cells is refused.
    const Vec2Int corner = game.GetBoard().Cells().front()->Index();
    EXPECT_LT(BombHint::BlastCells(game.GetBoard(), corner).size(), 7u);
    game.SetCurrentHint("BombHint");
    EXPECT_FALSE(game.UseCurrentHintAt(corner));
    EXPECT_EQ(Occupied(game), 1);
}

TEST(MirrunHints, BulbShowsTheDropThatCompletesALineOrSaysNoneFits) {
    engine::Random::Shared().Seed(5);
    // A pocket of single cells: the bulb must point at the hole of the nearly full line.
    auto config = ConfigWith(tavik::HexGrids::MakeHexagonBoard(5), {SingleCellShape()}, 1);
    MirrunGame game(config, std::nullopt, nullptr, OrderAssetType::Infinity, nullptr);
    const auto& line = game.GetBoard().Lines().back();
    ASSERT_GE(line.Lenght(), 3);
    for (size_t i = 0; i + 1 < line.Cells().size(); ++i) Fill(game, line.Cells()[i]->Index());
    const Vec2Int hole = line.Cells().back()->Index();

    std::vector<Vec2Int> shown;
    int noDrop = 0;
    game.OnHintShowDrop.Add([&](const tavik::mirrun::Figure&, const std::vector<BoardCell*>& cells) {
        for (BoardCell* c : cells) shown.push_back(c->Index());
    });
    game.OnHintNoDrop.Add([&] { ++noDrop; });
    EXPECT_FALSE(game.IsTargetedHint("BulbHint")) << "the bulb acts at the click";
    EXPECT_TRUE(game.UseHint("BulbHint"));
    EXPECT_EQ(shown, std::vector<Vec2Int>{hole});
    EXPECT_EQ(Occupied(game), line.Lenght() - 1) << "the bulb only shows";

    // A full board: nothing fits, the round says so and the hint does not count as used.
    for (const auto& c : game.GetBoard().Cells())
        if (c->IsFree()) Fill(game, c->Index());
    EXPECT_FALSE(game.UseHint("BulbHint"));
    EXPECT_EQ(noDrop, 1);
}

TEST(MirrunHints, NoHintActsOnALockedOrEndedRound) {
    engine::Random::Shared().Seed(3);
    MirrunGame game(DefaultConfig(), std::nullopt, nullptr, OrderAssetType::Infinity, nullptr);
    const Vec2Int a = game.GetBoard().Cells()[5]->Index();
    Fill(game, a);
    Recorder events;
    events.Attach(game);

    game.SetCurrentHint("HammerHint");
    (void)game.LockedTouch(true);
    EXPECT_FALSE(game.CanUseHint("HammerHint"));
    EXPECT_FALSE(game.UseCurrentHintAt(a)) << "locked";
    (void)game.LockedTouch(false);
    game.Pause();
    EXPECT_FALSE(game.UseCurrentHintAt(a)) << "paused behind another menu";
    game.Resume();
    EXPECT_FALSE(game.GetBoard().GetCell(a)->IsFree());

    game.SimulateEndGame();  // a win
    EXPECT_EQ(game.CurrentHint(), nullptr) << "the end of the round puts the hint down";
    game.SetCurrentHint("HammerHint");
    EXPECT_FALSE(game.UseCurrentHintAt(a));
    EXPECT_FALSE(game.CanUseHint("BulbHint"));
    EXPECT_FALSE(game.GetBoard().GetCell(a)->IsFree());
    EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "used HammerHint"), 0);
}

}  // namespace
