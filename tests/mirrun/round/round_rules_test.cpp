// The puzzle round: construction order, refills and their random draws, drops, targets, scores,
// the end check and the continuation.
#include <gtest/gtest.h>

#include "RoundTestSupport.h"
#include "core/persistence/ResourcesStore.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "support/RoundEnvironment.h"

namespace roundtest {
namespace {

using tavik::mirrun::Figure;
using tavik::mirrun::Task;

// Builds real rounds from small or default configurations, drives them through a scripted bot and
// checks the state, the recorded event lines and the draws taken from the shared random generator.
// The bot is handed to the round's constructor as its view, so it sees the first refill; a test
// that drops figures then calls Attach on the bot, and one that reads event lines attaches the
// recorder, both after construction. Rounds are locals of the test bodies, so they are destroyed
// before these fixture members. Tests that depend on random figures seed the shared generator
// immediately before they construct the round.
class RoundTest : public testing::Test {
protected:
    RoundEnvironment env;
    RoundBot bot;
    RoundEvents events;
};

TEST_F(RoundTest, ViewIsInitialisedBeforeTheFirstRefillAndRoundListensFirst) {
    auto config = DefaultConfig();
    MirrunGame endless(config, std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    EXPECT_EQ(bot.initCalls, 1);
    // Zero figures here against three below fixes the order: the view is initialised while the
    // pocket is still empty, so it can receive the first figures as they arrive.
    EXPECT_EQ(bot.figuresSeenAtInit, 0);
    EXPECT_NE(bot.scores, nullptr);
    EXPECT_EQ(bot.tasks, nullptr);
    EXPECT_EQ(endless.GetPocket().Figures().size(), 3u);
    EXPECT_EQ(endless.NextFigureId(), 3);
    // The score keeper exists only in the endless round, so the count is 2 here and 1 for the
    // level round below. The number shows who subscribed, so a new listener on the board changes
    // it.
    EXPECT_EQ(endless.GetBoard().OnCompleteLines.Count(), 2u);  // the round, then the score keeper
    EXPECT_EQ(endless.GetBoard().OnNotCompleteLines.Count(), 1u);
    for (const auto& f : endless.GetPocket().Figures()) EXPECT_NE(bot.ViewOf(*f), nullptr);

    RoundBot levelBot;
    MirrunGame level(config, Level({{3, 4}, {1, 2}}), &levelBot, OrderAssetType::Levels, env.resources);
    ASSERT_NE(levelBot.tasks, nullptr);
    ASSERT_EQ(levelBot.tasks->size(), 2u);
    // Tasks keep the order of the level's list, with no sorting by id: {3, 4} becomes the first
    // task with id 3 and maximum 4, and {1, 2} the second with id 1.
    EXPECT_EQ((*levelBot.tasks)[0]->Id, 3);
    EXPECT_EQ((*levelBot.tasks)[0]->CountMax, 4);
    EXPECT_EQ((*levelBot.tasks)[1]->Id, 1);
    EXPECT_EQ((*levelBot.tasks)[1]->CountCollect, 0);
    EXPECT_EQ(levelBot.scores, nullptr);
    EXPECT_EQ(level.GetBoard().OnCompleteLines.Count(), 1u);

    // A daily round given no level model has neither tasks nor scores, yet it must still start in
    // play.
    RoundBot noModelBot;
    MirrunGame noModel(config, std::nullopt, &noModelBot, OrderAssetType::Daily, env.resources);
    EXPECT_EQ(noModelBot.tasks, nullptr);
    EXPECT_EQ(noModelBot.scores, nullptr);
    EXPECT_EQ(noModel.GameState, GameStateType::Play);
}

// The draws are predicted by making them by hand from a seed, then seeding again with the same
// value and letting the round make them itself. Both passes must use the same ranges in the same
// order.
TEST_F(RoundTest, EndlessRefillDrawsOnlyTheShapes) {
    auto config = DefaultConfig();
    engine::Random::Shared().Seed(77);
    std::vector<int32_t> expected;
    const int32_t shapes = static_cast<int32_t>(config->Figures().size());
    for (int i = 0; i < 3; ++i) expected.push_back(engine::Random::Shared().Range(0, shapes));
    // A fourth draw taken as a marker. If the refill drew anything beyond three shapes, such as a
    // target chance, the stream would be shifted and the last check would see another number.
    int32_t next = engine::Random::Shared().Range(0, 1'000'000);

    engine::Random::Shared().Seed(77);
    MirrunGame game(config, std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    ASSERT_EQ(game.GetPocket().Figures().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Figure& f = *game.GetPocket().Figures()[static_cast<size_t>(i)];
        EXPECT_EQ(f.Id(), i);
        auto shape =
            Figure::Create(0, config->Figures()[static_cast<size_t>(expected[static_cast<size_t>(i)])]);
        ASSERT_EQ(f.Cells().size(), shape->Cells().size());
        for (size_t k = 0; k < f.Cells().size(); ++k) {
            EXPECT_EQ(f.Cells()[k]->Index(), shape->Cells()[k]->Index());
            // Endless figures carry no targets, which is why no chance, task or cell draw is
            // needed for them.
            EXPECT_EQ(f.Cells()[k]->GetTarget(), nullptr);
        }
    }
    EXPECT_EQ(engine::Random::Shared().Range(0, 1'000'000), next);  // nothing else was drawn
}

// The number of draws per figure varies: two when the chance is 50 or less, four when it is above.
// The whole stream therefore has to be replayed in order; one extra or skipped draw would move
// every later figure's shape.
TEST_F(RoundTest, LevelRefillDrawsShapeChanceTaskAndCellInThatOrder) {
    auto config = DefaultConfig();
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine::Random& r = engine::Random::Shared();
        r.Seed(seed);
        struct Expected {
            int32_t shape;
            bool target;
            int32_t taskIndex = -1;
            int32_t cell = -1;
        };
        std::vector<Expected> expected;
        const int32_t shapes = static_cast<int32_t>(config->Figures().size());
        for (int i = 0; i < 3; ++i) {
            Expected e{r.Range(0, shapes), false};
            if (r.Range(0, 100) > 50) {
                e.target = true;
                // The range is the number of tasks in the level built below, which has two.
                // Changing that list means changing this bound.
                e.taskIndex = r.Range(0, 2);
                auto shape = Figure::Create(0, config->Figures()[static_cast<size_t>(e.shape)]);
                // The cell bound depends on the shape drawn first, so the shape has to be built
                // before this draw can be predicted.
                e.cell = r.Range(0, static_cast<int32_t>(shape->Cells().size()));
            }
            expected.push_back(e);
        }
        r.Seed(seed);
        RoundBot b;
        MirrunGame game(config, Level({{7, 5}, {9, 5}}), &b, OrderAssetType::Levels, env.resources);
        for (size_t i = 0; i < 3; ++i) {
            const Figure& f = *game.GetPocket().Figures()[i];
            auto shape = Figure::Create(0, config->Figures()[static_cast<size_t>(expected[i].shape)]);
            ASSERT_EQ(f.Cells().size(), shape->Cells().size());
            for (size_t k = 0; k < f.Cells().size(); ++k) {
                bool here = expected[i].target && static_cast<int32_t>(k) == expected[i].cell;
                ASSERT_EQ(f.Cells()[k]->GetTarget() != nullptr, here) << "figure " << i << " cell " << k;
                if (here) {
                    // The ids 7 and 9 differ from the task indexes 0 and 1, so a target that
                    // carried the drawn index instead of the task's id would fail here.
                    EXPECT_EQ(f.Cells()[k]->GetTarget()->Id(), expected[i].taskIndex == 0 ? 7 : 9);
                }
            }
        }
    }
}

// The pocket is refilled only when it is empty: two drops leave one figure and add nothing, and
// the third brings three new ones. Their ids continue from 3, so the next free id becomes 6.
TEST_F(RoundTest, ThirdDropRefillsAfterTheEndCheckAndTheConnectEvent) {
    MirrunGame game(DefaultConfig(), std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    bot.Attach(game);
    events.Attach(game);
    ASSERT_TRUE(bot.Step());
    ASSERT_TRUE(bot.Step());
    EXPECT_EQ(game.GetPocket().Figures().size(), 1u);
    EXPECT_EQ(events.Count("added"), 0u);
    ASSERT_TRUE(bot.Step());
    EXPECT_EQ(game.GetPocket().Figures().size(), 3u);
    // Only the length of this list is compared as a whole: three drops give a touch and a connect
    // each, and the refill adds three lines, nine in all. An unexpected end event would make the
    // count differ.
    std::vector<std::string> expected = {"touch 0", "connect 0 pocket=2", "touch 1", "connect 1 pocket=1",
                                         "touch 2", "connect 2 pocket=0", "added 3", "added 4",
                                         "added 5"};
    // The bot may choose figures in any order; compare with the ids it used.
    ASSERT_EQ(events.lines.size(), expected.size());
    // The search starts at position 8, just past "connect ", so it skips the space before the id
    // and finds the one after it. For "connect 2 pocket=0" that leaves " pocket=0", whatever id
    // the bot used.
    EXPECT_EQ(events.lines[5].substr(events.lines[5].find(' ', 8)), " pocket=0");
    EXPECT_EQ(events.lines[6], "added 3");
    EXPECT_EQ(events.lines[8], "added 5");
    EXPECT_EQ(game.NextFigureId(), 6);
}

// A refused figure stays in the pocket with its view alive, and no cell keeps its selection
// highlight. No end event appears because the other checks of the round still find room on the
// empty board.
TEST_F(RoundTest, RefusedDropChangesNothingAndReturnsTheFigure) {
    MirrunGame game(DefaultConfig(), std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    bot.Attach(game);
    events.Attach(game);
    Figure& f = *game.GetPocket().Figures()[1];
    bot.DropOffBoard(f);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"touch 1", "to pocket 1"}));
    EXPECT_EQ(game.GetPocket().Figures().size(), 3u);
    for (const auto& cell : game.GetBoard().Cells()) {
        EXPECT_TRUE(cell->IsFree());
        EXPECT_FALSE(cell->IsSelected());
    }
    EXPECT_EQ(bot.ViewOf(f)->destroyed, 0);
    EXPECT_EQ(game.GetScores()->Combo, 0);
    EXPECT_EQ(game.GetScores()->CurrentScore, 0);
}

TEST_F(RoundTest, RefusedDropStillRunsTheEndCheck) {
    // A column of three cells and a two-cell column shape.
    const Vec2Int board[] = {{0, 0}, {0, 1}, {0, 2}};
    const Vec2Int column2[] = {{0, 0}, {0, 1}};
    auto config = ConfigWith(tavik::HexGrids::MakeGrid(board), {tavik::HexGrids::MakeGrid(column2)}, 2);
    MirrunGame game(config, std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    bot.Attach(game);
    events.Attach(game);
    // Occupy the middle cell through the board itself, so no pocket figure fits, then refuse a drop.
    auto blocker = Figure::Create(100, SingleCellShape());
    // With the middle cell taken, the free cells (0, 0) and (0, 2) are not adjacent, so the
    // two-cell column has no place left.
    game.GetBoard().GetCell({0, 1})->SetCell(blocker->Cells()[0]);
    Figure& f = *game.GetPocket().Figures()[0];
    bot.DropOffBoard(f);
    // The end is announced before the figure goes back to the pocket, so a listener to the end
    // event must not assume that the return has already happened.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"touch 0", "end Lose LeftSteps", "to pocket 0"}));
}

// The expected values agree with ten points per cell, times the number of lines, times the combo
// after this clear: 7 × 10 × 1 × 1 = 70, then (7 + 8) × 10 × 2 × 2 = 600, which brings the total
// to 670.
TEST_F(RoundTest, ScoringExamples) {
    auto config = DefaultConfig();
    MirrunGame game(config, std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    tavik::mirrun::Scores& scores = *game.GetScores();
    std::vector<int32_t> increases;
    scores.OnIncrease.Add([&](int32_t v) { increases.push_back(v); });
    // The completion event takes pointers to the board's own lines, so the loop binds by
    // reference; the address of a copied line would dangle after its iteration.
    const tavik::mirrun::BoardLine* line7 = nullptr;
    const tavik::mirrun::BoardLine* line8 = nullptr;
    for (const auto& l : game.GetBoard().Lines()) {
        if (l.Lenght() == 7 && !line7) line7 = &l;
        if (l.Lenght() == 8 && !line8) line8 = &l;
    }
    ASSERT_TRUE(line7 && line8);
    game.GetBoard().OnCompleteLines.Invoke({line7});
    EXPECT_EQ(scores.CurrentScore, 70);
    // Two lines cleared together raise the combo by one, not by two, so it stands at 2 after this
    // second event.
    game.GetBoard().OnCompleteLines.Invoke({line7, line8});
    EXPECT_EQ(scores.CurrentScore, 670);
    EXPECT_EQ(scores.Combo, 2);
    // A drop that completes nothing breaks the combo. The next line of eight cells is therefore
    // worth 80 again, not a multiple carried over from the earlier clears.
    game.GetBoard().OnNotCompleteLines.Invoke();
    EXPECT_EQ(scores.Combo, 0);
    game.GetBoard().OnCompleteLines.Invoke({line8});
    EXPECT_EQ(increases, (std::vector<int32_t>{70, 600, 80}));
}

TEST_F(RoundTest, ScoreSaturatesInsteadOfOverflowing) {
    tavik::mirrun::Board board(tavik::HexGrids::MakeHexagonBoard(5));
    // The score keeper works without a round: its constructor subscribes to the board, so raising
    // the board's event is enough to score.
    tavik::mirrun::Scores scores(board, 0);
    scores.CurrentScore = INT32_MAX - 10;
    // One below the maximum, so the increment lands exactly on INT32_MAX, and the points are then
    // multiplied by that huge combo. Both the product and its sum with the score must be held at
    // the limit, since signed overflow is undefined behaviour.
    scores.Combo = INT32_MAX - 1;
    board.OnCompleteLines.Invoke({&board.Lines()[0], &board.Lines()[1]});
    EXPECT_EQ(scores.CurrentScore, INT32_MAX);
    EXPECT_EQ(scores.Combo, INT32_MAX);
}

TEST_F(RoundTest, BestScoreIsReadAtTheStart) {
    // The fraction is dropped rather than rounded, so 1234.9 is read as 1234. The value has to be
    // stored before the round is constructed, as that is when it is read.
    env.resources->SetResource("bestScore", 1234.9);
    MirrunGame game(DefaultConfig(), std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    EXPECT_EQ(game.GetScores()->MaxScore, 1234);
    EXPECT_EQ(game.GetScores()->CurrentScore, 0);
}

// A board of two cells in a column: each cell has two one-cell diagonal lines, so a single cell
// dropped there completes two lines crossing in it.
TEST_F(RoundTest, TargetOnTwoCompletedLinesCountsTwiceUpToTheMaximum) {
    const Vec2Int board[] = {{0, 0}, {0, 1}};
    for (int countMax : {5, 1}) {
        SCOPED_TRACE(countMax);
        auto config = ConfigWith(tavik::HexGrids::MakeGrid(board), {SingleCellShape()}, 1);
        // Seeds are tried until the single pocket figure carries a target of kind 0. The bound
        // turns a search that can no longer succeed into a failure instead of an endless loop, and
        // each attempt gets a new bot because each builds a new round.
        for (uint64_t seed = 1;; ++seed) {
            ASSERT_LT(seed, 200u);
            engine::Random::Shared().Seed(seed);
            RoundBot b;
            MirrunGame game(config, Level({{0, countMax}, {1, 9}}), &b, OrderAssetType::Levels,
                            env.resources);
            Figure& f = *game.GetPocket().Figures()[0];
            if (!f.Cells()[0]->GetTarget() || f.Cells()[0]->GetTarget()->Id() != 0) continue;
            b.Attach(game);
            int refreshes = 0;
            (*game.Tasks())[0]->OnRefresh.Add([&] { ++refreshes; });
            b.Drop(f, {0, 0});
            // The target is collected once for each line through its cell, so two lines give 2 of
            // 5, but only 1 when the maximum is 1. The refresh event follows the count: a
            // collection past the maximum does not raise it.
            EXPECT_EQ((*game.Tasks())[0]->CountCollect, std::min(2, countMax));
            EXPECT_EQ(refreshes, std::min(2, countMax));
            EXPECT_EQ((*game.Tasks())[1]->CountCollect, 0);
            EXPECT_TRUE(game.GetBoard().GetCell({0, 0})->IsFree());
            break;
        }
    }
}

class TaskViewStub : public tavik::mirrun::ITaskView {};
class TargetViewStub : public tavik::mirrun::ITargetView {
public:
    // Records the destination instead of animating, so a test can count the flights and see which
    // task view each went to.
    void MoveTo(tavik::mirrun::ITaskView& view) override { flights.push_back(&view); }
    std::vector<tavik::mirrun::ITaskView*> flights;
};

TEST(Task, CountsUpToTheMaximumButEveryTargetFlies) {
    Task task(2, 1);
    TaskViewStub taskView;
    TargetViewStub targetView;
    auto target = tavik::mirrun::Target::Create(2);
    target->SetView(&targetView);
    int refreshes = 0;
    task.OnRefresh.Add([&] { ++refreshes; });
    task.CompleteTarget(*target);  // no task view yet: counted, no flight
    task.SetView(&taskView);
    // The task is already full at 1 of 1, so this call changes neither the count nor the refresh
    // total, but the target still flies. The single recorded flight comes from here.
    task.CompleteTarget(*target);
    EXPECT_EQ(task.CountCollect, 1);
    EXPECT_TRUE(task.IsComplete());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(targetView.flights, (std::vector<tavik::mirrun::ITaskView*>{&taskView}));
}

TEST_F(RoundTest, WinningDropThatEmptiesThePocketIsAnnouncedOnce) {
    // One column of two cells and single-cell figures: every drop clears its cell at once. The
    // level needs one target of kind 0; find a pocket where only the last figure carries one.
    const Vec2Int board[] = {{0, 0}, {0, 1}};
    auto config = ConfigWith(tavik::HexGrids::MakeGrid(board), {SingleCellShape()}, 3);
    // Only a chance draw of 51 to 99 gives a target, so about one seed in eight has the wanted
    // pattern: 0.51 × 0.51 × 0.49 is roughly 0.13. With a single task in the level, any target
    // found is of kind 0.
    for (uint64_t seed = 1;; ++seed) {
        ASSERT_LT(seed, 500u);
        engine::Random::Shared().Seed(seed);
        RoundBot b;
        MirrunGame game(config, Level({{0, 1}}), &b, OrderAssetType::Levels, env.resources);
        if (TargetPattern(game.GetPocket()) != std::vector<bool>{false, false, true}) continue;
        b.Attach(game);
        RoundEvents ev;
        ev.Attach(game);
        // A copy of the list, because each drop removes a figure from the pocket and would shift
        // the indexes. The copied shared pointers also keep the dropped figures alive.
        auto figures = game.GetPocket().Figures();
        b.Drop(*figures[0], {0, 0});
        b.Drop(*figures[1], {0, 1});
        EXPECT_EQ(game.GameState, GameStateType::Play);
        b.Drop(*figures[2], {0, 0});
        EXPECT_EQ(ev.Count("end"), 1u);
        EXPECT_EQ(game.GameState, GameStateType::Win);
        // The win comes from the end check before the connect event; the refill follows.
        std::vector<std::string> tail(ev.lines.end() - 5, ev.lines.end());
        // Winning does not stop the drop in progress: the connect event and the refill still
        // follow the end event, so listeners must cope with new figures in a round that is already
        // won.
        EXPECT_EQ(tail, (std::vector<std::string>{"end Win Unknown", "connect 2 pocket=0", "added 3",
                                                  "added 4", "added 5"}));
        // Nothing announces a second end afterwards.
        b.Drop(*game.GetPocket().Figures()[0], {0, 0});
        EXPECT_EQ(ev.Count("end"), 1u);
        break;
    }
}

// The first refill runs inside the constructor, so the round can already be lost when construction
// returns. A listener attached afterwards misses that end event and has to look at the state.
TEST_F(RoundTest, NoShapeFitsAtConstructionLosesWithUnknown) {
    const Vec2Int board[] = {{0, 0}};
    const Vec2Int column2[] = {{0, 0}, {0, 1}};
    auto config = ConfigWith(tavik::HexGrids::MakeGrid(board), {tavik::HexGrids::MakeGrid(column2)});
    MirrunGame game(config, std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    EXPECT_EQ(game.GameState, GameStateType::Lose);
    EXPECT_TRUE(game.GetPocket().IsEmpty());
}

TEST_F(RoundTest, ContinuationEmptiesTheBoardIncludingTestCellsAndKeepsTasks) {
    auto config = DefaultConfig();
    std::vector<Vec2Int> fill = config->_board.GetIndexesForName("fill");
    // Five cells move from the "fill" group to the test group, so the board keeps its shape but
    // holds both kinds. The continuation must free both.
    std::vector<Vec2Int> test(fill.begin(), fill.begin() + 5);
    fill.erase(fill.begin(), fill.begin() + 5);
    config->_board = tavik::HexGrids::MakeGrid(fill, test, config->_board.Size);
    // The huge target count keeps the level from being won, so play runs until no figure fits.
    MirrunGame game(config, Level({{0, 1000}}), &bot, OrderAssetType::Levels, env.resources);
    bot.Attach(game);
    events.Attach(game);
    int drops = bot.PlayUntilEnd(5000);
    EXPECT_GT(drops, 10);  // a real stretch of play, with lines cleared and targets collected
    ASSERT_EQ(game.GameState, GameStateType::Lose);
    int collected = (*game.Tasks())[0]->CountCollect;
    // A loss can come from the end check, with figures left in the pocket, or from a refill that
    // finds no fitting shape, with the pocket empty. The continuation keeps the figures in the
    // first case and refills in the second, hence the condition below.
    size_t pocketBefore = game.GetPocket().Figures().size();
    game.RewardCompleteOnLose();
    EXPECT_EQ(game.GameState, GameStateType::Play);
    EXPECT_EQ(events.Count("reborn"), 1u);
    for (const auto& c : game.GetBoard().Cells()) EXPECT_TRUE(c->IsFree());
    EXPECT_FALSE(game.GetPocket().IsEmpty());
    if (pocketBefore > 0) {
        EXPECT_EQ(game.GetPocket().Figures().size(), pocketBefore);
    }
    EXPECT_EQ((*game.Tasks())[0]->CountCollect, collected);
    // Play goes on and can be lost again.
    bot.PlayUntilEnd(5000);
    EXPECT_EQ(game.GameState, GameStateType::Lose);
    // The text matches an end line whatever reason follows it, so both losses count even if their
    // reasons differ.
    EXPECT_EQ(events.Count("end Lose"), 2u);
}

// Without a model there are no tasks, and an empty task list must not pass for a completed one.
// The bot returning its full limit of 300 drops shows that no end of any kind came.
TEST_F(RoundTest, LevelRoundWithoutModelIsNeverWon) {
    const Vec2Int board[] = {{0, 0}, {0, 1}};
    auto config = ConfigWith(tavik::HexGrids::MakeGrid(board), {SingleCellShape()});
    MirrunGame game(config, std::nullopt, &bot, OrderAssetType::Levels, env.resources);
    bot.Attach(game);
    EXPECT_EQ(bot.PlayUntilEnd(300), 300);  // single cells always fit and clear
    EXPECT_EQ(game.GameState, GameStateType::Play);
}

TEST_F(RoundTest, SimulateEndGameWins) {
    MirrunGame game(DefaultConfig(), Level({{0, 5}}), &bot, OrderAssetType::Levels, env.resources);
    events.Attach(game);
    // Wins at once although the task stands at 0 of 5, and raises the same end event as a win in
    // play.
    game.SimulateEndGame();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"end Win Unknown"}));
}

TEST_F(RoundTest, HintsAreAnEmptyList) {
    MirrunGame game(DefaultConfig(), std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    engine::LogCapture capture;
    EXPECT_FALSE(game.CanUseHint("Bomb"));
    EXPECT_TRUE(capture.Contains("Error use hint. Not find hint class = Bomb"));
    // The first message is the one for an unknown hint. The absence of this one shows that the
    // list exists and is merely empty.
    EXPECT_FALSE(capture.Contains("Hints is null"));
}

TEST_F(RoundTest, DestroyDetachesFromTheBoardAndFiguresOutliveTheRound) {
    std::shared_ptr<Figure> kept;
    {
        RoundBot b;
        auto game = std::make_unique<MirrunGame>(DefaultConfig(), std::nullopt, &b, OrderAssetType::Infinity,
                                                 env.resources);
        EXPECT_EQ(game->GetBoard().OnCompleteLines.Count(), 2u);
        game->Destroy();
        // Destroy removes the round's own listener; the score keeper's stays, so the count falls
        // from 2 to 1.
        EXPECT_EQ(game->GetBoard().OnCompleteLines.Count(), 1u);
        // This shared pointer is what keeps the figure alive once the round is gone.
        kept = game->GetPocket().Figures()[0];
        game.reset();
        // The bot that supplied the view is destroyed at the end of this block, so the figure must
        // let go of it first; otherwise the touches below could reach a dead view.
        kept->SetView(nullptr);
    }
    kept->TouchBegan({0.f, 0.f});  // no round listens any more
    kept->TouchEnded();
    EXPECT_EQ(kept->OnTouchEnded.Count(), 0u);
}

TEST_F(RoundTest, NullConfigAndNullServicesAreSurvivable) {
    // The capture has to exist before the round, because the message is logged during
    // construction.
    engine::LogCapture capture;
    MirrunGame game(nullptr, std::nullopt, nullptr, OrderAssetType::Infinity, nullptr);
    EXPECT_TRUE(capture.Contains("MirrunGame: config is null"));
    EXPECT_EQ(game.GameState, GameStateType::Lose);  // an empty board: no shape fits
    // The score keeper is still created without a resource service, and the best score falls back
    // to 0.
    EXPECT_EQ(game.GetScores()->MaxScore, 0);
}

TEST_F(RoundTest, PocketSizeFromTheConfigurationIsBounded) {
    // Sizes are held within 1 and 16: 0 and -4 become 1, 5 passes unchanged and 1000 becomes 16. A
    // pocket of at least one figure keeps the round playable, and the upper bound limits what one
    // refill can create.
    for (auto [authored, used] : {std::pair{0, 1}, {-4, 1}, {5, 5}, {1000, 16}}) {
        auto config = DefaultConfig();
        config->_countFiguresInPocket = authored;
        RoundBot b;
        MirrunGame game(config, std::nullopt, &b, OrderAssetType::Infinity, env.resources);
        EXPECT_EQ(static_cast<int>(game.GetPocket().Figures().size()), used) << authored;
    }
}

}  // namespace
}  // namespace roundtest
