#pragma once
// The task of a level round for one target kind, and the score keeper of the endless round.
#include <cstdint>

#include "engine/base/Event.h"
#include "mirrun/rules/Board.h"
#include "mirrun/rules/Cell.h"
#include "mirrun/rules/ViewInterfaces.h"

namespace tavik::mirrun {

class Task {
public:
    Task(int32_t id, int32_t count) : Id(id), CountMax(count) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    int32_t Id = 0;            // target kind
    int32_t CountMax = 0;      // how many must be collected
    int32_t CountCollect = 0;  // how many have been collected

    bool IsComplete() const { return CountCollect >= CountMax; }

    // Not owned; the task view sets it and clears it (SetView(nullptr)) when it goes away.
    void SetView(ITaskView* view) { _view = view; }
    ITaskView* View() const { return _view; }

    // Counts the target (up to CountMax, raising OnRefresh), then asks the target to fly to this
    // task's view (also when the task is already complete; nothing without a view).
    void CompleteTarget(Target& target);

    engine::Event<> OnRefresh;  // the count changed

private:
    ITaskView* _view = nullptr;
};

// Points of the endless round. Listens to the board: every drop that completes lines adds
// cells x lines x Combo x 10 (a cell on two completed lines counts twice) after raising Combo by
// one; a drop that completes nothing resets Combo. Sums saturate at the 32-bit maximum.
class Scores {
public:
    // Subscribes to the board's OnCompleteLines and OnNotCompleteLines (until destroyed). The
    // board must outlive the subscriptions or be destroyed after the keeper (both are owned by
    // the round; the connections are safe either way).
    Scores(Board& board, int32_t bestScore);
    Scores(const Scores&) = delete;
    Scores& operator=(const Scores&) = delete;

    int32_t CurrentScore = 0;
    int32_t MaxScore = 0;  // the stored best score at the start of the round
    int32_t Combo = 0;

    engine::Event<int32_t> OnIncrease;  // points were added; the argument is the increase

    void OnCompleteLines(const std::vector<const BoardLine*>& lines);
    void OnNotCompleteLines() { Combo = 0; }

private:
    engine::Connection _completeLines;
    engine::Connection _notCompleteLines;
};

}  // namespace tavik::mirrun
