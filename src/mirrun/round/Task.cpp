/*
 * Counts collected targets toward a goal and turns completed board lines into points, announcing
 * both through events.
 */
#include "mirrun/round/Task.h"

#include <algorithm>
#include <limits>

namespace tavik::mirrun {

void Task::CompleteTarget(Target& target) {
    if (CountCollect < CountMax) {
        ++CountCollect;
        OnRefresh.Invoke();
    }
    // Checked after OnRefresh, so a listener that clears the view also prevents the flight.
    if (_view) target.MoveTo(*_view);
}

Scores::Scores(Board& board, int32_t bestScore) : MaxScore(bestScore) {
    _completeLines = board.OnCompleteLines.Connect(
        [this](const std::vector<const BoardLine*>& lines) { OnCompleteLines(lines); });
    _notCompleteLines = board.OnNotCompleteLines.Connect([this] { OnNotCompleteLines(); });
}

void Scores::OnCompleteLines(const std::vector<const BoardLine*>& lines) {
    constexpr int64_t max = std::numeric_limits<int32_t>::max();
    // Raised before multiplying, so the first clearing drop scores times 1, not 0.
    Combo = static_cast<int32_t>(std::min<int64_t>(int64_t(Combo) + 1, max));
    int64_t cells = 0;
    for (const BoardLine* line : lines)
        if (line) cells += line->Lenght();
    // Lines of 5 and 4 cells at Combo 2 give 9 x 2 x 2 x 10 = 360. Clamping after each factor
    // keeps the next 64-bit product in range.
    int64_t increase = std::min<int64_t>(cells * static_cast<int64_t>(lines.size()), max);
    increase = std::min<int64_t>(increase * Combo, max);
    increase = std::min<int64_t>(increase * 10, max);
    CurrentScore = static_cast<int32_t>(std::min<int64_t>(int64_t(CurrentScore) + increase, max));
    // Can exceed the real gain when CurrentScore hits its cap.
    OnIncrease.Invoke(static_cast<int32_t>(increase));
}

}  // namespace tavik::mirrun
