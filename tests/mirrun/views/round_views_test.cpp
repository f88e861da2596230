#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/autoplay/AutoPlay.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/views/BoardCellView.h"
#include "mirrun/views/ScoresView.h"
#include "mirrun/views/ShiftPositionRt.h"
#include "mirrun/views/TargetView.h"
#include "mirrun/views/TasksView.h"
#include "mirrun/views/ViewsFixture.h"

using namespace tavik;
using namespace tavik::mirrun;
using engine::Vec2;
using engine::Vec2Int;
using viewstest::ViewsTest;

namespace {

// Null when the figure has no view, which is the case once it has been placed, so take the view
// before the release.
FigureView* ViewOf(const std::shared_ptr<Figure>& f) { return dynamic_cast<FigureView*>(f->View()); }

int RowIndex(const PocketView* pocket, const FigureView* v) {
    for (size_t i = 0; i < pocket->FigureViews().size(); ++i)
        if (pocket->FigureViews()[i].Get() == v) return static_cast<int>(i);
    return -1;
}

// A free board cell where the figure fits, or (-1, -1).
Vec2Int FitCell(const Board& board, const Figure& figure) {
    // The index is for the figure's first cell, the one AimAt brings over the board cell. The
    // first match in board order wins, so it need not be near the middle; a test must check for -1
    // before aiming.
    for (const auto& bc : board.Cells())
        if (board.IsCanAddFigureForCell(bc->Index(), figure)) return bc->Index();
    return {-1, -1};
}

// The tests of the board's layout and of dragging onto it, on every board outline with
// pre-filled cells.
class BoardViewsTest : public ViewsTest, public ::testing::WithParamInterface<std::string> {
protected:
    BoardViewsTest() { boardGrid = viewstest::OutlineWithPrefilled(GetParam()); }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Boards, BoardViewsTest, ::testing::ValuesIn(viewstest::OutlineNames()));

TEST_F(ViewsTest, RoundKindShowsScoreOrTargets) {
    struct Case {
        OrderAssetType type;
        std::optional<LevelModel> level;
        bool scores, tasks;
        size_t taskViews;
    };
    LevelModel twoTargets;
    // Each entry pairs a target number with the amount to collect: {0, 5} shows as "0/5" and {3,
    // 3} as "0/3", with nothing collected yet.
    twoTargets._t = {{0, 5}, {3, 3}};
    // The header depends on both the round type and the level: a Levels round started without a
    // level shows neither scores nor tasks.
    const Case cases[] = {
        {OrderAssetType::Infinity, std::nullopt, true, false, 0},
        {OrderAssetType::Levels, twoTargets, false, true, 2},
        {OrderAssetType::Levels, std::nullopt, false, false, 0},
    };
    for (const Case& c : cases) {
        engine::Object::Destroy(layout.root);
        Frame();
        layout = BuildRoundLayout(canvas);
        auto game = StartRound(c.type, c.level);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(layout.scores->GetGameObject()->ActiveSelf(), c.scores);
        EXPECT_EQ(layout.tasks->GetGameObject()->ActiveSelf(), c.tasks);
        ASSERT_EQ(layout.tasks->TaskViews().size(), c.taskViews);
        if (c.taskViews == 2) {
            EXPECT_EQ(layout.tasks->TaskViews()[0]->CountText()->GetText(), "0/5");
            EXPECT_EQ(layout.tasks->TaskViews()[1]->CountText()->GetText(), "0/3");
        }
        if (c.scores) {
            EXPECT_EQ(layout.scores->CurrentText()->GetText(), "0");
            EXPECT_FALSE(layout.scores->ScoreGO()->ActiveSelf());
        }
    }
}

// A daily round's four targets stand in two rows of two, a compact block clear of the pause
// button's corner and above the board.
TEST_P(BoardViewsTest, FourTargetsMakeTwoRowsClearOfThePauseButton) {
    LevelModel four;
    four._t = {{0, 21}, {1, 27}, {2, 25}, {3, 90}};
    auto game = StartRound(OrderAssetType::Levels, four);
    Seconds(0.2f);
    ASSERT_EQ(layout.tasks->TaskViews().size(), 4u);
    std::set<int> xs, ys;
    for (const auto& v : layout.tasks->TaskViews()) {
        const Vec2 p = v->GetTransform()->AnchoredPosition();
        xs.insert(static_cast<int>(p.x));
        ys.insert(static_cast<int>(p.y));
    }
    EXPECT_EQ(xs.size(), 2u);
    EXPECT_EQ(ys.size(), 2u);
    const engine::Rect panel = layout.tasks->GetTransform()->WorldBounds();
    const engine::Rect slot = layout.menuButtonSlot->WorldBounds();
    EXPECT_GE(panel.x, slot.x + slot.w) << "clear of the pause button";
    const engine::Rect cells = layout.board->CellsParent()->WorldBounds();
    EXPECT_GE(panel.y, cells.y + cells.h) << "above the board";
}

// However many targets a round has and however large their counts, the block keeps clear of
// the pause button and inside the header, centred while it fits beside the button.
TEST_F(ViewsTest, TargetBlocksOfEverySizeStayClearOfThePauseButton) {
    for (size_t count = 1; count <= 6; ++count) {
        SCOPED_TRACE(count);
        engine::Object::Destroy(layout.root);
        Frame();
        layout = BuildRoundLayout(canvas);
        LevelModel level;
        for (size_t i = 0; i < count; ++i)
            level._t.push_back({static_cast<int>(i % 5), 90 + static_cast<int>(i)});
        auto game = StartRound(OrderAssetType::Levels, level);
        Seconds(0.2f);
        ASSERT_EQ(layout.tasks->TaskViews().size(), count);
        const engine::Rect panel = layout.tasks->GetTransform()->WorldBounds();
        const engine::Rect slot = layout.menuButtonSlot->WorldBounds();
        const engine::Rect header = layout.menuButtonSlot->GetParent()->WorldBounds();
        EXPECT_GE(panel.x, slot.x + slot.w) << "clear of the pause button";
        EXPECT_LE(panel.x + panel.w, header.x + header.w - (slot.x - header.x) + 0.5f) << "inside the header";
        const float middle = header.x + header.w * 0.5f;
        if (panel.w * 0.5f < middle - (slot.x + slot.w) - 40.f) {
            EXPECT_NEAR(panel.x + panel.w * 0.5f, middle, 0.5f) << "centred while it fits";
        }
    }
}

TEST_P(BoardViewsTest, BoardFitsTheScreenAndPocketStaysAtHalfSize) {
    auto game = StartRound(OrderAssetType::Infinity);
    Seconds(0.3f);
    const Board& board = game->GetBoard();
    ASSERT_EQ(layout.board->BoardCellViews().size(), board.Cells().size());
    const Vec2 canvasSize = engine::Canvas::Size();
    for (const auto& bc : board.Cells()) {
        auto* view = dynamic_cast<BoardCellView*>(bc->View());
        ASSERT_NE(view, nullptr);
        const Vec2 w = WorldOf(view);
        EXPECT_NEAR(w.x, layout.board->CellWorldPosition(bc->Index()).x, 0.01f);
        EXPECT_NEAR(w.y, layout.board->CellWorldPosition(bc->Index()).y, 0.01f);
        EXPECT_GT(w.x, 0.f);
        EXPECT_LT(w.x, canvasSize.x);
        EXPECT_GT(w.y, 500.f);                 // above the pocket row
        EXPECT_LT(w.y, canvasSize.y - 250.f);  // below the header
    }
    const float boardScale = layout.board->CellsParent()->LossyScale().x;
    const float pocketScale = layout.pocket->ContentRt()->LossyScale().x;
    EXPECT_LE(pocketScale, PocketView::TrayMaxScale + 1e-4f);  // the tray's largest scale
    EXPECT_GT(pocketScale, 0.4f);  // the largest shape sets it, about half of board size
    EXPECT_LT(pocketScale, boardScale);
    EXPECT_EQ(layout.pocket->FigureViews().size(), game->GetPocket().Figures().size());
}

// Every shape the game ships, dealt into a slot of the tray, rests inside the slot's well with
// room on every side, at one scale for all of them.
TEST_F(ViewsTest, EveryShippedShapeRestsInsideItsWellAtOneScale) {
    auto config = tavik::mirrun::MirrunGameConfigJson::Load();
    ASSERT_NE(config, nullptr);
    ASSERT_GE(config->Figures().size(), 10u);
    auto game = StartRound(OrderAssetType::Infinity, std::nullopt, config);
    Seconds(0.5f);
    PocketView* pocket = layout.pocket;
    std::vector<engine::Rect> wells;
    for (engine::RectTransform* rt : layout.root->GetComponentsInChildren<engine::RectTransform>())
        if (rt->GetGameObject()->GetName() == "Slot") wells.push_back(rt->WorldBounds());
    ASSERT_EQ(wells.size(), 3u);
    const float scale = pocket->ContentRt()->LossyScale().x;
    // The figures on hand leave their slots; each shape in turn takes the middle one.
    std::vector<std::shared_ptr<Figure>> keep;
    for (const auto& f : game->GetPocket().Figures()) keep.push_back(f);
    for (const auto& f : keep) pocket->RemoveFigure(*f);
    int id = 1000;
    std::shared_ptr<Figure> figure;
    for (const tavik::HexBoardConfig& grid : config->Figures()) {
        if (figure) pocket->RemoveFigure(*figure);
        figure = Figure::Create(id++, grid);
        pocket->OnAddedFigure(*figure);
        Seconds(0.4f);
        ASSERT_EQ(pocket->FigureViews().size(), 1u);
        FigureView* view = pocket->FigureViews()[0].Get();
        EXPECT_NEAR(pocket->ContentRt()->LossyScale().x, scale, 1e-4f) << "one scale for every shape";
        const engine::Rect f = view->GetTransform()->WorldBounds();
        const engine::Rect& well = wells[0];
        const float room = well.w * 0.04f;
        SCOPED_TRACE(id);
        EXPECT_GE(f.x - well.x, room);
        EXPECT_GE(well.x + well.w - (f.x + f.w), room);
        EXPECT_GE(f.y - well.y, room);
        EXPECT_GE(well.y + well.h - (f.y + f.h), room);
    }
}

TEST_F(ViewsTest, TheTrayHasThreeEvenSlotsAndTheRowStaysAtHalfSize) {
    for (int slots : {3, 0}) {
        SCOPED_TRACE(slots);
        engine::Object::Destroy(layout.root);
        Frame();
        RoundLayoutOptions options;
        options.pocketSlots = slots;
        layout = BuildRoundLayout(canvas, options);
        auto game = StartRound(OrderAssetType::Infinity);
        Seconds(0.3f);
        PocketView* pocket = layout.pocket;
        ASSERT_EQ(pocket->FigureViews().size(), 3u);
        const float scale = pocket->ContentRt()->LossyScale().x;
        if (slots == 0) {
            EXPECT_LE(scale, PocketView::MaxScale + 1e-4f);  // the row: never above half size
            continue;
        }
        // Slot k is centred at (k + 0.5) / 3 of the tray's width, whatever the figures' sizes.
        const engine::Rect area = pocket->GetTransform()->WorldBounds();
        // World centres of the slots, at 1/6, 1/2 and 5/6 of the tray's width, kept to compare
        // with after a figure is taken.
        std::vector<Vec2> homes;
        for (int k = 0; k < 3; ++k) {
            FigureView* v = pocket->FigureViews()[static_cast<size_t>(k)].Get();
            EXPECT_EQ(pocket->Slots()[static_cast<size_t>(k)], k);
            EXPECT_NEAR(WorldOf(v).x, area.x + area.w * (static_cast<float>(k) + 0.5f) / 3.f, 0.5f);
            EXPECT_NEAR(WorldOf(v).y, area.y + area.h * 0.5f, 0.5f);
            homes.push_back(WorldOf(v));
        }
        // Taking the middle figure leaves its slot empty: the others stay where they are.
        FigureView* middle = pocket->FigureViews()[1].Get();
        PickUp(middle);
        // Slot numbers stay with their figures while the list of views shrinks to two: index 1 now
        // means the figure of slot 2, hence homes[2] below.
        EXPECT_EQ(pocket->Slots(), (std::vector<int>{0, 2}));
        EXPECT_NEAR(WorldOf(pocket->FigureViews()[0].Get()).x, homes[0].x, 0.5f);
        EXPECT_NEAR(WorldOf(pocket->FigureViews()[1].Get()).x, homes[2].x, 0.5f);
        EXPECT_NEAR(middle->GetTransform()->LocalScale().x, 1.f, 1e-3f);  // grown to board size
        EXPECT_FLOAT_EQ(pocket->ContentRt()->LossyScale().x, scale) << "no zoom when a figure is taken";
    }
}

TEST_F(ViewsTest, RefusedFigureReturnsToItsSlotAndTheLastOneToTheEnd) {
    auto game = StartRound(OrderAssetType::Infinity);
    Seconds(0.3f);
    PocketView* pocket = layout.pocket;
    ASSERT_EQ(pocket->FigureViews().size(), 3u);
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        FigureView* v = pocket->FigureViews()[static_cast<size_t>(slot)].Get();
        // Both positions are kept: the view changes its parent on the pick-up and again on the
        // return, so a right anchored position under a wrong parent would show only in the world
        // position.
        const Vec2 home = v->GetTransform()->AnchoredPosition();
        const Vec2 homeWorld = WorldOf(v);
        Vec2 finger = PickUp(v);
        EXPECT_EQ(RowIndex(pocket, v), -1);
        // The board's cell parent carries the board's scale, so a local scale of 1 under it means
        // board size.
        EXPECT_EQ(v->GetTransform()->GetParent(), layout.board->CellsParent());
        EXPECT_NEAR(v->GetTransform()->LocalScale().x, 1.f, 1e-3f);  // grown to board size
        // The others close the gap.
        EXPECT_EQ(pocket->FigureViews().size(), 2u);
        // At 40 units below the canvas top no board cell lies under the figure, so the release is
        // refused.
        finger = {engine::Canvas::Size().x * 0.5f, engine::Canvas::Size().y - 40.f};  // over the header
        Move(finger);
        Up(finger);
        // The row takes the view back at its old index at once; only its position is animated over
        // the following frames.
        EXPECT_EQ(RowIndex(pocket, v), slot);
        EXPECT_TRUE(v->IsMoving());
        Seconds(0.35f);
        EXPECT_FALSE(v->IsMoving());
        EXPECT_NEAR(v->GetTransform()->AnchoredPosition().x, home.x, 0.01f);
        EXPECT_NEAR(v->GetTransform()->AnchoredPosition().y, home.y, 0.01f);
        EXPECT_NEAR(WorldOf(v).x, homeWorld.x, 0.5f);
        EXPECT_NEAR(WorldOf(v).y, homeWorld.y, 0.5f);
        EXPECT_EQ(game->GetPocket().Figures().size(), 3u);
    }
}

