#pragma once
// The puzzle round's hints, named by the LogicClass of the game configuration's hints:
//
//   HammerHint  targeted: clears the occupied board cell the player taps.
//   BombHint    targeted: clears the tapped board cell and its six neighbours (those occupied).
//   BulbHint    immediate: finds a drop of a pocket figure that fits and has the round show its
//               cells for a moment (MirrunGame::OnHintShowDrop); when no pocket figure fits, the
//               round says so (MirrunGame::OnHintNoDrop) and the hint does not count as used.
//
// A cleared cell goes through the cell's usual completion (its clear animation); it scores no
// points and a target it carries is not collected. The hammer and the bomb cannot be used on an
// empty board, and a tap that would clear nothing is refused (nothing is paid for it).
// All three work on a MirrunGame only; given another round they refuse.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "game/Hint.h"

namespace tavik::mirrun {

class Board;
class BoardCell;
class Figure;

class HammerHint final : public Hint {
public:
    static constexpr std::string_view Name = "HammerHint";
    std::string_view ClassName() const override { return Name; }
    bool Run(Game&) override { return false; }
    bool CanUse(Game& game) override;
    bool NeedsTarget() const override { return true; }
    bool RunAt(Game& game, engine::Vec2Int place) override;
};

class BombHint final : public Hint {
public:
    static constexpr std::string_view Name = "BombHint";
    std::string_view ClassName() const override { return Name; }
    bool Run(Game&) override { return false; }
    bool CanUse(Game& game) override;
    bool NeedsTarget() const override { return true; }
    bool RunAt(Game& game, engine::Vec2Int place) override;

    // The board cells the bomb takes at `place`: the cell there and its six neighbours that are on
    // the board (in that order); empty when `place` is not a board cell.
    static std::vector<BoardCell*> BlastCells(const Board& board, engine::Vec2Int place);
};

class BulbHint final : public Hint {
public:
    static constexpr std::string_view Name = "BulbHint";
    std::string_view ClassName() const override { return Name; }
    bool Run(Game& game) override;

    // A drop the bulb would show: a pocket figure and the board cells it would take.
    struct Drop {
        Figure* figure = nullptr;
        std::vector<BoardCell*> cells;  // in the figure's cell order
    };
    // Among every fitting drop of every pocket figure, the one that completes the most lines
    // (the first found in pocket order, then board cell order, among equals); none when no
    // figure fits.
    static std::optional<Drop> FindDrop(const Board& board,
                                        const std::vector<std::shared_ptr<Figure>>& figures);
};

}  // namespace tavik::mirrun
