// Drops of a dragged figure: quick flicks released while the figure still grows to board size,
// and window resizes while the placed cells fly into their board cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/autoplay/AutoPlay.h"
#include "engine/ui/Canvas.h"
#include "mirrun/rules/HexBoardExtensions.h"
#include "mirrun/rules/HexGrids.h"
#include "mirrun/views/BoardCellView.h"
#include "mirrun/views/ShiftPositionRt.h"
#include "mirrun/views/ViewsFixture.h"

using namespace tavik;
using namespace tavik::mirrun;
using engine::Vec2;
using engine::Vec2Int;
using viewstest::ViewsTest;

namespace {

FigureView* ViewOf(const std::shared_ptr<Figure>& f) { return dynamic_cast<FigureView*>(f->View()); }

// The free cell nearest to the board's middle where the figure fits with its first cell.
Vec2Int MiddleFitCell(const Board& board, const Figure& figure) {
    Vec2 mid{};
    for (const auto& bc : board.Cells())
        mid += Vec2{static_cast<float>(bc->Index().x), static_cast<float>(bc->Index().y)};
    mid = mid * (1.f / static_cast<float>(board.Cells().size()));
    Vec2Int best{-1, -1};
    float bestD = 1e30f;
    for (const auto& bc : board.Cells()) {
        if (!board.IsCanAddFigureForCell(bc->Index(), figure)) continue;
        const float dx = static_cast<float>(bc->Index().x) - mid.x;
        const float dy = static_cast<float>(bc->Index().y) - mid.y;
        if (dx * dx + dy * dy < bestD) {
            bestD = dx * dx + dy * dy;
            best = bc->Index();
        }
    }
    return best;
}

// The board cells a figure with its first cell on `start` takes, in figure cell order.
std::vector<Vec2Int> ShapeAt(const Figure& figure, Vec2Int start) {
    std::vector<Vec2Int> out;
    for (Vec2Int d : figure.CellOffsetsAt(start.x)) out.push_back(start + d);
    return out;
}

// The board cells that receive figure cells, in the order they do (pre-filled cells and lines a
// drop clears do not hide where it went).
struct Connections {
    std::vector<Vec2Int> cells;
    std::vector<engine::Connection> watching;
    explicit Connections(Board& board) {
        for (const auto& bc : board.Cells())
            watching.push_back(bc->OnConnectCell.Connect(
                [this, index = bc->Index()](tavik::mirrun::Cell&) { cells.push_back(index); }));
    }
};

}  // namespace

// On every board outline, with pre-filled cells.
class DropMappingTest : public ViewsTest, public ::testing::WithParamInterface<std::string> {
protected:
    DropMappingTest() { boardGrid = viewstest::OutlineWithPrefilled(GetParam()); }

    void Rebuild() {
        engine::Object::Destroy(layout.root);
        Frame();
        layout = BuildRoundLayout(canvas);
        Frame();
    }

    // Moves the finger so that, after this frame's lift step, the figure's first cell in its
    // full-size layout lies on the centre of board cell `index` moved by `off` (board units),
    // whatever scale it is drawn at.
    void AimFullSizeAt(FigureView* v, Vec2& finger, Vec2Int index, Vec2 off = {}) {
        const float boardScale = layout.board->CellsParent()->LossyScale().x;
        ShiftPositionRt* shift = v->GetShift();
        Vec2 lift{};
        if (shift) {
            const Vec2 rest = shift->AddedPosition - shift->CurrentAddedPosition();
            const float len = std::sqrt(rest.x * rest.x + rest.y * rest.y);
            const float step = shift->Speed / 60.f;
            lift = len <= step ? shift->AddedPosition : shift->CurrentAddedPosition() + rest * (step / len);
        }
        const Vec2 firstCellOffset = v->CellViews().front()->GetTransform()->LocalPosition();
        const Vec2 pivot = layout.board->CellWorldPosition(index) + (off - firstCellOffset) * boardScale;
        finger = pivot - lift * boardScale;
        Move(finger);
    }
};