TEST_F(ViewsTest, TouchingASlidingFigureStopsTheSlide) {
    auto game = StartRound(OrderAssetType::Infinity);
    FigureView* v = layout.pocket->FigureViews().back().Get();
    ASSERT_TRUE(v->IsMoving());  // the row is still being laid out (0.2 s)
    Down(FirstCellWorld(v));
    EXPECT_FALSE(v->IsMoving());
    ASSERT_NE(v->GetShift(), nullptr);
    // Pressing alone starts the lift, before any movement; a release without a drag has to stop it
    // again, or the figure would go on rising from its place in the pocket.
    EXPECT_TRUE(v->GetShift()->IsRun());
    Up(FirstCellWorld(v));
    EXPECT_FALSE(v->GetShift()->IsRun());
}

TEST_P(BoardViewsTest, DragHighlightsTheCellsUnderTheFigureAndPlacesItThere) {
    auto game = StartRound(OrderAssetType::Infinity);
    Seconds(0.3f);
    std::shared_ptr<Figure> figure = game->GetPocket().Figures()[0];
    FigureView* v = ViewOf(figure);
    const Vec2Int start = FitCell(game->GetBoard(), *figure);
    ASSERT_GE(start.x, 0);

    Vec2 finger = PickUp(v);
    finger = AimAt(v, finger, start);
    Frames(8);  // highlight clips run
    std::vector<BoardCell*> under = game->GetBoard().GetSelectedBoardCells(*figure);
    ASSERT_EQ(under.size(), figure->Cells().size());
    EXPECT_EQ(under[0]->Index(), start);
    for (const auto& bc : game->GetBoard().Cells()) {
        auto* bcv = dynamic_cast<BoardCellView*>(bc->View());
        EXPECT_EQ(bcv->IsSelected(), bc->IsSelected());
        if (bc->IsSelected()) {
            EXPECT_EQ(bcv->GetAnimator()->CurrentStateName(), "selected");
        }
    }
    // The lift keeps the figure above the finger.
    EXPECT_GT(WorldOf(v).y, finger.y);

    std::vector<CellView*> cells;
    for (const auto& c : v->CellViews()) cells.push_back(c.Get());
    Up(finger);
    EXPECT_EQ(figure->View(), nullptr);
    Seconds(0.2f);
    for (size_t i = 0; i < cells.size(); ++i) {
        BoardCell* bc = under[i];
        EXPECT_EQ(bc->GetCell() ? bc->GetCell()->View() : nullptr, static_cast<ICellView*>(cells[i]));
        if (!cells[i]->IsClearing()) {
            EXPECT_EQ(cells[i]->GetTransform()->GetParent(), layout.board->CellsParent());
            EXPECT_NEAR(WorldOf(cells[i]).x, WorldOf(dynamic_cast<BoardCellView*>(bc->View())).x, 0.01f);
            EXPECT_NEAR(WorldOf(cells[i]).y, WorldOf(dynamic_cast<BoardCellView*>(bc->View())).y, 0.01f);
        }
        EXPECT_FALSE(dynamic_cast<BoardCellView*>(bc->View())->IsSelected());
    }
    EXPECT_TRUE(AutoPlay::CheckViews(*layout.display).empty());
}

