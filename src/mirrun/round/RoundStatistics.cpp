/*
 * Adds up one round's lines, combo and playing time and moves them into the stored statistics. The
 * constructor counts the round at once and subscribes to the board and the round; the line
 * handlers and Tick then fill the members, and Flush brings the stored values up to date from them
 * and empties them. OnEnd writes the win counters itself and marks them for the save that closes
 * Flush.
 */
#include "mirrun/round/RoundStatistics.h"

#include <algorithm>

#include "core/persistence/Statistics.h"
#include "core/services/ResourcesService.h"
#include "mirrun/round/MirrunGame.h"
#include "util/CalendarDays.h"

namespace tavik::mirrun {

RoundStatistics::RoundStatistics(const std::shared_ptr<MirrunGame>& round, ResourcesService* resources)
    : _game(round), _resources(resources) {
    // Without resources or a round nothing is connected, so no handler runs.
    if (!resources || !round) return;
    MirrunGame& game = *round;
    _orderType = game.GetOrderType();
    const std::string_view kind = game.GetOrderType() == OrderAssetType::Infinity ? Statistics::RoundsEndless
                                  : game.GetOrderType() == OrderAssetType::Daily  ? Statistics::RoundsDaily
                                                                                  : Statistics::RoundsLevel;
    resources->SetResource(kind, resources->GetResourceValue(kind, 0) + 1.0);
    _onLines = game.GetBoard().OnCompleteLines.Connect(
        [this](const std::vector<const BoardLine*>& lines) { OnLines(static_cast<int>(lines.size())); });
    _onNoLines = game.GetBoard().OnNotCompleteLines.Connect([this] { _run = 0; });
    _onEnd = game.OnEndGame.Connect(
        [this](GameStateType state, GameEndReasonType) { OnEnd(state == GameStateType::Win); });
}

RoundStatistics::~RoundStatistics() { Flush(); }

// Drops clearing 1, 2, 0 and 1 lines give _lines 4 and _bestRun 2, as the empty drop sets _run
// back to 0.
void RoundStatistics::OnLines(int count) {
    if (count <= 0) return;
    _lines += count;
    ++_run;
    _bestRun = std::max(_bestRun, _run);
}

void RoundStatistics::Tick(float seconds) {
    std::shared_ptr<MirrunGame> game = _game.lock();
    // The negated comparison refuses a NaN frame time as well as zero and negative ones.
    if (!_resources.Get() || !game || !(seconds > 0.f) || game->GameState != GameStateType::Play ||
        game->IsPause())
        return;
    // A frame far too long (the machine slept) is not play.
    _seconds += std::min(seconds, 1.f);
    _sinceFlush += seconds;
    if (_sinceFlush >= FlushSeconds) Flush();
}

void RoundStatistics::OnEnd(bool won) {
    ResourcesService* resources = _resources.Get();
    if (!resources) return;
    // Set before Flush runs, which would otherwise skip the save for a win with no lines or time
    // waiting.
    _endChanged = won;
    if (won && _orderType == OrderAssetType::Levels)
        resources->SetResource(Statistics::LevelsWon,
                               resources->GetResourceValue(Statistics::LevelsWon, 0) + 1.0, false);
    if (won && _orderType == OrderAssetType::Daily) {
        Statistics::Streak s{static_cast<int64_t>(resources->GetResourceValue(Statistics::StreakCurrent, 0)),
                             static_cast<int64_t>(resources->GetResourceValue(Statistics::StreakBest, 0)),
                             static_cast<int64_t>(resources->GetResourceValue(Statistics::StreakDay, 0))};
        s = Statistics::AfterDailyWin(s, CalendarClock::Today());
        resources->SetResource(Statistics::StreakCurrent, static_cast<double>(s.current), false);
        resources->SetResource(Statistics::StreakBest, static_cast<double>(s.best), false);
        resources->SetResource(Statistics::StreakDay, static_cast<double>(s.lastDay), false);
    }
    Flush();
}

void RoundStatistics::Flush() {
    _sinceFlush = 0.f;
    ResourcesService* resources = _resources.Get();
    if (!resources || (_lines == 0 && _bestRun == 0 && _seconds <= 0.0 && !_endChanged)) return;
    if (_lines > 0)
        resources->SetResource(Statistics::LinesCleared,
                               resources->GetResourceValue(Statistics::LinesCleared, 0) + double(_lines),
                               false);
    // The combo is a maximum, not a sum: a run of 3 leaves a stored 5 alone.
    if (_bestRun > resources->GetResourceValue(Statistics::BestCombo, 0))
        resources->SetResource(Statistics::BestCombo, double(_bestRun), false);
    if (_seconds > 0.0)
        resources->SetResource(Statistics::SecondsPlayed,
                               resources->GetResourceValue(Statistics::SecondsPlayed, 0) + _seconds, false);
    _lines = 0;
    // _run is not emptied, so a run of 4 cut by this write reaches 5 on the next clearing drop and
    // can be stored as 5 later.
    _bestRun = 0;
    _seconds = 0.0;
    _endChanged = false;
    resources->Save();
}

}  // namespace tavik::mirrun
