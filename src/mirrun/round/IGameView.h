#pragma once
// How the puzzle round hands its model to the round's view.
#include <memory>
#include <vector>

namespace tavik::mirrun {

class Board;
class Pocket;
class Task;
class Scores;

class IGameView {
public:
    virtual ~IGameView() = default;
    // Called once from the round's constructor, after the board, pocket, tasks and score keeper
    // exist and before the first figure is put into the pocket, so the board, pocket, task and
    // score views can attach (subscribe to Pocket::OnAddedFigure, Task::OnRefresh,
    // Scores::OnIncrease, set cell views ...). `tasks` is null in the endless round and in a level
    // round without a level model; `scores` is null outside the endless round. All four live as
    // long as the round. The view must not destroy the round from inside Init.
    virtual void Init(Board& board, Pocket& pocket, const std::vector<std::shared_ptr<Task>>* tasks,
                      Scores* scores) = 0;
};

}  // namespace tavik::mirrun