TEST_P(BoardViewsTest, HighlightTriggersOnlyOnChanges) {
    auto game = StartRound(OrderAssetType::Infinity);
    auto* bcv = dynamic_cast<BoardCellView*>(game->GetBoard().Cells()[0]->View());
    engine::Animator* a = bcv->GetAnimator();
    bcv->OnRefreshSelected(false);
    EXPECT_FALSE(a->IsTriggerSet("unselected"));
    bcv->OnRefreshSelected(true);
    EXPECT_TRUE(a->IsTriggerSet("selected"));
    bcv->OnRefreshSelected(true);
    bcv->OnRefreshSelected(false);
    EXPECT_FALSE(a->IsTriggerSet("selected"));
    EXPECT_TRUE(a->IsTriggerSet("unselected"));
}

namespace {

// Board cells the view shows lit, and those a drop would take now, as index sets.
std::set<std::pair<int, int>> LitCells(const Board& board) {
    std::set<std::pair<int, int>> out;
    for (const auto& bc : board.Cells())
        if (auto* v = dynamic_cast<BoardCellView*>(bc->View()); v && v->IsSelected())
            out.insert({bc->Index().x, bc->Index().y});
    return out;
}
// The board cell with the most board cells around it (the middle of the side-5 hexagon, a cell
// in the band of the ring), nearest the board's middle among equals.
Vec2Int InteriorCell(const Board& board) {
    Vec2 mid{};
    for (const auto& bc : board.Cells())
        mid += Vec2{static_cast<float>(bc->Index().x), static_cast<float>(bc->Index().y)};
    mid = mid * (1.f / static_cast<float>(board.Cells().size()));
    Vec2Int best{};
    int bestAround = -1;
    float bestDistance = 0.f;
    for (const auto& bc : board.Cells()) {
        const Vec2Int i = bc->Index();
        int around = 0;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) around += board.GetCell({i.x + dx, i.y + dy}) ? 1 : 0;
        const float d = (i.x - mid.x) * (i.x - mid.x) + (i.y - mid.y) * (i.y - mid.y);
        if (around > bestAround || (around == bestAround && d < bestDistance)) {
            best = i;
            bestAround = around;
            bestDistance = d;
        }
    }
    return best;
}

