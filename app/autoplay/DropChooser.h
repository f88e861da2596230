#pragma once
// DropChooser: where a bot drops next, from the round's model: a pocket figure that has a view
// and the board cell of its first cell, always a place the rules accept. Random picks uniformly
// among every such drop (the shared random source); Greedy and OneFigure take the best drop of the
// GreedyPlayer (mirrun/rules/GreedyPlayer.h: the whole pocket planned, or one figure at a time),
// falling back to random on a board the player cannot read. Used by the pointer bot (AutoPlay) and
// the key bot (KeyAutoPlay).
//
// BeginRound once per round (before the first Choose); the chooser keeps nothing of the round but
// its own field. Main thread only.
#include <memory>
#include <optional>

#include "engine/base/Math.h"

namespace tavik::mirrun {

class Figure;
class GreedyPlayer;
class MirrunGame;
class PlayField;

enum class DropSkill { Random, Greedy, OneFigure };

class DropChooser {
public:
    struct Drop {
        std::shared_ptr<Figure> figure;
        engine::Vec2Int cell{};  // the board cell of the figure's first cell
    };

    explicit DropChooser(DropSkill skill = DropSkill::Random);
    ~DropChooser();

    void BeginRound(const MirrunGame& game);
    // None when no pocket figure fits anywhere.
    std::optional<Drop> Choose(MirrunGame& game);

private:
    std::optional<Drop> ChooseGreedy(MirrunGame& game);

    DropSkill _skill;
    // The greedy player's view of the round (made when a round begins).
    std::unique_ptr<PlayField> _field;
    std::unique_ptr<GreedyPlayer> _player;
};

}  // namespace tavik::mirrun
