/*
 * Searches sequences of drops depth first and returns the first drop of the best one. Choose
 * resets the per-call state and starts Search, which copies the board and goal for each branch, so
 * nothing has to be undone. A finished sequence reaches Keep, directly when it wins and through
 * AddLeaf with a cheap score otherwise. Finish adds the refill count only to the leaves still in
 * _top, so a sequence pushed out on its cheap score is not reconsidered, however many shapes would
 * fit.
 */
#include "mirrun/rules/GreedyPlayer.h"

#include <algorithm>
#include <bit>

namespace tavik::mirrun {

namespace {
constexpr double kWinScore = 1e9;
}

GreedyPlayer::GreedyPlayer(const PlayField& field, std::vector<int> refillShapes, PlanWeights weights)
    : _field(field), _refillShapes(std::move(refillShapes)), _w(weights) {
    _top.reserve(TopCount);
}

PlanMove GreedyPlayer::Choose(const FieldState& state, std::span<const PlanPiece> pocket,
                              const PlanGoal& goal, PlayerSkill skill) {
    _top.clear();
    _sequences = 0;
    // More pieces than the used-piece bits could name are not searched beyond the first 32.
    _pocket = pocket.first(std::min<size_t>(pocket.size(), 32));
    _depthLimit =
        skill == PlayerSkill::Strong ? std::min<int>(MaxDepth, static_cast<int>(_pocket.size())) : 1;
    if (_pocket.empty() || !_field.IsUsable()) return {};
    Search(0, state, goal, 0u, -1, false, 0.0, {});
    if (_top.empty()) return {};

    const Leaf* best = nullptr;
    double bestScore = 0.0;
    for (const Leaf& leaf : _top) {
        const double score = Finish(leaf);
        // _top is unordered, so a tie must be settled by the order of discovery, not by position.
        if (!best || score > bestScore || (score == bestScore && leaf.order < best->order)) {
            best = &leaf;
            bestScore = score;
        }
    }
    return best->first;
}

void GreedyPlayer::Search(int depth, const FieldState& state, const PlanGoal& goal, uint32_t used,
                          int previousPiece, bool previousCleared, double gained, PlanMove first) {
    const int count = static_cast<int>(_pocket.size());
    // Shifting a 32-bit value by 32 is undefined, hence the separate full mask; three pieces give
    // binary 111.
    const uint32_t all = count >= 32 ? ~0u : (1u << count) - 1u;
    bool anyFits = false;
    for (int i = 0; i < count; ++i) {
        if (used & (1u << i)) continue;
        const PlanPiece& piece = _pocket[static_cast<size_t>(i)];
        // A skipped piece never gets its used bit, so a pocket holding one never counts as empty.
        if (piece.shape < 0) continue;
        // Of two equal pieces still in the pocket only the first is tried: the other gives the
        // same sequences.
        bool twin = false;
        // With pieces A, A, B the second A is passed over while the first is unused, and tried
        // once the first has been placed.
        for (int j = 0; j < i && !twin; ++j)
            twin = !(used & (1u << j)) && _pocket[static_cast<size_t>(j)] == piece;
        if (twin) continue;
        const FieldShape& shape = _field.Shape(piece.shape);
        const auto& placements = shape.Placements();
        for (size_t p = 0; p < placements.size(); ++p) {
            if (placements[p].cells.Intersects(state.filled)) continue;
            // Set before the ordering skip below, so a placement skipped only as a duplicate order
            // does not make this position look like a dead end.
            anyFits = true;
            FieldState next = state;
            const DropOutcome out = _field.Drop(next, shape, p, piece.targetCell, piece.kind);
            const bool cleared = out.lines > 0;
            // Two drops that clear nothing give the same board in either order: follow the order
            // of the pocket only.
            if (depth > 0 && i < previousPiece && !previousCleared && !cleared) continue;

            PlanGoal nextGoal = goal;
            int useful = 0;
            // Starts false in an endless round, so no sequence there can end as a win.
            bool met = goal.winnable;
            for (size_t k = 0; k < FieldState::MaxKinds; ++k) {
                // Only targets still needed earn points: with 3 collected and 2 needed, useful
                // grows by 2 and the need drops to 0.
                const int32_t u = std::min(out.collected[k], nextGoal.need[k]);
                nextGoal.need[k] -= u;
                useful += u;
                if (nextGoal.need[k] > 0) met = false;
            }
            const double g = gained + out.lines * _w.line + useful * _w.target;
            // The root drop is passed down unchanged, because it is all that Choose returns.
            const PlanMove move = depth == 0 ? PlanMove{i, p} : first;
            const uint32_t nextUsed = used | (1u << i);
            if (met) {
                Leaf leaf;
                // A win on the first drop scores 1e9 and one on the third 1e9 - 2, so the sooner
                // win ranks higher.
                leaf.score = kWinScore - depth;
                leaf.first = move;
                leaf.won = true;
                Keep(std::move(leaf));
                continue;
            }
            const bool pocketEmpty = nextUsed == all;
            if (pocketEmpty || depth + 1 >= _depthLimit)
                AddLeaf(next, nextGoal, 0, pocketEmpty, g, move);
            else
                Search(depth + 1, next, nextGoal, nextUsed, i, cleared, g, move);
        }
    }
    // Nothing more fits: the sequence ends here with pieces it could not place.
    if (!anyFits && depth > 0) AddLeaf(state, goal, _depthLimit - depth, false, gained, first);
}

void GreedyPlayer::AddLeaf(const FieldState& state, const PlanGoal& goal, int unplaced, bool pocketEmpty,
                           double gained, PlanMove first) {
    Leaf leaf;
    const int freeCells = (_field.AllCells() - state.filled).Count();
    int wanted = 0;
    for (size_t k = 0; k < FieldState::MaxKinds; ++k)
        if (goal.need[k] > 0) wanted += std::min(goal.need[k], state.targets[k].Count());
    int freePairs = 0;
    const int holes = _field.Isolated(_field.AllCells() - state.filled, freePairs);
    // With the default weights, 20 free cells, 1 hole, 30 free pairs, 2 wanted targets and 1
    // unplaced piece add 10 - 3 + 90 + 2 - 120 = -21 to what was gained.
    leaf.score = gained + freeCells * _w.freeCell - holes * _w.isolatedHole + freePairs * _w.freePair +
                 wanted * _w.targetOnBoard - unplaced * _w.unplaced;
    leaf.first = first;
    leaf.state = state;
    leaf.pocketEmpty = pocketEmpty;
    Keep(std::move(leaf));
}

void GreedyPlayer::Keep(Leaf&& leaf) {
    leaf.order = _sequences++;
    if (_top.size() < TopCount) {
        _top.push_back(std::move(leaf));
        // _worst means nothing until the list is full, so it is first computed here.
        if (_top.size() == TopCount) {
            _worst = 0;
            for (size_t k = 1; k < _top.size(); ++k)
                if (_top[k].score < _top[_worst].score) _worst = k;
        }
        return;
    }
    // Strictly better only: among equal scores the earlier ones stay.
    if (leaf.score <= _top[_worst].score) return;
    _top[_worst] = std::move(leaf);
    // The replaced slot may no longer be the lowest, so all are compared again; among equal lowest
    // scores the latest found becomes the next to go.
    for (size_t k = 0; k < _top.size(); ++k)
        if (_top[k].score < _top[_worst].score ||
            (_top[k].score == _top[_worst].score && _top[k].order > _top[_worst].order))
            _worst = k;
}

double GreedyPlayer::Finish(const Leaf& leaf) const {
    if (leaf.won) return leaf.score;
    int fits = 0;
    // Repeated shapes count each time, so a shape offered more often weighs more.
    for (int shape : _refillShapes) fits += _field.Fits(shape, leaf.state.filled) ? 1 : 0;
    double score = leaf.score + fits * _w.shapeFits;
    if (leaf.pocketEmpty && fits == 0) score -= _w.stuck;
    return score;
}

}  // namespace tavik::mirrun