std::set<std::pair<int, int>> DropCells(const Board& board, const Figure& figure) {
    std::set<std::pair<int, int>> out;
    for (const BoardCell* bc : board.GetSelectedBoardCells(figure))
        out.insert({bc->Index().x, bc->Index().y});
    return out;
}

}  // namespace

// A script holds the figure still over the board (press, move, wait) and moves it again: after
// every frame, also while the lift and the growth to board size still move it, the lit cells are
// the cells a drop would take, and the ghost shows the figure's own cell picture.
TEST_P(BoardViewsTest, LitCellsAreTheDropCellsAfterEveryFrameOfAHeldDrag) {
    auto game = StartRound(OrderAssetType::Infinity);
    Seconds(0.3f);
    std::shared_ptr<Figure> figure = game->GetPocket().Figures()[0];
    FigureView* v = ViewOf(figure);
    const Vec2 grab = FirstCellWorld(v);
    const Vec2 centre = layout.board->CellWorldPosition(InteriorCell(game->GetBoard()));
    const Vec2 lift{0.f, 230.f * layout.board->CellsParent()->LossyScale().y};
    const Vec2 a = centre - lift, b = centre - lift + Vec2{150.f, -120.f},
               c = centre - lift + Vec2{-90.f, 60.f};
    const std::string text = engine::Format(
        "press {0} {1}\nmove {2} {3} 0.25\nwait 0.5\nmove {4} {5} 0.1\nwait 0.4\nmove {6} {7} 0\nwait 0.4\n",
        grab.x, grab.y, a.x, a.y, b.x, b.y, c.x, c.y);
    auto parsed = tavik::app::ParseScript(text, "held");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    tavik::app::ScriptPlayer player(parsed.commands);
    const auto mapping = engine::platform::CanvasMapping::For(engine::Canvas::Size(), 0.5f, {540, 960});
    // The marks of lit cells draw after the empty cells, which stay one draw (one cached piece of
    // the board) however many are lit.
    const engine::TextureId empty = engine::TextureRegistry::Intern("pictures/cell_empty.png");
    const engine::TextureId highlight = engine::TextureRegistry::Intern("pictures/cell_highlight.png");
    int frames = 0, lit = 0;
    while (!player.Finished() && frames < 600) {
        player.Advance(1.f / 60.f, mapping, input);
        Frame();
        ++frames;
        const auto dropCells = DropCells(game->GetBoard(), *figure);
        ASSERT_EQ(LitCells(game->GetBoard()), dropCells) << "frame " << frames;
        const auto& cmds = engine.GetDrawList().commands;
        size_t empties = 0, lastEmpty = 0, marks = 0, firstMark = cmds.size();
        for (size_t i = 0; i < cmds.size(); ++i) {
            if (cmds[i].texture == empty) ++empties, lastEmpty = i;
            if (cmds[i].texture == highlight && marks++ == 0) firstMark = i;
        }
        EXPECT_EQ(empties, 1u) << "frame " << frames;
        if (marks > 0) {
            EXPECT_GT(firstMark, lastEmpty) << "frame " << frames;
        }
        if (dropCells.size() == figure->Cells().size()) ++lit;
    }
    ASSERT_TRUE(player.Finished());
    EXPECT_GT(lit, 60);  // most of the hold was over the board
    ASSERT_EQ(v->GetTransform()->GetParent(), layout.board->CellsParent());  // still held
    const std::string sprite = layout.display->Config()->GetCellSprite(figure->Id());
    for (const auto& bc : game->GetBoard().Cells()) {
        auto* bcv = dynamic_cast<BoardCellView*>(bc->View());
        if (!bcv->IsSelected()) continue;
        EXPECT_EQ(bcv->GetGhost()->GetSprite().Path(), sprite);
        EXPECT_NEAR(bcv->GetGhost()->GetColor().a, BoardCellView::GhostAlpha, 1e-4f);
    }
}

