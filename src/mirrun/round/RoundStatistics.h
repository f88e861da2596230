#pragma once
// RoundStatistics: counts one round into the player's statistics (core/persistence/Statistics.h)
// from the round's own events, for as long as it lives (the round's game view keeps one beside
// its round).
//
//   made             the round is counted as played, by its kind
//   lines cleared    each drop's cleared lines; the drops in a row that cleared lines make the
//                    combo, the longest one is kept
//   the end          a won level round counts as a level won; a won daily round extends the daily
//                    streak (calendar days, util/CalendarDays.h's clock)
//   Tick             seconds while the round is played (not paused, not ended)
//
// What changes often (lines, seconds, the combo) is added up here and written together: at the
// end of the round, every 30 s of play, and when the counter goes (a scene change, a quit). So a
// kill loses at most those last seconds, never a counter's value. Resources are written through
// the resources service (none, or gone: nothing is counted).
#include <cstdint>
#include <memory>

#include "core/services/ResourcesService.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "game/GameTypes.h"

namespace tavik::mirrun {

class MirrunGame;

class RoundStatistics {
public:
    static constexpr float FlushSeconds = 30.f;

    RoundStatistics(const std::shared_ptr<MirrunGame>& game, ResourcesService* resources);
    ~RoundStatistics();
    RoundStatistics(const RoundStatistics&) = delete;
    RoundStatistics& operator=(const RoundStatistics&) = delete;

    // Real seconds of the frame; counted while the round is played.
    void Tick(float seconds);
    // Writes what was added up.
    void Flush();

private:
    void OnLines(int count);
    void OnEnd(bool won);

    std::weak_ptr<MirrunGame> _game;
    OrderAssetType _orderType = OrderAssetType::Levels;
    engine::Ref<ResourcesService> _resources;
    engine::Connection _onLines, _onNoLines, _onEnd;
    int64_t _lines = 0;
    int64_t _run = 0;      // drops in a row that cleared lines
    int64_t _bestRun = 0;  // the longest run since the last write
    double _seconds = 0.0;
    float _sinceFlush = 0.f;
    bool _endChanged = false;  // the end set a counter not yet saved
};

}  // namespace tavik::mirrun
