/*
 * Plays complete rounds on plain data instead of round objects. The constructor turns the board
 * and figure grids into a field, a start state and a list of shapes; a round then works on its own
 * copy of the start state, its own pocket and its own count of targets still needed. Control
 * alternates between a refill, the player's choice, the drop on the field and a test for the end.
 */
#include "mirrun/rules/RoundSimulator.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace tavik::mirrun {

RoundSimulator::RoundSimulator(const HexBoardConfig& board, const std::vector<HexBoardConfig>& figures,
                               int pocketSize, PlanWeights weights)
    : RoundSimulator(Board(board), figures, pocketSize, weights) {}

// The public constructor delegates here so that one Board serves both the field and the start
// state. The player is made last because it is given the finished shape list. A pocket size of 0
// or less becomes 1, so a refill that finds a fitting figure adds at least one.
RoundSimulator::RoundSimulator(const Board& board, const std::vector<HexBoardConfig>& figures, int pocketSize,
                               PlanWeights weights)
    : _field(board), _pocketSize(std::max(1, pocketSize)) {
    _start = _field.StateOf(board, [](int32_t) { return -1; });
    for (const HexBoardConfig& grid : figures) {
        // Without a target no random number is drawn.
        const std::shared_ptr<Figure> figure = Figure::Create(0, grid);
        _gridShapes.push_back(_field.ShapeOf(*figure));
        _gridCells.push_back(static_cast<int>(figure->Cells().size()));
    }
    _player.emplace(_field, _gridShapes, weights);
}

SimResult RoundSimulator::Play(const SimRound& round, PlayerSkill skill, engine::Random& random) {
    SimResult result;
    if (!_field.IsUsable()) return result;

    // A target goes to the first task of its kind; the kind of a task is the position of the first
    // task with its id, and a later task with the same id never collects anything.
    const size_t taskCount = round.tasks.size();
    std::vector<int> kindOfTask(taskCount, -1);
    int kinds = 0;
    bool winnable = round.levelRound;
    std::array<int32_t, FieldState::MaxKinds> need{};
    for (size_t t = 0; t < taskCount; ++t) {
        // Task ids 7, 9, 7 give kinds 0, 1, 0. Only the first task of a kind sets the need.
        for (size_t u = 0; u < t && kindOfTask[t] < 0; ++u)
            if (round.tasks[u].id == round.tasks[t].id) kindOfTask[t] = kindOfTask[u];
        if (kindOfTask[t] >= 0) {
            winnable = false;  // a second task of a kind is never completed
            continue;
        }
        // Tested before the need array is indexed, which has room for MaxKinds entries. No random
        // number has been drawn yet.
        if (kinds >= FieldState::MaxKinds) {
            engine::Log::Error(engine::Format("RoundSimulator: more than {0} kinds of target; not played",
                                              FieldState::MaxKinds));
            return result;
        }
        kindOfTask[t] = kinds;
        need[static_cast<size_t>(kinds)] = std::max(0, round.tasks[t].count);
        ++kinds;
    }
    const bool drawsTargets = round.levelRound && taskCount > 0;

    FieldState state = _start;
    std::vector<PlanPiece> pocket;
    pocket.reserve(static_cast<size_t>(_pocketSize));
    std::vector<size_t> candidates;
    enum class End { Play, Win, Lose } end = End::Play;

    // With no tasks, or only zero counts, this is true at once, so a level round is won with 0
    // drops as soon as the first refill finds a fitting figure.
    auto allComplete = [&] {
        if (!winnable) return false;
        for (int k = 0; k < kinds; ++k)
            if (need[static_cast<size_t>(k)] > 0) return false;
        return true;
    };
    auto checkEnd = [&] {
        if (end != End::Play) return;
        if (round.levelRound && allComplete()) {
            end = End::Win;
            return;
        }
        // An empty pocket is no loss yet: the refill that follows decides that.
        if (pocket.empty()) return;
        for (const PlanPiece& piece : pocket)
            if (_field.Fits(piece.shape, state.filled)) return;
        end = End::Lose;
    };
    auto refill = [&] {
        candidates.clear();
        for (size_t g = 0; g < _gridShapes.size(); ++g)
            if (_field.Fits(_gridShapes[g], state.filled)) candidates.push_back(g);
        if (candidates.empty()) {
            if (end == End::Play) end = End::Lose;
            return;
        }
        for (int n = 0; n < _pocketSize; ++n) {
            // The same figure can be drawn more than once, since the candidates are not reduced
            // between draws.
            const size_t g =
                candidates[static_cast<size_t>(random.Range(0, static_cast<int32_t>(candidates.size())))];
            PlanPiece piece;
            piece.shape = _gridShapes[g];
            // Draws 51 to 99 give a target, 49 in 100. The draws run figure, chance, task, cell;
            // another order would change the round a seed produces.
            if (drawsTargets && random.Range(0, 100) > 50) {
                const auto t = static_cast<size_t>(random.Range(0, static_cast<int32_t>(taskCount)));
                piece.kind = kindOfTask[t];
                piece.targetCell = random.Range(0, _gridCells[g]);
            }
            pocket.push_back(piece);
        }
        checkEnd();
    };

    refill();
    PlanGoal goal;
    goal.winnable = winnable;
    while (end == End::Play && result.drops < round.maxDrops) {
        goal.need = need;
        const PlanMove move = _player->Choose(state, pocket, goal, skill);
        if (!move.IsValid()) break;  // cannot happen while the round is in play
        const PlanPiece piece = pocket[static_cast<size_t>(move.piece)];
        const DropOutcome out =
            _field.Drop(state, _field.Shape(piece.shape), move.placement, piece.targetCell, piece.kind);
        ++result.drops;
        result.lines += out.lines;
        // Surplus targets are dropped: a need of 2 with 3 collected becomes 0, not -1.
        for (size_t k = 0; k < FieldState::MaxKinds; ++k) need[k] = std::max(0, need[k] - out.collected[k]);
        pocket.erase(pocket.begin() + move.piece);
        checkEnd();
        if (end == End::Play && pocket.empty()) refill();
    }
    // Stopping at the drop limit leaves the end at Play, which counts as not won.
    result.won = end == End::Win;
    return result;
}

}  // namespace tavik::mirrun