// A flick released at any moment of the grow after the pick-up lands in the figure's own shape,
// there where the full-size figure lies, for every shape of the shipped set; the drawn cells then
// sit on the board cells the model filled.
TEST_P(DropMappingTest, QuickDropsKeepTheShapeAtEveryMomentOfTheGrow) {
    const std::vector<HexBoardConfig> shapes = HexGrids::StandardFigureShapes();
    const std::vector<std::string> names = HexGrids::StandardFigureNames();
    // Frames of movement between the press and the release: 1 frame is the first frame after
    // the pick-up; 3 to 7 frames are the 0.05-0.12 s flicks; 24 frames is after the grow.
    // Where the finger holds the figure: its cells off their board cells' centres by up to a
    // third of a cell (board cells are 160 x 139 units, columns 120 apart).
    const Vec2 offs[] = {{0.f, 0.f},   {40.f, 0.f},  {-40.f, 0.f},  {0.f, 45.f},
                         {0.f, -45.f}, {35.f, 40.f}, {-35.f, -40.f}};
    int wrong = 0;
    // Each round outlives the views of the next Rebuild (they read it until they are destroyed).
    std::shared_ptr<tavik::mirrun::MirrunGame> game;
    for (int moveFrames : {1, 2, 3, 5, 7, 24}) {
        for (size_t s = 0; s < shapes.size(); ++s)
            for (Vec2 off : offs) {
                SCOPED_TRACE(names[s] + " released after " + std::to_string(moveFrames) + " frames, off " +
                             std::to_string(off.x) + "," + std::to_string(off.y));
                Rebuild();
                auto config = viewstest::MakeConfig(boardGrid);
                config->_figures = {shapes[s]};
                game = StartRound(OrderAssetType::Infinity, std::nullopt, config);
                Seconds(0.3f);
                std::shared_ptr<Figure> figure = game->GetPocket().Figures()[0];
                FigureView* v = ViewOf(figure);
                ASSERT_NE(v, nullptr);
                const Vec2Int target = MiddleFitCell(game->GetBoard(), *figure);
                ASSERT_GE(target.x, 0);

                Vec2 finger = FirstCellWorld(v);
                Down(finger);
                for (int i = 0; i < moveFrames; ++i) AimFullSizeAt(v, finger, target, off);
                if (moveFrames < 18) {
                    EXPECT_TRUE(v->IsScaling());  // still growing at the release
                }
                Connections connected(game->GetBoard());
                Up(finger);

                const bool right = connected.cells == ShapeAt(*figure, target);
                wrong += right ? 0 : 1;
                EXPECT_TRUE(right);
                Seconds(0.3f);
                const std::vector<std::string> problems = AutoPlay::CheckViews(*layout.display);
                EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
            }
    }
    EXPECT_EQ(wrong, 0) << "drops not in their own shape where the full-size figure lay";
}

// A resize (a phone's rotation) at any frame of a drop's animations, from the pick-up through
// the cells' flight into the board, leaves every placed cell drawn on its board cell.
TEST_P(DropMappingTest, ResizeDuringTheDropAnimationsEndsWithEveryCellInPlace) {
    const engine::Vec2Int portrait{540, 960};
    const engine::Vec2Int landscape{960, 540};
    // Negative: frames before the release (during the grow); 0 and up: frames after it.
    std::shared_ptr<tavik::mirrun::MirrunGame> game;  // outlives the views of the next Rebuild
    for (int at = -6; at <= 12; ++at) {
        SCOPED_TRACE("resize at frame " + std::to_string(at));
        input.screenSize = portrait;
        Rebuild();
        game = StartRound(OrderAssetType::Infinity);
        Seconds(0.3f);
        std::shared_ptr<Figure> figure = game->GetPocket().Figures()[0];
        FigureView* v = ViewOf(figure);
        const Vec2Int target = MiddleFitCell(game->GetBoard(), *figure);
        ASSERT_GE(target.x, 0);
        Vec2 finger = FirstCellWorld(v);
        Down(finger);
        for (int i = -8; i < 0; ++i) {
            if (i == at) {
                input.screenSize = landscape;
                Frame();
            }
            AimFullSizeAt(v, finger, target);
        }
        Connections connected(game->GetBoard());
        Up(finger);
        ASSERT_EQ(connected.cells, ShapeAt(*figure, target));
        for (int i = 0; i <= 12; ++i) {
            if (i == at) input.screenSize = input.screenSize == portrait ? landscape : portrait;
            Frame();
        }
        Seconds(0.3f);
        const std::vector<std::string> problems = AutoPlay::CheckViews(*layout.display);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
        // And back again: still in place.
        input.screenSize = input.screenSize == portrait ? landscape : portrait;
        Frames(2);
        EXPECT_TRUE(AutoPlay::CheckViews(*layout.display).empty());
    }
    input.screenSize = portrait;
}

// A flick whose last movement and release arrive in the same frame (common with a real mouse or
// touch screen) drops the figure where it is drawn, lifted above the finger, not at the finger.
TEST_P(DropMappingTest, MoveAndReleaseInOneFrameDropWhereTheFigureIsDrawn) {
    std::shared_ptr<tavik::mirrun::MirrunGame> game;  // outlives the views of the next Rebuild
    for (int moveFrames : {2, 4, 20}) {
        SCOPED_TRACE(moveFrames);
        Rebuild();
        game = StartRound(OrderAssetType::Infinity);
        Seconds(0.3f);
        std::shared_ptr<Figure> figure = game->GetPocket().Figures()[0];
        FigureView* v = ViewOf(figure);
        const Vec2Int target = MiddleFitCell(game->GetBoard(), *figure);
        ASSERT_GE(target.x, 0);
        Vec2 finger = FirstCellWorld(v);
        Down(finger);
        for (int i = 0; i < moveFrames; ++i) AimFullSizeAt(v, finger, target);
        // The finger moves on by a tenth of a cell and lifts off in the same frame.
        finger.x += 10.f;
        Pointer(engine::PointerInput::Phase::Move, finger);
        Pointer(engine::PointerInput::Phase::Up, finger);
        Connections connected(game->GetBoard());
        Frame();
        EXPECT_EQ(connected.cells, ShapeAt(*figure, target));
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, DropMappingTest, ::testing::ValuesIn(viewstest::OutlineNames()));
