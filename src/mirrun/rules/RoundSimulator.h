#pragma once
// RoundSimulator: plays whole rounds of the puzzle on a PlayField, with a GreedyPlayer choosing
// every drop, fast and without any object of the round (no figures, events or views). It is what
// the level measurements run thousands of times.
//
// The rules are those of the round: the board starts with its "test" cells occupied; a refill of
// an empty pocket draws figures uniformly among the figure grids that fit somewhere (none: the
// round is lost); in a round with tasks a figure carries a target when a draw in [0, 100) is above
// 50, of the kind of a task drawn uniformly, on a cell drawn uniformly; cleared lines collect the
// targets on them into the first task of their kind; after every drop the round is won when every
// task is complete, and lost when the pocket is not empty and none of its figures fits.
//
// The random draws are the round's own, in the same order and from the given source, so a round
// played with the same seed and the same drops gives the same figures: the simulator and a
// MirrunGame played by the same player agree round for round (a test checks it).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Random.h"
#include "mirrun/rules/BoardConfig.h"
#include "mirrun/rules/GreedyPlayer.h"
#include "mirrun/rules/PlayField.h"

namespace tavik::mirrun {

struct SimTask {
    int32_t id = 0;
    int32_t count = 0;
};

struct SimRound {
    // A level round: one task per target of the level, in the level's order. The endless round
    // (levelRound false) has none and ends only when it is lost.
    std::vector<SimTask> tasks;
    bool levelRound = true;
    // A round still going after this many drops ends as not won.
    int maxDrops = 2000;
};

struct SimResult {
    bool won = false;
    int drops = 0;  // successful drops
    int lines = 0;  // lines cleared
};

class RoundSimulator {
public:
    // The board grid (its "fill" and "test" cells), the figure grids a refill chooses among, in
    // the configuration's order, the number of figures a refill adds, and the player's weights.
    RoundSimulator(const HexBoardConfig& board, const std::vector<HexBoardConfig>& figures, int pocketSize,
                   PlanWeights weights = {});
    // The player keeps a reference to the field.
    RoundSimulator(const RoundSimulator&) = delete;
    RoundSimulator& operator=(const RoundSimulator&) = delete;

    // False when the board is too large for a PlayField, or a round's tasks name more kinds than
    // a FieldState tracks (Play then gives a round that is not won).
    bool IsUsable() const { return _field.IsUsable(); }
    const PlayField& Field() const { return _field; }
    // The occupation the board starts with.
    const FieldState& Start() const { return _start; }

    // One round, drawing from `random`, with drops chosen by a player of `skill`.
    SimResult Play(const SimRound& round, PlayerSkill skill, engine::Random& random);

private:
    RoundSimulator(const Board& board, const std::vector<HexBoardConfig>& figures, int pocketSize,
                   PlanWeights weights);

    PlayField _field;
    FieldState _start;
    std::vector<int> _gridShapes;  // the shape of each figure grid, in configuration order
    std::vector<int> _gridCells;   // the number of cells of each figure grid
    int _pocketSize = 3;
    std::optional<GreedyPlayer> _player;
};

}  // namespace tavik::mirrun