// Every draw of the figure's cell picture comes after the board plate: dragged over the board and
// flying back to the pocket after a refused drop.
TEST_P(BoardViewsTest, DraggedAndReturningFiguresDrawOverTheBoard) {
    auto game = StartRound(OrderAssetType::Infinity);
    Seconds(0.3f);
    std::shared_ptr<Figure> figure = game->GetPocket().Figures()[0];
    FigureView* v = ViewOf(figure);
    const engine::TextureId plate = engine::TextureRegistry::Intern("pictures/board_plate.png");
    const engine::TextureId cell =
        engine::TextureRegistry::Intern(layout.display->Config()->GetCellSprite(figure->Id()));
    auto drawnOverPlate = [&] {
        const auto& cmds = engine.GetDrawList().commands;
        size_t plateAt = cmds.size(), firstCell = cmds.size();
        for (size_t i = 0; i < cmds.size(); ++i) {
            if (cmds[i].texture == plate && plateAt == cmds.size()) plateAt = i;
            if (cmds[i].texture == cell && firstCell == cmds.size()) firstCell = i;
        }
        EXPECT_LT(plateAt, cmds.size());
        EXPECT_LT(firstCell, cmds.size());
        return firstCell > plateAt;
    };
    Vec2 finger = PickUp(v);
    EXPECT_TRUE(drawnOverPlate()) << "dragged";
    // Released over the lower board edge: refused, it flies back across the plate.
    finger = {engine::Canvas::Size().x * 0.5f, engine::Canvas::Size().y - 40.f};
    Move(finger);
    Up(finger);
    ASSERT_TRUE(v->IsMoving());
    for (int i = 0; i < 15 && v->IsMoving(); ++i) {
        Frame();
        EXPECT_TRUE(drawnOverPlate()) << "returning, frame " << i;
    }
}

