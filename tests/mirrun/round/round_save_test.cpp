// A level round kept in its level's progress entry: the stored text gives back the same round (in
// the states that matter), the entry follows the round (started, after a drop, won, left after a
// loss, left while played) and reaches the file a restart reads, and a stored round that does not
// fit the level is dropped with a log line for a fresh round.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RoundTestSupport.h"
#include "core/persistence/LevelsProgressStore.h"
#include "core/services/LevelsProgressService.h"
#include "engine/base/Log.h"
#include "mirrun/round/RoundSave.h"
#include "support/RoundEnvironment.h"

namespace roundtest {
namespace {

using tavik::LevelProgressType;
using tavik::mirrun::RoundSave;

// Kind 0 needs 6 and kind 1 needs 5. A stored round is accepted only for a level whose tasks
// match, so the tests that write a round and read it back build both sides from this level.
LevelModel TwoTargets() { return Level({{0, 6}, {1, 5}}); }

// The round rebuilt from `text` with a bot of its own.
struct Rebuilt {
    // The bot is declared before the game because the game is given its address: members are
    // destroyed in reverse order, so the bot outlives the game.
    RoundBot bot;
    std::unique_ptr<MirrunGame> game;
    Rebuilt(const std::string& text, tavik::ResourcesService* resources) {
        game = std::make_unique<MirrunGame>(DefaultConfig(), TwoTargets(), &bot, OrderAssetType::Levels,
                                            resources, text);
        bot.Attach(*game);
    }
};

// Plays until `done` holds (or the round ends); false when the round ended first.
template <typename F>
bool PlayUntil(RoundBot& bot, MirrunGame& game, F done) {
    // The condition is tested before each step, so a state that already holds costs no move. The
    // limit of 400 steps ends the search when the state does not come up.
    for (int i = 0; i < 400 && game.GameState == GameStateType::Play; ++i) {
        if (done()) return true;
        if (!bot.Step()) return false;
    }
    // The round must still be in play as well, because a won or lost position is refused when it
    // is read back.
    return done() && game.GameState == GameStateType::Play;
}

TEST(RoundSave, AStoredRoundComesBackTheSame) {
    RoundEnvironment env;
    struct Case {
        const char* name;
        std::function<bool(MirrunGame&)> state;
    };
    const std::vector<Case> cases{
        {"at the start", [](MirrunGame&) { return true; }},
        {"an empty pocket slot", [](MirrunGame& g) { return g.GetPocket().Figures().size() == 2; }},
        {"targets collected and marks on the board",
         [](MirrunGame& g) {
             bool mark = false;
             for (const auto& c : g.GetBoard().Cells())
                 mark = mark || (c->GetCell() && c->GetCell()->GetTarget());
             // Both halves are needed: a mark still lying on the board and at least one target
             // already collected, so that the stored cells and the stored task counts both carry
             // something to compare.
             return mark && (*g.Tasks())[0]->CountCollect + (*g.Tasks())[1]->CountCollect > 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same seed and so from the same round; they differ only in how
        // far the bot plays before the round is stored.
        engine::Random::Shared().Seed(21);
        RoundBot bot;
        MirrunGame game(DefaultConfig(), TwoTargets(), &bot, OrderAssetType::Levels, env.resources);
        bot.Attach(game);
        ASSERT_TRUE(PlayUntil(bot, game, [&] { return c.state(game); }));
        const RoundSave before = RoundSave::Of(game);
        const std::string text = before.Write();

        Rebuilt again(text, env.resources);
        ASSERT_TRUE(again.game->IsRestored());
        // Comparing the two snapshots covers what RoundSave holds. The checks after it read the
        // rebuilt game itself, so a value that is stored but not put back into the board or pocket
        // would still show.
        EXPECT_EQ(RoundSave::Of(*again.game), before) << text;
        // What the views are handed: the cells with their pictures and marks, the pocket figures
        // in their slots with their shapes and marks.
        for (const auto& bc : game.GetBoard().Cells()) {
            const auto* b = again.game->GetBoard().GetCell(bc->Index());
            ASSERT_EQ(bc->IsFree(), b->IsFree());
            // A free board cell has no cell to look into, so it is passed over before the ids and
            // marks are read.
            if (bc->IsFree()) continue;
            EXPECT_EQ(bc->GetCell()->FigureId(), b->GetCell()->FigureId());
            EXPECT_EQ(bc->GetCell()->GetTarget() != nullptr, b->GetCell()->GetTarget() != nullptr);
        }
        // The sizes are asserted first because the loop indexes both pockets with the same i.
        ASSERT_EQ(again.game->GetPocket().Figures().size(), game.GetPocket().Figures().size());
        for (size_t i = 0; i < game.GetPocket().Figures().size(); ++i) {
            const auto& f = *game.GetPocket().Figures()[i];
            const auto& g = *again.game->GetPocket().Figures()[i];
            EXPECT_EQ(f.CellOffsetsAt(0), g.CellOffsetsAt(0));
            // The slot is compared apart from the list position: with two figures left in slots 0
            // and 2, the second is at index 1 of the list but must return to slot 2.
            EXPECT_EQ(game.GetPocket().SlotOf(f.Id()), again.game->GetPocket().SlotOf(g.Id()));
        }
        EXPECT_EQ(again.game->GameState, GameStateType::Play);
        // And it plays on: a drop, and figure ids go on from where they were.
        EXPECT_TRUE(again.bot.Step());
        // The step just made may have refilled the pocket and used more ids, hence "at least". A
        // lower number would hand out ids that cells on the board still carry.
        EXPECT_GE(again.game->NextFigureId(), game.NextFigureId());
    }
}

TEST(RoundSave, TheLevelEntryFollowsTheRoundAndAKillAfterADropKeepsIt) {
    RoundEnvironment env;
    engine::Random::Shared().Seed(5);
    // Gives the text kept for level 3, or an empty one when the level has no started round, so a
    // cleared entry can be compared like any other.
    auto stored = [&env] {
        return env.progress->IsExistProgress(3, LevelProgressType::Started)
                   ? env.progress->GetProgress(3, nullptr, false).CustomData()
                   : std::string();
    };
    RoundBot bot;
    auto game = std::make_unique<MirrunGame>(DefaultConfig(), TwoTargets(), &bot, OrderAssetType::Levels,
                                             env.resources);
    bot.Attach(*game);
    // From this call on the round writes itself into level 3's entry; the first text is there
    // before any drop is made.
    game->MakeSavable(3, env.progress);
    EXPECT_EQ(stored(), RoundSave::Of(*game).Write()) << "started at once";
    ASSERT_TRUE(bot.Step());
    ASSERT_TRUE(bot.Step());
    EXPECT_EQ(stored(), RoundSave::Of(*game).Write()) << "after every drop";

    // The process dies after the drop: what a restart reads is what the store wrote within its
    // second (SaveIfDue), never the quit hooks.
    ASSERT_TRUE(env.progress->Store().IsDirty());
    // The time passed in is far ahead of the last write, so the delayed save is due whatever the
    // clock says.
    env.progress->Store().SaveIfDue(1e9);
    // A second store that loads from disk shares no memory with the running one, so it sees only
    // what a restarted process would.
    tavik::LevelsProgressStore restart;
    restart.Load();
    ASSERT_TRUE(restart.IsExistProgress(3, LevelProgressType::Started));
    Rebuilt again(restart.GetProgress(3, nullptr, false).CustomData(), env.resources);
    EXPECT_TRUE(again.game->IsRestored());
    EXPECT_EQ(RoundSave::Of(*again.game), RoundSave::Of(*game));

    // Left while played: on disk at once. Won: cleared.
    ASSERT_TRUE(bot.Step());
    // The text is taken before Destroy, while the game still exists to be read, and after a third
    // drop, so it differs from what the earlier save put on disk.
    const std::string last = RoundSave::Of(*game).Write();
    // No SaveIfDue follows here: leaving the round has to put it on disk by itself.
    game->Destroy();
    game.reset();
    tavik::LevelsProgressStore afterLeaving;
    afterLeaving.Load();
    EXPECT_EQ(afterLeaving.GetProgress(3, nullptr, false).CustomData(), last);
    Rebuilt won(last, env.resources);
    won.game->MakeSavable(3, env.progress);
    won.game->SimulateEndGame();
    EXPECT_FALSE(env.progress->IsExistProgress(3, LevelProgressType::Started)) << "a win clears it";
    EXPECT_EQ(stored(), "");
    // A general save asks for the current state to be written once more; the finished round must
    // not bring its entry back this way.
    env.progress->Save();  // nothing writes the won round back
    EXPECT_FALSE(env.progress->IsExistProgress(3, LevelProgressType::Started));
}

TEST(RoundSave, ALostRoundKeepsItsLastPlayablePositionUntilItIsLeft) {
    RoundEnvironment env;
    // A hexagon of side 3 has 3 * 3 * 2 + 1 = 19 cells, and the task asks for 40 targets, so the
    // bot runs out of room long before it could win.
    auto config = ConfigWith(tavik::HexGrids::MakeHexagonBoard(3), tavik::HexGrids::StandardFigureShapes());
    // One lost round is enough: the first seed that loses runs the checks and returns. Only when
    // none of the four does is FAIL reached, so the test cannot pass without having seen a loss.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::Shared().Seed(seed);
        RoundBot bot;
        MirrunGame game(config, Level({{0, 40}}), &bot, OrderAssetType::Levels, env.resources);
        bot.Attach(game);
        game.MakeSavable(4, env.progress);
        std::string beforeLastDrop;
        while (game.GameState == GameStateType::Play) {
            // Taken before every step, so when the loop ends with a loss this holds the position
            // the last drop was made from.
            beforeLastDrop = RoundSave::Of(game).Write();
            if (!bot.Step()) break;
        }
        if (game.GameState != GameStateType::Lose) continue;
        // The stored text stays one drop behind on a loss, because a lost position would be
        // refused on reading and the player could not continue from it.
        EXPECT_EQ(env.progress->GetProgress(4, nullptr, false).CustomData(), beforeLastDrop)
            << "the losing drop is not written";
        // A save while the lost round is still open must not replace the playable position either.
        env.progress->Save();
        EXPECT_EQ(env.progress->GetProgress(4, nullptr, false).CustomData(), beforeLastDrop);
        // Leaving after the loss gives up that position: the same Destroy call that keeps a round
        // in play clears the entry of a lost one.
        game.Destroy();
        EXPECT_FALSE(env.progress->IsExistProgress(4, LevelProgressType::Started)) << "left after the loss";
        return;
    }
    FAIL() << "no seed lost the small round";
}

// The hints a round used count against its allowance after it was left and continued: the use
// is written into the level entry at once and comes back with the round (a text from before
// hints were stored reads with none used).
TEST(RoundSave, TheHintsARoundUsedComeBackWithIt) {
    RoundEnvironment env;
    engine::Random::Shared().Seed(5);
    auto config = DefaultConfig();
    for (const char* name : {"BombHint", "HammerHint", "BulbHint"}) {
        auto so = std::make_shared<tavik::HintSO>();
        so->LogicClass = name;
        // Each hint may be used once per round, so a use lost between saving and reading would
        // give the player a second one.
        so->CountInOneGame = 1;
        config->Hints.push_back(so);
    }
    RoundBot bot;
    MirrunGame game(config, TwoTargets(), &bot, OrderAssetType::Levels, env.resources);
    bot.Attach(game);
    game.MakeSavable(3, env.progress);
    ASSERT_TRUE(bot.Step());
    // The hammer is aimed at a cell that holds something, so the drop above has to come first and
    // an occupied cell is looked for here.
    const auto occupied = std::find_if(game.GetBoard().Cells().begin(), game.GetBoard().Cells().end(),
                                       [](const auto& c) { return !c->IsFree(); });
    ASSERT_NE(occupied, game.GetBoard().Cells().end());
    // The hammer is used in two steps, choosing it and then naming a cell, while the bulb needs no
    // cell and is used directly.
    game.SetCurrentHint("HammerHint");
    ASSERT_TRUE(game.UseCurrentHintAt((*occupied)->Index()));
    ASSERT_TRUE(game.UseHint("BulbHint"));
    EXPECT_EQ(game.HintUses("HammerHint"), 1);
    EXPECT_EQ(game.HintUses("BombHint"), 0);
    // No drop happens between using the hints and reading the entry, so the uses must have been
    // written by the hint calls themselves.
    const std::string stored = env.progress->GetProgress(3, nullptr, false).CustomData();
    EXPECT_EQ(stored, RoundSave::Of(game).Write()) << "written with the use";
    EXPECT_NE(stored.find("[\"HammerHint\",1]"), std::string::npos) << stored;

    RoundBot other;
    MirrunGame again(config, TwoTargets(), &other, OrderAssetType::Levels, env.resources, stored);
    ASSERT_TRUE(again.IsRestored());
    EXPECT_EQ(again.HintUses("HammerHint"), 1);
    EXPECT_EQ(again.HintUses("BulbHint"), 1);
    EXPECT_EQ(again.HintUses("BombHint"), 0);
    EXPECT_EQ(RoundSave::Of(again), RoundSave::Of(game));

    RoundSave older = RoundSave::Of(game);
    // With no uses recorded the writer leaves the "hints" key out altogether, which gives the same
    // text as a round stored without hints.
    older.hints.clear();
    const std::string olderText = older.Write();
    EXPECT_EQ(olderText.find("hints"), std::string::npos);
    RoundBot third;
    MirrunGame fromOlder(config, TwoTargets(), &third, OrderAssetType::Levels, env.resources, olderText);
    ASSERT_TRUE(fromOlder.IsRestored());
    EXPECT_EQ(fromOlder.HintUses("HammerHint"), 0);

    // A hint this configuration does not list is passed over; the round still reads.
    RoundSave unknown = RoundSave::Of(game);
    // The name is missing from the configuration, but the pair is well formed. It is ignored with
    // its count of 2, and the known uses beside it are still restored.
    unknown.hints.push_back({"MagnetHint", 2});
    RoundBot fourth;
    MirrunGame withUnknown(config, TwoTargets(), &fourth, OrderAssetType::Levels, env.resources,
                           unknown.Write());
    ASSERT_TRUE(withUnknown.IsRestored());
    EXPECT_EQ(withUnknown.HintUses("MagnetHint"), 0);
    EXPECT_EQ(withUnknown.HintUses("HammerHint"), 1);

    // A damaged hint list drops the stored round like any other damage.
    const std::string head = olderText.substr(0, olderText.size() - 1) + ",\"hints\":";
    // In turn: not a list, a name that is not a text, a negative count, a missing count, the same
    // hint twice, and four entries where the configuration lists three hints.
    for (const std::string& bad : {head + "7}", head + "[[1,1]]}", head + "[[\"BulbHint\",-1]]}",
                                   head + "[[\"BulbHint\"]]}", head + "[[\"BulbHint\",1],[\"BulbHint\",1]]}",
                                   head + "[[\"a\",1],[\"b\",1],[\"c\",1],[\"d\",1]]}"}) {
        SCOPED_TRACE(bad);
        engine::LogCapture logs;
        RoundBot fresh;
        MirrunGame damaged(config, TwoTargets(), &fresh, OrderAssetType::Levels, env.resources, bad);
        EXPECT_FALSE(damaged.IsRestored());
        EXPECT_TRUE(logs.Contains("the stored round does not fit"));
        EXPECT_EQ(damaged.HintUses("BulbHint"), 0);
    }
}

TEST(RoundSave, AStoredRoundThatDoesNotFitIsDroppedForAFreshRound) {
    RoundEnvironment env;
    engine::Random::Shared().Seed(9);
    RoundBot bot;
    MirrunGame game(DefaultConfig(), TwoTargets(), &bot, OrderAssetType::Levels, env.resources);
    bot.Attach(game);
    // The condition itself makes a move: on the empty board cell 0 is free, so bot.Step() runs,
    // and its success ends the search. The round is thus stored after about one drop, with cells
    // on the board and figures left in the pocket.
    ASSERT_TRUE(PlayUntil(bot, game, [&] { return !game.GetBoard().Cells()[0]->IsFree() || bot.Step(); }));
    RoundSave good = RoundSave::Of(game);
    // The cases below change pocket[0] and cells[0], so both lists must have an element.
    ASSERT_FALSE(good.pocket.empty());
    ASSERT_FALSE(good.cells.empty());
    const std::string goodText = good.Write();

    // Each case edits its own copy of the good round, so one change does not carry over into the
    // next, and Write puts the edited values into the text as they are.
    auto with = [&good](std::function<void(RoundSave&)> change) {
        RoundSave s = good;
        change(s);
        return s.Write();
    };
    RoundSave full = good;  // every cell taken: no pocket figure fits, the round would be lost
    full.cells.clear();
    // Every cell gets figure id 1 and a target of -1, meaning none, so the entries are valid one
    // by one and only the position as a whole is lost.
    for (const auto& c : game.GetBoard().Cells()) full.cells.push_back({c->Index(), 1, -1});
    RoundSave won = good;
    // The collected counts equal what the level asks for, 6 and 5, so no task is open and the
    // round would already be over.
    won.tasks = {{0, 6}, {1, 5}};
    struct Case {
        const char* name;
        std::string text;
    };
    // Several rows sit right at a limit: slot 3 where the three slots are 0 to 2, a figure id
    // equal to nextFigureId where ids must be below it, and 7 collected where the task needs 6.
    // The board row claims 19 cells against the default board's 61.
    const std::vector<Case> cases{
        {"not JSON", "{\"v\":1,\"board\":"},
        {"an empty object", "{}"},
        {"a NUL byte", goodText.substr(0, 5) + std::string(1, '\0') + goodText.substr(5)},
        {"another version", with([](RoundSave&) {}).replace(goodText.find("\"v\":1"), 5, "\"v\":2")},
        {"another board", with([](RoundSave& s) { s.boardCells = 19; })},
        {"a cell off the board", with([](RoundSave& s) {
             s.cells[0].index = {40, 40};
         })},
        {"a cell twice", with([](RoundSave& s) { s.cells.push_back(s.cells[0]); })},
        {"a target no task collects", with([](RoundSave& s) { s.cells[0].target = 7; })},
        {"a figure grid out of range", with([](RoundSave& s) { s.pocket[0].grid = 999; })},
        {"a figure id past the count", with([](RoundSave& s) { s.pocket[0].id = s.nextFigureId; })},
        {"a slot out of range", with([](RoundSave& s) { s.pocket[0].slot = 3; })},
        {"a target off its figure", with([](RoundSave& s) {
             s.pocket[0].targetCell = 40;
             s.pocket[0].target = 0;
         })},
        {"other tasks", with([](RoundSave& s) { s.tasks.pop_back(); })},
        {"a count past the task's", with([](RoundSave& s) { s.tasks[0].collected = 7; })},
        {"a lost position", full.Write()},
        {"a won position", won.Write()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture logs;
        RoundBot fresh;
        MirrunGame again(DefaultConfig(), TwoTargets(), &fresh, OrderAssetType::Levels, env.resources,
                         c.text);
        EXPECT_FALSE(again.IsRestored());
        EXPECT_TRUE(logs.Contains("the stored round does not fit"));
        EXPECT_EQ(again.GameState, GameStateType::Play);
        // Nothing of the refused text may remain: the board is empty, the pocket has its three new
        // figures and the task counts are 0, even where most of the stored values were good.
        for (const auto& cell : again.GetBoard().Cells()) EXPECT_TRUE(cell->IsFree());
        EXPECT_EQ(again.GetPocket().Figures().size(), 3u) << "a fresh refill";
        for (const auto& t : *again.Tasks()) EXPECT_EQ(t->CountCollect, 0);
    }
    // The control for all the cases: the text they were made from is accepted, so each refusal
    // comes from its one change.
    RoundBot fine;
    MirrunGame restored(DefaultConfig(), TwoTargets(), &fine, OrderAssetType::Levels, env.resources,
                        goodText);
    EXPECT_TRUE(restored.IsRestored()) << "the unchanged text reads";
}

}  // namespace
}  // namespace roundtest

namespace roundtest {
namespace {

// The fuzz target starts from these; they must stay rounds that read, or it explores nothing.
TEST(RoundSave, TheFuzzSeedsAreRoundsThatRead) {
    const std::filesystem::path seeds =
        std::filesystem::path(MIRRUN_TEST_FIXTURES) / ".." / "fuzz" / "seeds" / "round_save";
    int read = 0;
    // A missing seed directory makes the iterator throw, which fails the test instead of passing
    // over it.
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The round is built without a player and without resources, so reading a stored text must
        // not depend on either. The level has to match the tasks in the seeds; with other targets
        // they would all be refused.
        MirrunGame game(DefaultConfig(), Level({{0, 6}, {1, 5}}), nullptr, OrderAssetType::Levels, nullptr,
                        text);
        EXPECT_TRUE(game.IsRestored()) << entry.path();
        ++read;
    }
    // An empty directory would leave the loop without a single check, so at least two seeds are
    // required.
    EXPECT_GE(read, 2);
}

}  // namespace
}  // namespace roundtest
