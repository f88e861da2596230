// The looks the player chose (PlayerLooks), as the round's views show them: the colour-blind
// cell pictures on figures and ghosts, the high-contrast board's empty cells and darker plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/persistence/PlayerLooks.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "mirrun/rules/HexGrids.h"
#include "mirrun/views/BoardCellView.h"
#include "mirrun/views/CellView.h"
#include "mirrun/views/ViewsFixture.h"
#include "support/TestDataFolder.h"

using namespace tavik;
using namespace tavik::mirrun;

namespace {

// Checks the player's look options by building real rounds and reading pictures, tints and
// positions back from the view tree. The tests that need a round set an option first and then
// build the layout afresh, so each look is examined on its own views. Chosen options outlive a
// round, which is why the fixture gives each test a fresh data folder and resets the preferences
// afterwards. The device's reduced-motion flag is separate state, and the test that raises it
// lowers it again itself.
class LooksTest : public viewstest::ViewsTest {
protected:
    LooksTest() : data(testsupport::UseFreshDataFolder("mirrun-looks-")) {}
    ~LooksTest() override { engine::Preferences::Reset(); }

    // Replaces the whole layout, so view pointers and references taken from an earlier round are
    // stale after this call. The 0.4 s wait outlasts the 0.2 s in which the pocket row is laid
    // out.
    std::shared_ptr<MirrunGame> Round() {
        engine::Object::Destroy(layout.root);
        Frame();
        layout = BuildRoundLayout(canvas);
        auto config = viewstest::MakeConfig();
        // Both names contain "cell_cb_", the mark whose absence proves that the plain look is in
        // use.
        config->_colorBlindCellSprites = {"pictures/cell_cb_vermilion.png", "pictures/cell_cb_mint.png"};
        config->_boardPlates.clear();
        auto game = StartRound(OrderAssetType::Infinity, std::nullopt, config);
        Seconds(0.4f);
        return game;
    }
    // An object without an Image yields an empty path, so the comparison fails instead of
    // crashing; the object itself must not be null.
    static std::string SpriteOf(const engine::GameObject* go) {
        auto* image = go->GetComponent<engine::Image>();
        return image ? image->GetSprite().Path() : "";
    }
    // Cells that are gone or have no image are skipped, so the result can be empty and a loop over
    // it would then check nothing.
    std::vector<std::string> FigureCellPictures() const {
        std::vector<std::string> out;
        for (const auto& ref : layout.pocket->FigureViews())
            for (const auto& cell : ref->CellViews())
                if (cell && cell->GetImage()) out.push_back(cell->GetImage()->GetSprite().Path());
        return out;
    }