// A figure let go over the board flies from the pocket into its cells with the board; the pocket's
// tray and wells must be drawn before it, or they dim the cells still crossing the pocket row.
TEST_F(ViewsTest, AFigureFlyingOntoTheBoardDrawsOverThePocketTray) {
    auto game = StartRound(OrderAssetType::Infinity);
    Seconds(0.3f);
    std::shared_ptr<Figure> figure = game->GetPocket().Figures()[0];
    FigureView* v = ViewOf(figure);
    const Vec2Int start = FitCell(game->GetBoard(), *figure);
    ASSERT_GE(start.x, 0);
    const engine::TextureId tray = engine::TextureRegistry::Intern("pictures/panel_inset.png");
    const engine::TextureId plate = engine::TextureRegistry::Intern("pictures/board_plate.png");
    auto trayDrawnFirst = [&] {
        const auto& cmds = engine.GetDrawList().commands;
        // The last tray draw is held against the first plate draw, so every draw with the tray's
        // picture must come before any part of the board plate.
        size_t lastTray = cmds.size(), plateAt = cmds.size();
        for (size_t i = 0; i < cmds.size(); ++i) {
            if (cmds[i].texture == tray) lastTray = i;
            if (cmds[i].texture == plate && plateAt == cmds.size()) plateAt = i;
        }
        EXPECT_LT(lastTray, cmds.size()) << "the tray is drawn";
        EXPECT_LT(plateAt, cmds.size()) << "the plate is drawn";
        return lastTray < plateAt;
    };
    Vec2 finger = PickUp(v);
    finger = AimAt(v, finger, start);
    Up(finger);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_TRUE(trayDrawnFirst()) << "flying in, frame " << i;
    }
}
