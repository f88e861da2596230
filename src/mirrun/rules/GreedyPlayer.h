#pragma once
// GreedyPlayer: chooses the next drop on a PlayField, for the autoplay bot and the level
// measurements. Two skills:
//
//   Strong     every order and every placement of all the pocket's pieces (up to MaxDepth of
//              them); a sequence ends early where it wins. The first drop of the best sequence
//              is played; the next drop searches again with what is left.
//   OneFigure  every piece and placement of the next drop alone, as a player who thinks one
//              figure at a time.
//
// A sequence is scored by what it does and where it leaves the board: the targets it collects
// toward tasks that still want them, the lines it clears, the free cells and how many of them lie
// next to each other, the isolated holes (free cells without a free neighbour), the wanted
// targets lying on the board, and how many of the
// refill shapes still fit somewhere; a piece it cannot place costs much, and leaving an empty
// pocket on a board where no refill shape fits costs more. A win beats everything, a sooner win a
// later one. Ties keep the first sequence found (pieces in pocket order, placements in board
// order), so a choice depends only on its inputs: the same position gives the same drop.
//
// Cost: the strong search looks at every sequence once; the orders of two drops that clear
// nothing lead to the same board, and only one of them is followed. The expensive "shapes that
// still fit" is counted for the best few sequences only (TopCount). A player object keeps scratch
// buffers: use one per thread.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "mirrun/rules/PlayField.h"

namespace tavik::mirrun {

// A figure in the pocket as the player sees it.
struct PlanPiece {
    int shape = -1;       // its shape on the field (PlayField::ShapeOf)
    int targetCell = -1;  // the figure cell that carries a target, or -1
    int kind = -1;        // that target's kind, or -1 when it counts for nothing
    bool operator==(const PlanPiece&) const = default;
};

// What the round still asks for.
struct PlanGoal {
    // Targets still wanted, by kind (0 for a kind without a task or with its task complete).
    std::array<int32_t, FieldState::MaxKinds> need{};
    // True in a level round (won when every need is 0), false in the endless round.
    bool winnable = false;
};

struct PlanMove {
    int piece = -1;        // position in the pocket given to Choose
    size_t placement = 0;  // placement of that piece's shape
    bool IsValid() const { return piece >= 0; }
};

enum class PlayerSkill { Strong, OneFigure };

// The weights of the score, in units of one free cell. Tuned with the level measurements: the
// pairs of neighbouring free cells (a board kept in one piece) matter most after the targets.
struct PlanWeights {
    double target = 30.0;        // a target collected toward a task that wants it
    double line = 8.0;           // a line cleared
    double freeCell = 0.5;       // a free cell at the end
    double freePair = 3.0;       // two neighbouring free cells at the end
    double isolatedHole = 3.0;   // subtracted per free cell without a free neighbour
    double targetOnBoard = 1.0;  // a wanted target lying on the board at the end
    double shapeFits = 4.0;      // a refill shape that still fits somewhere
    double unplaced = 120.0;     // subtracted per piece the sequence cannot place
    double stuck = 1000.0;       // subtracted when the pocket ends empty and no shape fits
};

class GreedyPlayer {
public:
    static constexpr int MaxDepth = 3;
    static constexpr int TopCount = 12;

    // `field` must outlive the player. `refillShapes`: the shapes a refill chooses among (shape
    // ids of `field`, repeated as often as the refill offers them).
    GreedyPlayer(const PlayField& field, std::vector<int> refillShapes, PlanWeights weights = {});

    // The drop to play, or an invalid move when no piece fits anywhere.
    PlanMove Choose(const FieldState& state, std::span<const PlanPiece> pocket, const PlanGoal& goal,
                    PlayerSkill skill);

    // Sequences scored by the last Choose (for benchmarks).
    int64_t LastSequences() const { return _sequences; }

private:
    struct Leaf {
        double score = 0.0;
        PlanMove first;
        FieldState state;
        int64_t order = 0;  // when it was found; the earlier wins a tie
        bool pocketEmpty = false;
        bool won = false;
    };

    void Search(int depth, const FieldState& state, const PlanGoal& goal, uint32_t used, int previousPiece,
                bool previousCleared, double gained, PlanMove first);
    void AddLeaf(const FieldState& state, const PlanGoal& goal, int unplaced, bool pocketEmpty, double gained,
                 PlanMove first);
    void Keep(Leaf&& leaf);
    double Finish(const Leaf& leaf) const;

    const PlayField& _field;
    std::vector<int> _refillShapes;
    PlanWeights _w;

    // Per Choose.
    std::span<const PlanPiece> _pocket;
    int _depthLimit = 1;
    int64_t _sequences = 0;
    std::vector<Leaf> _top;  // the best leaves, at most TopCount, unordered
    size_t _worst = 0;       // position of the lowest score in _top once it is full
};

}  // namespace tavik::mirrun
