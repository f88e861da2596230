// The level measurements stand on the simulator playing the round's rules: a MirrunGame played
// through its figures' touch events by the greedy player and the simulator with the same seed
// play the same round, on the configured board and on level boards with holes and pre-filled
// cells. And the measurement itself: repeatable, and the same on one thread or many.
#include <gtest/gtest.h>

#include <thread>

#include "RoundTestSupport.h"
#include "mirrun/round/LevelMeasure.h"
#include "mirrun/rules/GreedyPlayer.h"
#include "mirrun/rules/PlayField.h"
#include "mirrun/rules/RoundSimulator.h"

namespace roundtest {
namespace {

using tavik::HexBoardConfig;
using tavik::HexGrids;
using tavik::mirrun::FieldState;
using tavik::mirrun::GreedyPlayer;
using tavik::mirrun::LevelMeasure;
using tavik::mirrun::PlanGoal;
using tavik::mirrun::PlanPiece;
using tavik::mirrun::PlayerSkill;
using tavik::mirrun::PlayField;

struct Played {
    bool won = false;
    int drops = 0;
    int lines = 0;
};

// One level round of the game, every drop chosen by the greedy player and made through the
// figures' touch events.
Played PlayGame(const std::shared_ptr<MirrunGameConfig>& config, const LevelModel& level, PlayerSkill skill,
                uint64_t seed) {
    engine::Random::Shared().Seed(seed);
    RoundBot bot;
    MirrunGame game(config, level, &bot, OrderAssetType::Levels, nullptr);
    bot.Attach(game);
    Played played;
    game.GetBoard().OnCompleteLines.Add([&played](const std::vector<const tavik::mirrun::BoardLine*>& lines) {
        played.lines += static_cast<int>(lines.size());
    });
    PlayField field(game.GetBoard());
    std::vector<int> shapes;
    for (const auto& grid : config->Figures())
        shapes.push_back(field.ShapeOf(*tavik::mirrun::Figure::Create(0, grid)));
    GreedyPlayer player(field, shapes);
    const auto& tasks = *game.Tasks();
    auto kindOf = [&tasks](int32_t id) {
        for (size_t t = 0; t < tasks.size(); ++t)
            if (tasks[t]->Id == id) return static_cast<int>(t);
        return -1;
    };
    while (game.GameState == GameStateType::Play && played.drops < 2000) {
        PlanGoal goal;
        goal.winnable = true;
        for (size_t t = 0; t < tasks.size(); ++t)
            goal.need[t] = std::max(0, tasks[t]->CountMax - tasks[t]->CountCollect);
        std::vector<PlanPiece> pieces;
        for (const auto& figure : game.GetPocket().Figures()) {
            PlanPiece piece{field.ShapeOf(*figure), -1, -1};
            for (size_t k = 0; k < figure->Cells().size(); ++k)
                if (const auto* target = figure->Cells()[k]->GetTarget()) {
                    piece.targetCell = static_cast<int>(k);
                    piece.kind = kindOf(target->Id());
                }
            pieces.push_back(piece);
        }
        const auto move = player.Choose(field.StateOf(game.GetBoard(), kindOf), pieces, goal, skill);
        if (!move.IsValid()) break;
        const auto figure = game.GetPocket().Figures()[static_cast<size_t>(move.piece)];
        const auto& placement =
            field.Shape(pieces[static_cast<size_t>(move.piece)].shape).Placements()[move.placement];
        const size_t before = game.GetPocket().Figures().size();
        bot.Drop(*figure, field.IndexOf(placement.start));
        // Every drop the player chooses is one the round takes.
        EXPECT_TRUE(game.GetPocket().Figures().size() != before || before == 1) << "drop refused";
        ++played.drops;
    }
    played.won = game.GameState == GameStateType::Win;
    return played;
}

HexBoardConfig Outline(const char* name) { return *HexGrids::Outline(name); }

// Pre-filled cells every few free cells of a grid.
HexBoardConfig Prefilled(HexBoardConfig grid, int every) {
    int n = 0;
    for (auto& code : grid.Cells)
        if (code == "1" && ++n % every == 0) code = "2";
    return grid;
}

TEST(SimulatorAgreement, TheSimulatorPlaysTheGamesRoundDropForDrop) {
    struct Case {
        const char* name;
        std::optional<HexBoardConfig> board;  // the level's own board
        std::vector<TargetModel> targets;
        PlayerSkill skill;
    };
    const Case cases[] = {
        {"configured board, strong", std::nullopt, {{0, 6}, {1, 5}}, PlayerSkill::Strong},
        {"configured board, one figure", std::nullopt, {{0, 8}}, PlayerSkill::OneFigure},
        {"ring with pre-filled cells", Prefilled(Outline("ring"), 9), {{0, 5}, {2, 4}}, PlayerSkill::Strong},
        {"small hexagon, one figure", Outline("hex4"), {{1, 12}, {0, 6}}, PlayerSkill::OneFigure},
        {"hexagon with holes", Prefilled(Outline("hex6_holes"), 13), {{0, 7}}, PlayerSkill::Strong},
    };
    const auto config = DefaultConfig();
    int lost = 0;
    for (const Case& c : cases) {
        LevelModel level = Level(c.targets);
        level._b = c.board;
        const HexBoardConfig& board = LevelMeasure::BoardOf(*config, level);
        tavik::mirrun::RoundSimulator simulator(board, config->Figures(), config->CountFiguresInPocket());
        const auto round = LevelMeasure::RoundOf(level, 2000);
        for (uint64_t seed : {3u, 17u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            const Played game = PlayGame(config, level, c.skill, seed);
            engine::Random random(seed);
            const auto simulated = simulator.Play(round, c.skill, random);
            EXPECT_EQ(simulated.won, game.won);
            EXPECT_EQ(simulated.drops, game.drops);
            EXPECT_EQ(simulated.lines, game.lines);
            EXPECT_GT(game.drops, 3);
            lost += game.won ? 0 : 1;
        }
    }
    EXPECT_LT(lost, 10);  // most of these rounds are won
}

TEST(LevelMeasure, FiguresAreRepeatableAndTheSameOnSeveralThreads) {
    const auto config = DefaultConfig();
    std::vector<LevelModel> levels = {Level({{0, 5}}), Level({{0, 6}, {1, 6}})};
    levels[1]._b = Outline("hex4");
    tavik::mirrun::MeasureOptions options;
    options.rounds = 20;
    const auto one = LevelMeasure::MeasureAll(*config, levels, options);
    options.parallelFor = [](size_t count, const std::function<void(size_t)>& work) {
        std::vector<std::thread> threads;
        for (int t = 0; t < 3; ++t)
            threads.emplace_back([&, t] {
                for (size_t i = static_cast<size_t>(t); i < count; i += 3) work(i);
            });
        for (auto& th : threads) th.join();
    };
    const auto many = LevelMeasure::MeasureAll(*config, levels, options);
    ASSERT_EQ(one.size(), 2u);
    ASSERT_EQ(many.size(), 2u);
    for (size_t l = 0; l < 2; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(one[l].strong.rounds, 20);
        EXPECT_EQ(one[l].oneFigure.rounds, 20);
        EXPECT_EQ(one[l].strong.wins, many[l].strong.wins);
        EXPECT_EQ(one[l].strong.medianDrops, many[l].strong.medianDrops);
        EXPECT_EQ(one[l].oneFigure.wins, many[l].oneFigure.wins);
        EXPECT_EQ(one[l].oneFigure.medianDrops, many[l].oneFigure.medianDrops);
    }
    // Five targets on the big board: every round won, in a handful of drops.
    EXPECT_EQ(one[0].strong.wins, 20);
    EXPECT_GT(one[0].strong.medianDrops, 2.0);
    EXPECT_LT(one[0].strong.medianDrops, 30.0);
    // Twelve on the small board take longer.
    EXPECT_GT(one[1].strong.medianDrops, one[0].strong.medianDrops);
    // A level measured alone gives what it gave among others.
    options.parallelFor = {};
    const auto alone = LevelMeasure::Measure(*config, levels[1], options);
    EXPECT_EQ(alone.strong.wins, one[1].strong.wins);
    EXPECT_EQ(alone.strong.medianDrops, one[1].strong.medianDrops);
}

TEST(LevelMeasure, MedianOfWonRounds) {
    EXPECT_EQ(LevelMeasure::Median({}), 0.0);
    EXPECT_EQ(LevelMeasure::Median({7}), 7.0);
    EXPECT_EQ(LevelMeasure::Median({9, 1, 5}), 5.0);
    EXPECT_EQ(LevelMeasure::Median({4, 1, 10, 2}), 3.0);
}

}  // namespace
}  // namespace roundtest
