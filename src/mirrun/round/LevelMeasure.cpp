/*
 * Plays simulated rounds of levels with two player skills and condenses them into win counts and
 * median drops and lines. MeasureAll cuts the rounds of each level and skill into chunks, plays
 * them in a plain loop or through the caller's parallelFor, then merges the results on the calling
 * thread. A round's seed depends on its number alone, so neither chunk size nor thread count
 * changes the figures. Measure is the same path for a single level.
 */
#include "mirrun/round/LevelMeasure.h"

#include <algorithm>
#include <memory>

namespace tavik::mirrun {

namespace {

// Rounds are played in chunks, each with a simulator of its own: enough work per chunk to be
// worth a thread, small enough to spread a single level over several.
constexpr int kChunkRounds = 16;

// One unit of work: a run of consecutive rounds of one level and skill. Only the call that plays a
// chunk writes its results, so no lock is needed.
struct Chunk {
    size_t level = 0;
    PlayerSkill skill = PlayerSkill::Strong;
    int firstRound = 0;
    int rounds = 0;
    std::vector<SimResult> results;
};

}  // namespace

const HexBoardConfig& LevelMeasure::BoardOf(const MirrunGameConfig& config, const LevelModel& level) {
    return level.Board() ? *level.Board() : config.GetBoardConfig();
}

SimRound LevelMeasure::RoundOf(const LevelModel& level, int maxDrops) {
    SimRound round;
    round.levelRound = true;
    round.maxDrops = maxDrops;
    for (const TargetModel& t : level.Targets()) round.tasks.push_back({t.Id(), t.Count()});
    return round;
}

double LevelMeasure::Median(std::vector<int> values) {
    // No values give 0, which CurveLevelsGenerator::MakeLevel reads as "no round won". An even
    // count averages the middle pair: 18 and 21 give 19.5.
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

LevelFigures LevelMeasure::Measure(const MirrunGameConfig& config, const LevelModel& level,
                                   const MeasureOptions& options) {
    return MeasureAll(config, std::span<const LevelModel>(&level, 1), options).front();
}

std::vector<LevelFigures> LevelMeasure::MeasureAll(const MirrunGameConfig& config,
                                                   std::span<const LevelModel> levels,
                                                   const MeasureOptions& options) {
    std::vector<Chunk> chunks;
    const int rounds = std::max(0, options.rounds);
    // With 40 rounds, each level and skill gets chunks of 16, 16 and 8.
    for (size_t l = 0; l < levels.size(); ++l)
        for (PlayerSkill skill : {PlayerSkill::Strong, PlayerSkill::OneFigure})
            for (int first = 0; first < rounds; first += kChunkRounds)
                chunks.push_back({l, skill, first, std::min(kChunkRounds, rounds - first), {}});

    auto work = [&](size_t c) {
        Chunk& chunk = chunks[c];
        const LevelModel& level = levels[chunk.level];
        RoundSimulator simulator(BoardOf(config, level), config.Figures(), config.CountFiguresInPocket());
        const SimRound round = RoundOf(level, options.maxDrops);
        chunk.results.reserve(static_cast<size_t>(chunk.rounds));
        for (int r = chunk.firstRound; r < chunk.firstRound + chunk.rounds; ++r) {
            // Both skills and all levels meet the same seeds, so their figures compare like with
            // like.
            engine::Random random(options.firstSeed + static_cast<uint64_t>(r));
            chunk.results.push_back(simulator.Play(round, chunk.skill, random));
        }
    };
    // Every call must have finished when parallelFor returns, because the merge below reads all
    // results.
    if (options.parallelFor)
        options.parallelFor(chunks.size(), work);
    else
        for (size_t c = 0; c < chunks.size(); ++c) work(c);

    std::vector<LevelFigures> figures(levels.size());
    // Two slots per level, strong first: level 3 uses 6 and 7.
    std::vector<std::vector<int>> drops(levels.size() * 2);
    std::vector<std::vector<int>> lines(levels.size() * 2);
    for (const Chunk& chunk : chunks) {
        const size_t slot = chunk.level * 2 + (chunk.skill == PlayerSkill::Strong ? 0 : 1);
        SkillFigures& f =
            chunk.skill == PlayerSkill::Strong ? figures[chunk.level].strong : figures[chunk.level].oneFigure;
        for (const SimResult& r : chunk.results) {
            ++f.rounds;
            // Lost rounds lower the win rate but stay out of the medians.
            if (!r.won) continue;
            ++f.wins;
            drops[slot].push_back(r.drops);
            lines[slot].push_back(r.lines);
        }
    }
    for (size_t l = 0; l < levels.size(); ++l) {
        figures[l].strong.medianDrops = Median(drops[l * 2]);
        figures[l].strong.medianLines = Median(lines[l * 2]);
        figures[l].oneFigure.medianDrops = Median(drops[l * 2 + 1]);
        figures[l].oneFigure.medianLines = Median(lines[l * 2 + 1]);
    }
    return figures;
}

}  // namespace tavik::mirrun
