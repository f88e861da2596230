#pragma once
// RoundSave: a level round in progress as a text, for the free text of its level's progress entry,
// and the checks that let a stored round back in only when it fits the level it is read for.
//
// The text is compact JSON:
//   {"v":1,"board":61,"next":27,
//    "cells":[[x,y,f,t],...],          every occupied board cell: index, figure id (its picture),
//                                      target kind or -1
//    "pocket":[[g,id,slot,c,t],...],   every pocket figure in pocket order: figure grid (index in
//                                      the configuration's figures), figure id, pocket slot, the
//                                      cell (in figure cell order) with a target or -1, its kind
//    "tasks":[[id,collected],...],     every task in task order
//    "hints":[[class,uses],...]}       every hint used in this round (its class name), in the order
//                                      of first use; absent when none was used
// "board" is the number of board cells (a level on another grid does not read), "next" the next
// figure id. The endless round's score is not part of it: only level rounds are stored.
//
// Read refuses (with the reason) anything that does not fit the board, the figures, the pocket
// size and the tasks it is read against: another version or board, a cell off the board or twice,
// a target kind no task has, a figure grid out of range, a figure id used twice or not below
// "next", a slot out of range or twice, a target cell out of the figure, a task list that differs
// from the level's or a count out of range, a hint entry that is not a name and a count or names
// a hint twice, and any text that is not such JSON. A hint the configuration does not list is
// passed over (its count means nothing to this round). Bounded: no list longer than the board,
// the pocket or the configuration's hints is accepted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace tavik::mirrun {

class Board;
class MirrunGame;
class MirrunGameConfig;
class Task;

struct RoundSave {
    static constexpr int32_t Version = 1;

    struct CellState {
        engine::Vec2Int index;
        int32_t figureId = 0;
        int32_t target = -1;
        bool operator==(const CellState&) const = default;
    };
    struct FigureState {
        int32_t grid = 0;
        int32_t id = 0;
        int32_t slot = 0;
        int32_t targetCell = -1;
        int32_t target = -1;
        bool operator==(const FigureState&) const = default;
    };
    struct TaskState {
        int32_t id = 0;
        int32_t collected = 0;
        bool operator==(const TaskState&) const = default;
    };
    struct HintState {
        std::string className;
        int32_t uses = 0;
        bool operator==(const HintState&) const = default;
    };

    int32_t boardCells = 0;
    int32_t nextFigureId = 0;
    std::vector<CellState> cells;
    std::vector<FigureState> pocket;
    std::vector<TaskState> tasks;
    std::vector<HintState> hints;
    bool operator==(const RoundSave&) const = default;

    // The state of `game` now (its pocket figures' grids found by shape in the configuration).
    static RoundSave Of(const MirrunGame& game);
    std::string Write() const;

    // Parses and checks the text against a round of this configuration, board and tasks.
    static struct RoundSaveRead Read(std::string_view text, const MirrunGameConfig& config,
                                     const Board& board, const std::vector<std::shared_ptr<Task>>& tasks);
};

struct RoundSaveRead {
    std::optional<RoundSave> save;
    std::string error;  // why it does not fit, when there is no save
};

}  // namespace tavik::mirrun