    std::string data;
};

TEST_F(LooksTest, TheColourBlindLookDrawsFiguresWithItsOwnPictures) {
    auto plain = Round();
    for (const std::string& p : FigureCellPictures()) EXPECT_EQ(p.find("cell_cb_"), std::string::npos) << p;

    PlayerLooks::Set(PlayerLooks::Option::ColorBlind, true);
    auto blind = Round();
    const std::vector<std::string> pictures = FigureCellPictures();
    ASSERT_FALSE(pictures.empty());
    for (const std::string& p : pictures) {
        if (p.find("cell_target") != std::string::npos) continue;  // a target's cell keeps its picture
        EXPECT_TRUE(p == "pictures/cell_cb_vermilion.png" || p == "pictures/cell_cb_mint.png") << p;
    }
}

TEST_F(LooksTest, TheHighContrastBoardHasRimmedEmptyCellsOnADarkerPlate) {
    auto plain = Round();
    // This reference belongs to the first round's board; after the second Round() the cells must
    // be fetched from the layout again.
    const auto& cells = layout.board->BoardCellViews();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(SpriteOf(cells.front()->GetGameObject()), "pictures/cell_empty.png");

    PlayerLooks::Set(PlayerLooks::Option::HighContrast, true);
    auto contrast = Round();
    for (const auto& c : layout.board->BoardCellViews())
        EXPECT_EQ(SpriteOf(c->GetGameObject()), "pictures/cell_empty_contrast.png");
    // The plate, the first picture under the cells, is tinted darker.
    bool tinted = false;
    // One image under the board with exactly this tint is enough.
    for (engine::Image* image : layout.board->GetGameObject()->GetComponentsInChildren<engine::Image>())
        tinted = tinted || image->GetColor() == BoardView::HighContrastPlateTint;
    EXPECT_TRUE(tinted);
}

// The side-5 board with column 4 filled except its bottom cell, single-cell figures only: a
// figure dropped on (4, 0) clears that column.
std::shared_ptr<MirrunGameConfig> ColumnConfig() {
    auto config = viewstest::MakeConfig();
    std::vector<engine::Vec2Int> fill, test;
    // For example, (4, 1) goes to test and (4, 0) to fill, which leaves the one gap that completes
    // the column.
    for (engine::Vec2Int i : HexGrids::MakeHexagonBoard(5).GetIndexesForName(BoardConfig::FillName))
        (i.x == 4 && i.y >= 1 ? test : fill).push_back(i);
    config->_board = HexGrids::MakeGrid(fill, test);
    config->_figures = {HexGrids::MakeGrid(std::vector<engine::Vec2Int>{{0, 0}})};
    return config;
}

TEST_F(LooksTest, ReducedMotionClearsLinesWithoutBurstsOrFlights) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "reduced motion" : "usual motion");
        PlayerLooks::Set(PlayerLooks::Option::ReducedMotion, calm);
        engine::Object::Destroy(layout.root);
        Frame();
        layout = BuildRoundLayout(canvas);
        auto game = StartRound(OrderAssetType::Infinity, std::nullopt, ColumnConfig());
        Seconds(0.4f);
        // The column's cells, where they lie before the clear.
        std::vector<std::pair<engine::Ref<CellView>, engine::Vec2>> column;
        // Weak handles are kept because the clear destroys these cells: Get() then gives null,
        // where a raw pointer would dangle. The list is taken before the drop, so the dropped
        // figure's own cell is not in it.
        for (CellView* cell : layout.board->GetGameObject()->GetComponentsInChildren<CellView>())
            column.push_back({engine::Ref<CellView>(cell), cell->GetTransform()->WorldPosition()});
        ASSERT_FALSE(column.empty());
        FigureView* v = layout.pocket->FigureViews()[0].Get();
        // Reads from the inside out: pick the figure up, drag it until it aims at (4, 0), then
        // release at the finger position that AimAt returns.
        Up(AimAt(v, PickUp(v), {4, 0}));
        Frames(3);
        int particles = 0;
        for (engine::Image* image : layout.board->GetGameObject()->GetComponentsInChildren<engine::Image>())
            particles += image->GetGameObject()->GetName() == "Particle" ? 1 : 0;
        Seconds(0.3f);
        // Holds the largest distance over the surviving cells. A shift of 60 across and 80 up
        // counts as 100, just short of what the usual clear must exceed. Destroyed cells add
        // nothing, so the check on left keeps the calm case from passing with no cells measured.
        float moved = 0.f;
        int left = 0;
        for (const auto& [ref, at] : column)
            if (CellView* cell = ref.Get()) {
                ++left;
                const engine::Vec2 d = cell->GetTransform()->WorldPosition() - at;
                moved = std::max(moved, std::sqrt(d.x * d.x + d.y * d.y));
            }
        if (calm) {
            EXPECT_EQ(particles, 0) << "no sparks";
            EXPECT_LT(moved, 1.f) << "the cells fade where they are";
        } else {
            EXPECT_GT(particles, 0);
            EXPECT_GT(moved, 100.f) << "the cells fly off";
        }
        EXPECT_GT(left, 0) << "still there a moment after the clear";
        // With the 0.3 s already waited, the calm clear must be over in about 0.8 s and the usual
        // one in about 2.8 s.
        Seconds(calm ? 0.5f : 2.5f);
        for (const auto& [ref, at] : column) EXPECT_EQ(ref.Get(), nullptr) << "gone once the clear is over";
    }
}

TEST_F(LooksTest, ReducedMotionFollowsTheDeviceUntilThePlayerChooses) {
    EXPECT_FALSE(PlayerLooks::ReducedMotion());
    engine::Application::SetPrefersReducedMotion(true);  // a browser that asks for less motion
    EXPECT_TRUE(PlayerLooks::ReducedMotion());
    std::vector<PlayerLooks::Option> changes;
    engine::Connection c =
        PlayerLooks::Changed().Connect([&](PlayerLooks::Option o) { changes.push_back(o); });
    // This counts as a change because the value in force was true, taken from the device; the
    // repeat below finds it already false.
    PlayerLooks::Set(PlayerLooks::Option::ReducedMotion, false);
    EXPECT_FALSE(PlayerLooks::ReducedMotion()) << "the player's choice wins";
    PlayerLooks::Set(PlayerLooks::Option::ReducedMotion, false);  // no change, no event
    EXPECT_EQ(changes, std::vector<PlayerLooks::Option>{PlayerLooks::Option::ReducedMotion});
    // Failed EXPECT checks do not end a test, so this line is still reached and later tests start
    // with the flag off.
    engine::Application::SetPrefersReducedMotion(false);
}

}  // namespace
