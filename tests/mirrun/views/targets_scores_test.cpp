/*
 * Drives rounds through a headless UI fixture and checks that the views follow the game model:
 * target marks, task counters, score pop-ups, clear effects, the state dump and the autoplay bot.
 * Two routes lead in: some tests drag figures with pointer events, so input, model and views all
 * take part, while others set model fields or call model methods directly and watch the view
 * react. Animations move on only while simulated time passes, so the waits between checks are part
 * of what is tested. The round, its layout and the canvas are shared through the fixture, and a
 * round must be started before its views are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "app/autoplay/AutoPlay.h"
#include "app/dump/RoundDump.h"
#include "core/localization/LocalizationData.h"
#include "core/localization/LocalizationService.h"
#include "engine/base/Random.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mirrun/views/ClearBurst.h"
#include "mirrun/views/ScoresView.h"
#include "mirrun/views/TargetView.h"
#include "mirrun/views/TasksView.h"
#include "mirrun/views/ViewsFixture.h"

using namespace tavik;
using namespace tavik::mirrun;
using engine::Vec2;
using engine::Vec2Int;
using viewstest::ViewsTest;

namespace {

// The side-5 board with column 4 filled except its bottom cell, and single-cell figures only:
// dropping a figure on (4, 0) clears that column.
std::shared_ptr<MirrunGameConfig> ColumnConfig() {
    auto config = viewstest::MakeConfig();
    std::vector<Vec2Int> fill, test;
    // Splits the hexagon's cells into two lists: {4, 1} to {4, 8} start occupied, while {4, 0} and
    // the other columns start empty. Column 4 has nine cells, so eight are filled and one drop
    // completes it.
    for (Vec2Int i : HexGrids::MakeHexagonBoard(5).GetIndexesForName(BoardConfig::FillName))
        (i.x == 4 && i.y >= 1 ? test : fill).push_back(i);
    config->_board = HexGrids::MakeGrid(fill, test);
    // With a single one-cell shape to draw from, Cells()[0] is the whole figure, which the tests
    // below rely on when they look for marks and aim drops.
    config->_figures = {HexGrids::MakeGrid(std::vector<Vec2Int>{{0, 0}})};
    return config;
}

// Looks at the first cell alone, which is enough for one-cell figures, and returns null when no
// pocket figure carries a target. The shared pointer keeps the figure usable after it has left the
// pocket.
std::shared_ptr<Figure> FigureWithTarget(MirrunGame& game) {
    for (const auto& f : game.GetPocket().Figures())
        if (f->Cells()[0]->GetTarget()) return f;
    return nullptr;
}

}  // namespace

TEST_F(ViewsTest, TargetMarkTravelsWithItsCellAndFliesToItsTask) {
    // Which figures carry targets depends on random draws, so the seed is set before the round is
    // created to make the run repeatable.
    engine::Random::Shared().Seed(7);
    LevelModel level;
    level._t = {{0, 5}};
    auto config = ColumnConfig();
    for (auto& t : config->_targets) t.Id = 0;  // every target kind maps to the one task
    auto game = StartRound(OrderAssetType::Levels, level, config);
    Seconds(0.3f);
    ASSERT_NE(game->GetBoard().GetCell({4, 8})->GetCell(), nullptr);

    // Drop plain figures elsewhere until a figure with a target shows up.
    std::shared_ptr<Figure> marked;
    // These cells lie in columns 0 and 1, away from column 4, so filler drops cannot complete the
    // prepared column too early.
    std::vector<Vec2Int> spare = {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
    size_t next = 0;
    while (!(marked = FigureWithTarget(*game)) && next < spare.size()) {
        // FigureWithTarget has just returned null, so whichever figure is first in the pocket is
        // unmarked and can be used as filler.
        auto f = game->GetPocket().Figures()[0];
        auto* v = dynamic_cast<FigureView*>(f->View());
        // Reads from the inside out: pick the figure up, carry it over the wanted cell, then
        // release. The index moves on with each drop, so no cell is used twice.
        Up(AimAt(v, PickUp(v), spare[next++]));
        Seconds(0.3f);
    }
    ASSERT_NE(marked, nullptr);
    auto* mv = dynamic_cast<FigureView*>(marked->View());
    CellView* cell = mv->CellViews()[0].Get();
    TargetView* mark = cell->GetTargetView();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(cell->GetImage()->GetSprite().Path(), "pictures/cell_target.png");
    EXPECT_EQ(mark->GetIcon()->GetSprite().Path(), "pictures/target_0.png");
    EXPECT_EQ(mark->GetTransform()->GetParent(), cell->GetTransform());

    // Onto the board without clearing: the mark stays on its cell.
    const Vec2Int quiet = spare[next];
    Up(AimAt(mv, PickUp(mv), quiet));
    Seconds(0.3f);
    // Compares addresses, not contents: the board must hold the very cell object the figure had.
    // The view and its mark stay attached to that object, which is why the mark needs no new
    // parent here.
    ASSERT_EQ(game->GetBoard().GetCell(quiet)->GetCell(), marked->Cells()[0].get());
    EXPECT_EQ(mark->GetTransform()->GetParent(), cell->GetTransform());
    EXPECT_NEAR(WorldOf(mark).x, layout.board->CellWorldPosition(quiet).x, 0.5f);
    EXPECT_NEAR(WorldOf(mark).y, layout.board->CellWorldPosition(quiet).y, 0.5f);

    // Another marked figure completes column 4: its mark flies to the task.
    next = 0;
    // A second set of filler cells on the opposite side, in columns 8 and 7, so these drops never
    // land on cells used by the first loop.
    std::vector<Vec2Int> more = {{8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {7, 2}, {7, 3}, {7, 4}, {7, 5}};
    while (!(marked = FigureWithTarget(*game)) && next < more.size()) {
        auto f = game->GetPocket().Figures()[0];
        auto* v = dynamic_cast<FigureView*>(f->View());
        Up(AimAt(v, PickUp(v), more[next++]));
        Seconds(0.3f);
    }
    ASSERT_NE(marked, nullptr);
    mv = dynamic_cast<FigureView*>(marked->View());
    TargetView* flying = mv->CellViews()[0]->GetTargetView();
    // The mark is destroyed when its flight ends, so the raw pointer must not be used after that.
    // The Ref turns false instead and can be tested later.
    engine::Ref<TargetView> flyingRef(flying);
    std::vector<engine::Ref<CellView>> column;
    // The views are collected before the drop because clearing empties the board cells, and
    // afterwards the board no longer leads to them. The list holds the eight prefilled cells, not
    // the dropped one.
    for (int y = 1; y <= 8; ++y)
        column.emplace_back(dynamic_cast<CellView*>(game->GetBoard().GetCell({4, y})->GetCell()->View()));
    Up(AimAt(mv, PickUp(mv), {4, 0}));
    TaskView* taskView = layout.tasks->TaskViews()[0].Get();
    // Checked right after the release, before any further wait: the new parent, the counter and
    // the freed board cells must not wait for the flight to finish.
    EXPECT_EQ(flying->GetTransform()->GetParent(), taskView->MoveTarget());
    EXPECT_TRUE(flying->IsFlying());
    // One mark counts, not two: the earlier marked figure sits outside column 4 and stays on the
    // board.
    EXPECT_EQ(taskView->CountText()->GetText(), "1/5");
    EXPECT_TRUE(game->GetBoard().GetCell({4, 8})->IsFree());

    // The cleared cells fly off to both sides (the side is drawn per cell) and are gone after
    // 2.2 s; the mark ends at the task after 1.5 s.
    Seconds(0.3f);
    std::set<int> sides;
    for (const auto& c : column) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->IsClearing());
        sides.insert(c->ClearSide());
    }
    // The set needs at least one cell on each side among the eight, so a change in the random
    // draws before this point can affect the result.
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
    // 0.3 + 1.3 = 1.6 s since the drop, just past the mark's 1.5 s flight. The next wait brings it
    // to 2.3 s, past the 2.2 s of the cells.
    Seconds(1.3f);
    EXPECT_FALSE(flyingRef);
    Seconds(0.7f);
    for (const auto& c : column) EXPECT_FALSE(c);
    EXPECT_TRUE(AutoPlay::CheckViews(*layout.display).empty());
}

TEST_F(ViewsTest, TaskCounterCountsToCompleteAndLaterMarksStillFly) {
    LevelModel level;
    level._t = {{2, 5}};
    auto game = StartRound(OrderAssetType::Levels, level);
    const auto& task = (*game->Tasks())[0];
    TaskView* view = layout.tasks->TaskViews()[0].Get();
    EXPECT_EQ(view->CountText()->GetText(), "0/5");
    // These targets have no TargetView bound to them, so the calls move the counter without
    // starting any flight.
    for (int i = 0; i < 4; ++i) task->CompleteTarget(*Target::Create(2));
    EXPECT_EQ(view->CountText()->GetText(), "4/5");
    EXPECT_TRUE(view->NotCompleteGO()->ActiveSelf());
    EXPECT_FALSE(view->CompleteGO()->ActiveSelf());
    task->CompleteTarget(*Target::Create(2));
    EXPECT_FALSE(view->NotCompleteGO()->ActiveSelf());
    EXPECT_TRUE(view->CompleteGO()->ActiveSelf());
    // The fifth target swaps the two objects but does not rewrite the text, so the hidden counter
    // keeps its last value, 4/5, and never reads 5/5.
    EXPECT_EQ(view->CountText()->GetText(), "4/5");

    // A sixth mark still flies to the (complete) task.
    auto target = Target::Create(2);
    TargetView* mark =
        RoundPrefabs::Make().target.InstantiateAs<TargetView>(layout.board->CellsParent()->GetGameObject());
    // Init ties the mark to this target. It has to come before CompleteTarget, which is given only
    // the target and reaches the mark through that tie.
    mark->Init(*target, *layout.display->Config());
    task->CompleteTarget(*target);
    EXPECT_TRUE(mark->IsFlying());
    EXPECT_EQ(mark->GetTransform()->GetParent(), view->MoveTarget());
    EXPECT_TRUE(view->CompleteGO()->ActiveSelf());
}

// The compliment's words come from the language tables: an English table with its two texts.
static void UseEnglishCompliments() {
    auto config = std::make_shared<tavik::LocalizationsConfig>();
    auto english = std::make_shared<tavik::LocalizationData>();
    english->Id = tavik::SystemLanguage::English;
    // The first text serves combo 2; from combo 3 on the second is used with {0} replaced by the
    // combo, so 3 gives "Combo x3!".
    english->Texts = {{"strCombo", "Combo!"}, {"strComboX", "Combo x{0}!"}};
    config->Add(english);
    auto* localization =
        engine::GameObject::Create("Localization")->AddComponent<tavik::LocalizationService>();
    // The config is handed over before Init, so the tables are in place when the service starts.
    localization->SetConfig(config);
    localization->Init(nullptr, nullptr);
}

TEST_F(ViewsTest, PointsPopUpAlwaysComplimentFromComboTwo) {
    UseEnglishCompliments();
    auto game = StartRound(OrderAssetType::Infinity);
    Scores* scores = game->GetScores();
    ScoresView* view = layout.scores;
    scores->MaxScore = 100;
    struct Step {
        int combo, score, gain;
        bool compliment;
        const char* text;  // the compliment's words
    };
    float lastScale = 0.f;
    int previous = 0;
    // Scores are running totals and gains are their differences: 40, then 40 + 160 = 200, 200 +
    // 300 = 500 and 500 + 400 = 900. A new row must keep this sum.
    for (const Step& s : {Step{1, 40, 40, false, ""}, Step{2, 200, 160, true, "Combo!"},
                          Step{3, 500, 300, true, "Combo x3!"}, Step{4, 900, 400, true, "Combo x4!"}}) {
        SCOPED_TRACE(s.combo);
        // Hides what the previous step left showing, so an active compliment below can only come
        // from this step's event.
        view->ComplimentGO()->SetActive(false);
        // Combo and total are set before the event fires because the event carries only the gain;
        // the view takes the other two from the model.
        scores->Combo = s.combo;
        scores->CurrentScore = s.score;
        scores->OnIncrease.Invoke(s.gain);
        EXPECT_TRUE(view->ScoreGO()->ActiveSelf());
        EXPECT_EQ(view->ScoreText()->GetText(), "+" + std::to_string(s.gain));
        EXPECT_EQ(view->ComplimentGO()->ActiveSelf(), s.compliment);
        EXPECT_EQ(view->BestText()->GetText(), "100");  // the best score from the round's start
        // The shown score counts up from the old one and lands on the new one in 0.3 s.
        EXPECT_EQ(view->CurrentText()->GetText(), std::to_string(previous));
        // Halfway through the 0.3 s count the number must lie strictly between old and new. The
        // further 0.17 s makes 0.32 s, just past the end.
        Seconds(0.15f);
        EXPECT_GT(view->ShownScore(), previous);
        EXPECT_LT(view->ShownScore(), s.score);
        Seconds(0.17f);
        EXPECT_EQ(view->CurrentText()->GetText(), std::to_string(s.score));
        previous = s.score;
        if (s.compliment) {
            auto* look = view->ComplimentGO()->GetComponent<ComplimentLook>();
            ASSERT_NE(look, nullptr);
            auto* words =
                view->ComplimentGO()->FindChild("Label")->FindChild("Text")->GetComponent<engine::Text>();
            EXPECT_EQ(words->GetText(), s.text);
            const float scale = view->ComplimentGO()->GetTransform()->LocalScale().x;
            // Each scale is read at the same 0.32 s after its event, so the values compare fairly
            // even if the pop-up animates. Starting from zero lets the first compliment pass with
            // any positive scale.
            EXPECT_GT(scale, lastScale);  // each combo step is bigger
            lastScale = scale;
        }
    }
}

// Everything a pop-up draws (its texts and pictures) at the frame's end, with its alpha.
static std::vector<float> DrawnAlphas(const engine::DrawList& list, const std::string& text) {
    // One text can give several entries, since its shadow and outline are drawn as separate
    // commands. An empty result means the text was not drawn at all, which is stricter than being
    // drawn with zero alpha.
    std::vector<float> out;
    for (const auto& c : list.commands)
        if (c.kind == engine::DrawKind::Text && c.text == text) out.push_back(c.color.a);
    return out;
}

TEST_F(ViewsTest, PopUpsFadeOutCompletelyAfterTheirTime) {
    UseEnglishCompliments();
    auto game = StartRound(OrderAssetType::Infinity);
    Scores* scores = game->GetScores();
    ScoresView* view = layout.scores;
    scores->Combo = 2;
    scores->CurrentScore = 160;
    scores->OnIncrease.Invoke(160);
    Seconds(0.4f);
    // Held by reference and searched again after each wait, so the later checks see the newest
    // frame.
    const engine::DrawList& list = engine.GetDrawList();
    ASSERT_FALSE(DrawnAlphas(list, "Combo!").empty());
    const std::vector<float> shown = DrawnAlphas(list, "Combo!");  // shadow, outline, words
    // Takes the strongest layer, because the shadow or outline may be fainter than the words
    // themselves.
    EXPECT_GT(*std::max_element(shown.begin(), shown.end()), 0.9f);
    ASSERT_FALSE(DrawnAlphas(list, "+160").empty());

    // The compliment's glow and sparkles fade with its words, not only the label's own graphic.
    Seconds(1.2f);
    EXPECT_TRUE(DrawnAlphas(list, "Combo!").empty());
    EXPECT_TRUE(DrawnAlphas(list, "+160").empty());
    // DrawnAlphas matches text commands only, so the pictures beside the words are checked through
    // the alpha they end up with under their parent groups.
    const engine::GameObject* label = view->ComplimentGO()->FindChild("Label");
    for (const char* part : {"Glow", "SparkleL", "SparkleR"}) {
        SCOPED_TRACE(part);
        EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(label->FindChild(part)), 0.f);
    }
    // And they stay gone through drops without combo and a continuation's empty board.
    scores->Combo = 1;
    scores->CurrentScore = 200;
    scores->OnIncrease.Invoke(40);
    game->RewardCompleteOnLose();
    Seconds(1.5f);
    EXPECT_TRUE(DrawnAlphas(list, "Combo!").empty());
}

// Sparks over the board after a clear: how many, and that they all go away.
static int CountParticles(const engine::GameObject* parent) {
    int n = 0;
    // Counts direct children only, as the burst puts its particles straight under the board. Those
    // already marked for destruction can still be in the child list, so they are skipped.
    for (size_t i = 0; i < parent->GetTransform()->ChildCount(); ++i) {
        const engine::GameObject* c = parent->GetTransform()->GetChild(i)->GetGameObject();
        if (c->GetName() == "Particle" && !c->IsDestroying()) ++n;
    }
    return n;
}

TEST_F(ViewsTest, AClearRaisesThePointsAtTheLineAndBurstsIntoSparksThatGoAway) {
    auto game = StartRound(OrderAssetType::Infinity, std::nullopt, ColumnConfig());
    Seconds(0.3f);
    auto f = game->GetPocket().Figures()[0];
    auto* v = dynamic_cast<FigureView*>(f->View());
    Up(AimAt(v, PickUp(v), {4, 0}));  // completes column 4
    engine::GameObject* board = layout.board->GetGameObject();
    const int first = CountParticles(board);
    EXPECT_EQ(first,
              std::min(ClearBurst::MaxParticles, 9 * ClearBurst::ParticlesPerPoint(1)));  // 9 cells, combo 1
    // The points rise from the middle of the column.
    const Vec2 middle = layout.board->CellWorldPosition({4, 4});
    // The column's rows run from 0 to 8, so {4, 4} is its exact middle.
    EXPECT_NEAR(layout.scores->ScoreGO()->GetTransform()->WorldPosition().x, middle.x, 1.f);
    EXPECT_NEAR(layout.scores->ScoreGO()->GetTransform()->WorldPosition().y, middle.y, 1.f);
    Seconds(ClearBurst::Seconds + 0.1f);
    EXPECT_EQ(CountParticles(board), 0);

    // A stronger combo sends more per cell, within the cap.
    int last = 0;
    for (int strength : {1, 2, 3, 5, 9}) {
        const int made = ClearBurst::Spawn(layout.board->GetTransform(), {middle, middle}, strength);
        // Not strictly greater, because once the cap is reached a stronger combo can only give the
        // same number.
        EXPECT_GE(made, last);
        EXPECT_LE(made, ClearBurst::MaxParticles);
        last = made;
    }
    // Two points at strength 1 would give at most twice the per-point count, so this proves that
    // the growth is real and the loop did not pass on equal numbers.
    EXPECT_GT(last, 2 * ClearBurst::ParticlesPerPoint(1));
    // With no parent or no points nothing is spawned, and the returned count is zero.
    EXPECT_EQ(ClearBurst::Spawn(nullptr, {middle}, 3), 0);
    EXPECT_EQ(ClearBurst::Spawn(layout.board->GetTransform(), {}, 3), 0);
}

TEST_F(ViewsTest, DumpNamesBoardCellsAndPocketFiguresInCanvasUnits) {
    auto game = StartRound(OrderAssetType::Infinity);
    Seconds(0.3f);
    nlohmann::json dump;
    WriteRoundViewsDump(dump);
    EXPECT_EQ(dump["kind"], "endless");
    EXPECT_EQ(dump["state"], "Play");
    ASSERT_EQ(dump["board"].size(), game->GetBoard().Cells().size());
    const auto& first = dump["board"][0];
    // The index is taken from the dump entry itself, so the check does not depend on the order in
    // which board cells are written.
    const Vec2Int idx{first["index"][0].get<int>(), first["index"][1].get<int>()};
    const Vec2 c = layout.board->CellWorldPosition(idx);
    EXPECT_FLOAT_EQ(first["center"][0].get<float>(), c.x);
    EXPECT_EQ(first["state"], "free");
    ASSERT_EQ(dump["pocket"].size(), 3u);
    const auto& fig = dump["pocket"][0];
    EXPECT_EQ(fig["id"].get<int>(), game->GetPocket().Figures()[0]->Id());
    auto* v = dynamic_cast<FigureView*>(game->GetPocket().Figures()[0]->View());
    EXPECT_FLOAT_EQ(fig["firstCell"][1].get<float>(), FirstCellWorld(v).y);
    EXPECT_EQ(dump["score"]["current"], 0);

    nlohmann::json none;
    // The other overload takes the display explicitly; null still yields a valid dump whose state
    // says there is no round.
    WriteRoundViewsDump(nullptr, none);
    EXPECT_EQ(none["state"], "none");
}

TEST_F(ViewsTest, AutoPlayPlaysRoundsThroughPointerEventsAndChecksTheViews) {
    engine::Random::Shared().Seed(11);
    std::vector<std::shared_ptr<MirrunGame>> games;
    LevelModel level;
    level._t = {{0, 3}, {1, 3}};
    games.push_back(StartRound(OrderAssetType::Infinity));
    std::vector<std::string> lines;
    AutoPlay::Options options;
    options.rounds = 2;
    options.print = [&](const std::string& s) { lines.push_back(s); };
    // Called by the bot between rounds. The old layout is destroyed before the new one is built,
    // and the fixture's layout is replaced so that later code does not use the destroyed views.
    options.startNextRound = [&](int) {
        engine::Object::Destroy(layout.root);
        layout = BuildRoundLayout(canvas);
        games.push_back(
            layout.display->CreateRound(viewstest::MakeConfig(), level, OrderAssetType::Levels, nullptr));
    };
    AutoPlay bot(options);
    // The limit is 36000 frames, ten minutes of play at 60 frames a second, so a stuck bot fails
    // the IsDone check below instead of hanging the run.
    for (int frame = 0; frame < 60 * 60 * 10 && !bot.IsDone(); ++frame) {
        for (const auto& p : bot.NextInput(input.screenSize)) input.pointers.push_back(p);
        Frame();
    }
    ASSERT_TRUE(bot.IsDone());
    ASSERT_EQ(bot.Reports().size(), 2u);
    EXPECT_EQ(bot.FailedRounds(), 0) << lines[0] << "\n" << lines[1];
    for (const auto& r : bot.Reports()) {
        EXPECT_GT(r.drops, 0);
        // "Play" is the state of a round still running, so a finished round must report something
        // else.
        EXPECT_NE(r.result, "Play");
    }
    EXPECT_EQ(bot.Reports()[0].kind, "endless");
    EXPECT_EQ(bot.Reports()[1].kind, "level");
    EXPECT_NE(lines[0].find("autoplay round 1: kind=endless score="), std::string::npos) << lines[0];
}
