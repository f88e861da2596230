// The round played with keys and a gamepad (FigureKeyControl): a key drop is a drag's drop, the
// cursor walks the hex grid, the pocket's figures are picked by slot and in turn, and the back
// key puts a figure back without pausing the round.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/KeyAutoPlay.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "mirrun/rules/HexBoardExtensions.h"
#include "mirrun/rules/HexGrids.h"
#include "mirrun/views/BoardCellView.h"
#include "mirrun/views/FigureKeyControl.h"
#include "mirrun/views/ViewsFixture.h"
#include "support/TestDataFolder.h"

using namespace tavik;
using namespace tavik::mirrun;
using engine::Vec2;
using engine::Vec2Int;

namespace {

FigureView* ViewOf(const std::shared_ptr<Figure>& f) { return dynamic_cast<FigureView*>(f->View()); }

// The free board cell nearest the board's middle where the figure fits with its first cell.
Vec2Int MiddleFit(const Board& board, const Figure& figure) {
    Vec2Int best{-1, -1};
    int bestD = 1 << 30;
    for (const auto& bc : board.Cells()) {
        const Vec2Int i = bc->Index();
        const int d = (i.x - 4) * (i.x - 4) + (i.y - 4) * (i.y - 4);
        if (board.IsCanAddFigureForCell(i, figure) && d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

// What a drop left: every board cell that holds a figure cell, with the figure cell's target.
struct BoardState {
    std::vector<std::pair<Vec2Int, int>> cells;  // index, target id (-1 without)
    bool operator==(const BoardState&) const = default;
};

BoardState StateOf(const Board& board) {
    BoardState s;
    for (const auto& bc : board.Cells())
        if (Cell* c = bc->GetCell())
            s.cells.push_back({bc->Index(), c->GetTarget() ? c->GetTarget()->Id() : -1});
    return s;
}

std::vector<Vec2Int> LitCells(const Board& board) {
    std::vector<Vec2Int> out;
    for (const auto& bc : board.Cells())
        if (bc->IsSelected()) out.push_back(bc->Index());
    return out;
}

// Remembers whether the back key still read as pressed when it updated (after the key control).
class BackWatcher final : public engine::Component {
public:
    int seen = 0;

protected:
    void Update() override { seen += engine::Input::BackPressed() ? 1 : 0; }
};

class KeyPlayTest : public viewstest::ViewsTest {
protected:
    KeyPlayTest() {
        engine::Preferences::SetInt(FigureKeyControl::KeysHintKey, 1);  // no hint over the board
    }

    // A fresh screen and round; the same seed gives the same pocket.
    std::shared_ptr<MirrunGame> FreshRound(uint64_t seed, std::shared_ptr<MirrunGameConfig> config = {}) {
        engine::Object::Destroy(layout.root);
        Frame();
        layout = BuildRoundLayout(canvas);
        engine::Random::Shared().Seed(seed);
        auto game = StartRound(OrderAssetType::Infinity, std::nullopt, std::move(config));
        Seconds(0.4f);
        return game;
    }
    // A press in one frame, the release in the next (the fixture's frames keep their keys).
    void Key(const std::string& name) {
        input.keys = {{name, true}};
        Frame();
        input.keys = {{name, false}};
        Frame();
        input.keys.clear();
        Frames(2);
    }
    void Keys(const std::vector<std::string>& names) {
        for (const std::string& k : names) Key(k);
    }
    // Walks the cursor so that the held figure's first cell goes to `first`.
    void AimByKeys(Vec2Int first) {
        FigureKeyControl* keys = layout.keys;
        ASSERT_NE(keys->Held(), nullptr);
        const Vec2Int to = FigureKeyControl::CursorForFirstCell(*keys->Held(), first);
        Keys(KeyAutoPlay::CursorPath(*keys, keys->Cursor(), to, false));
        Seconds(0.2f);
        ASSERT_EQ(keys->Cursor(), to);
    }

    // The data folder first: making it drops the injected services, the recorder's among them.
    std::string data = testsupport::UseFreshDataFolder("mirrun-keyplay-");
    viewstest::RoundSoundRecorder sounds;
};

TEST_F(KeyPlayTest, AKeyDropAndADragOfTheSameFigureAtTheSameCellLightPlaceAndSoundAlike) {
    struct Case {
        const char* name;
        int slot;
        bool fits;  // onto the free cell nearest the middle, or (after the first slot's figure was
                    // dropped there) onto that same cell, taken now
    };
    const Case cases[] = {{"first slot", 0, true},
                          {"second slot", 1, true},
                          {"third slot", 2, true},
                          {"onto a taken cell", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Result {
            std::vector<Vec2Int> lit;
            BoardState board;
            std::vector<std::string> played;
            size_t pocket = 0;
        } drag, keys;
        Vec2Int first{};
        for (bool byKeys : {false, true}) {
            auto game = FreshRound(77);
            std::shared_ptr<Figure> figure;
            for (size_t i = 0; i < layout.pocket->FigureViews().size(); ++i)
                if (layout.pocket->Slots()[i] == c.slot)
                    figure = layout.pocket->FigureViews()[i]->GetFigure()->shared_from_this();
            ASSERT_TRUE(figure);
            Board& board = game->GetBoard();
            if (!c.fits) {
                // The first slot's figure dropped (by a finger, in both runs) where this one goes.
                std::shared_ptr<Figure> other;
                for (size_t i = 0; i < layout.pocket->FigureViews().size(); ++i)
                    if (layout.pocket->Slots()[i] == 0)
                        other = layout.pocket->FigureViews()[i]->GetFigure()->shared_from_this();
                ASSERT_TRUE(other);
                first = MiddleFit(board, *figure);
                FigureView* v = ViewOf(other);
                Up(AimAt(v, PickUp(v), MiddleFit(board, *other)));
                Seconds(0.6f);
                ASSERT_FALSE(board.IsCanAddFigureForCell(first, *figure));
            } else if (!byKeys) {
                first = MiddleFit(board, *figure);
            }
            sounds.played.clear();
            Result& r = byKeys ? keys : drag;
            FigureView* view = ViewOf(figure);
            if (byKeys) {
                Key(std::to_string(c.slot + 1));
                Seconds(0.4f);
                AimByKeys(first);
                r.lit = LitCells(board);
                Key("Return");
            } else {
                Vec2 finger = PickUp(view);
                finger = AimAt(view, finger, first);
                Seconds(0.2f);
                r.lit = LitCells(board);
                Up(finger);
            }
            Seconds(0.6f);
            r.board = StateOf(board);
            r.played = sounds.played;
            r.pocket = game->GetPocket().Figures().size();
        }
        EXPECT_EQ(keys.lit, drag.lit);
        EXPECT_EQ(keys.board, drag.board);
        EXPECT_EQ(keys.played, drag.played);
        EXPECT_EQ(keys.pocket, drag.pocket);
        EXPECT_FALSE(drag.lit.empty());
        EXPECT_EQ(drag.pocket, 2u);  // one placed (this one, or the first slot's before it)
        if (!c.fits) {
            EXPECT_EQ(drag.played, (std::vector<std::string>{"figure_pick", "error"}));
        }
    }
}

TEST_F(KeyPlayTest, BackPutsTheFigureBackQuietlyAndIsNotAlsoTheMenusBackKey) {
    auto game = FreshRound(5);
    auto* watcher = layout.root->AddComponent<BackWatcher>();
    Key("2");
    ASSERT_NE(layout.keys->Held(), nullptr);
    EXPECT_EQ(game->GetPocket().Figures().size(), 3u);
    EXPECT_EQ(layout.pocket->FigureViews().size(), 2u);  // the held one is over the board
    sounds.played.clear();
    Key("Escape");
    Seconds(0.5f);
    EXPECT_EQ(layout.keys->Held(), nullptr);
    EXPECT_EQ(layout.pocket->FigureViews().size(), 3u);
    EXPECT_TRUE(StateOf(game->GetBoard()).cells.empty());
    EXPECT_EQ(sounds.played, std::vector<std::string>{}) << "a put-back is not a refused drop";
    EXPECT_EQ(watcher->seen, 0);
    // With nothing held, the back key is the menus' again (the pause button's).
    Key("Pad B");
    EXPECT_EQ(watcher->seen, 1);
}

TEST_F(KeyPlayTest, SlotsNextAndSubmitPickInSlotOrderAndFingersLeaveAHeldFigureAlone) {
    auto game = FreshRound(11);
    FigureKeyControl* keys = layout.keys;
    auto slotOf = [&](const FigureView* v) {
        // The slot a held figure came from is the one the pocket keeps free.
        for (int s = 0; s < 3; ++s) {
            bool taken = false;
            for (int t : layout.pocket->Slots()) taken = taken || t == s;
            if (!taken) return s;
        }
        return v ? -1 : -2;
    };
    Key("Return");  // nothing held: the first figure
    EXPECT_EQ(slotOf(keys->Held()), 0);
    Key("Tab");
    EXPECT_EQ(slotOf(keys->Held()), 1);
    Key("Pad RB");
    EXPECT_EQ(slotOf(keys->Held()), 2);
    Key("Tab");  // wraps around
    EXPECT_EQ(slotOf(keys->Held()), 0);
    input.keys = {{"Left Shift", true}};
    Frame();
    Key("Tab");
    EXPECT_EQ(slotOf(keys->Held()), 2);
    input.keys = {{"Left Shift", false}};
    Frame();
    input.keys.clear();
    Key("Pad LB");
    EXPECT_EQ(slotOf(keys->Held()), 1);
    Key("1");
    EXPECT_EQ(slotOf(keys->Held()), 0);

    // A finger on the held figure changes nothing: it stays the keys'.
    FigureView* held = keys->Held();
    ASSERT_NE(held, nullptr);
    const Vec2 at = held->GetTransform()->WorldPosition();
    Down(at);
    Move(at + Vec2{0.f, 300.f});
    Up(at + Vec2{0.f, 300.f});
    EXPECT_EQ(keys->Held(), held);
    EXPECT_TRUE(held->IsKeyTouched());
}

TEST_F(KeyPlayTest, TheCursorWalksTheHexGridOverHolesAndStopsAtTheEdge) {
    // The side-5 board (columns 0..8) without the cell (4, 5).
    auto config = viewstest::MakeConfig();
    std::vector<Vec2Int> fill;
    for (Vec2Int i : HexGrids::MakeHexagonBoard(5).GetIndexesForName(BoardConfig::FillName))
        if (!(i == Vec2Int{4, 5})) fill.push_back(i);
    config->_board = HexGrids::MakeGrid(fill, {});
    auto game = FreshRound(3, config);
    const FigureKeyControl& keys = *layout.keys;
    using A = KeyAction;
    struct Case {
        Vec2Int from;
        KeyAction step;
        std::optional<Vec2Int> to;
    } cases[] = {
        {{4, 3}, A::Up, Vec2Int{4, 4}},      {{4, 4}, A::Up, Vec2Int{4, 6}},  // over the hole
        {{4, 8}, A::Up, std::nullopt},                                        // the top of the middle column
        {{4, 3}, A::Down, Vec2Int{4, 2}},    {{4, 3}, A::Left, Vec2Int{3, 3}},
        {{3, 3}, A::Left, Vec2Int{2, 3}},  // along the row, whatever the column's parity
        {{4, 3}, A::UpLeft, Vec2Int{3, 3}},  {{4, 3}, A::DownLeft, Vec2Int{3, 2}},
        {{3, 3}, A::UpRight, Vec2Int{4, 4}}, {{3, 3}, A::DownRight, Vec2Int{4, 3}},
        {{0, 2}, A::Left, std::nullopt},     {{4, 3}, A::Submit, std::nullopt},  // not a direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ActionName(c.step)) + " from " + HexBoardExtensions::ToString(c.from));
        EXPECT_EQ(keys.Step(c.from, c.step), c.to);
    }
}

}  // namespace
