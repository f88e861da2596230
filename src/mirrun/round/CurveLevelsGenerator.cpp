#include "mirrun/round/CurveLevelsGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/persistence/SaveHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "mirrun/rules/Board.h"
#include "mirrun/rules/HexGrids.h"

namespace tavik::mirrun {

namespace {

// The outlines in the order they come in, with the level position that brings each, a first
// estimate of its hardness (one-figure losses per drop, from measurements of each outline with
// 10 to 20 targets) and the most pre-filled cells it may get.
struct OutlineUse {
    const char* name;
    int from;
    double hardness;
    int maxPrefilled;
};
constexpr OutlineUse kOutlines[] = {
    {"hex5", 0, 0.0009, 14},        {"hex6", 10, 0.0004, 16},          {"ring", 18, 0.0002, 14},
    {"diamond", 26, 0.0006, 14},    {"hex5_hole", 34, 0.0013, 14},     {"hex6_holes", 42, 0.0002, 14},
    {"hex45", 50, 0.0019, 18},      {"tall", 62, 0.0038, 20},          {"hex4", 76, 0.0058, 8},
    {"leaning_up", 90, 0.0038, 20}, {"leaning_down", 104, 0.0038, 20},
};
constexpr int kOutlineCount = static_cast<int>(std::size(kOutlines));

// Each pre-filled cell makes a board this much harder for the one-figure player.
constexpr double kPrefilledHardness = 0.1;
// Drops of the strong player per target, with one kind; each further kind adds a little (a
// target of a completed kind is wasted).
constexpr double kDropsPerTarget = 2.2;
constexpr double kDropsPerTargetPerKind = 0.15;
// Drops by which a level may miss its aim on top of the tolerance.
constexpr double kDropsSlack = 1.5;

// By position in the run of five: the quiet level first, the hardest last (so the file ends on one).
constexpr double kRhythmDrops[5] = {0.85, 0.95, 1.03, 1.10, 1.20};
constexpr int kQuietPhase = 0;
constexpr int kHardPhase = 4;
// The quiet level of a run is easier for the one-figure player too.
constexpr double kQuietOneFigure = 0.05;

double Hardness(double outline, int prefilled) { return outline * (1.0 + kPrefilledHardness * prefilled); }

// How many pre-filled cells levels at this position may have.
int PrefilledAllowed(int32_t index) { return index < 24 ? 0 : std::min(20, 2 + (index - 24) / 9); }

// How many kinds of target a level at this position asks for.
int KindsAt(int32_t index, int32_t phase) {
    if (index < 6) return 1;
    if (index < 30) return 2;
    if (index < 90) return 3;
    return phase == kHardPhase ? 4 : 3;  // the hardest of each run asks for four
}

}  // namespace

struct CurveLevelsGenerator::Plan {
    int outline = 0;
    int prefilled = 0;
    int kinds = 1;
    int targets = 1;
};

CurveLevelsGenerator::CurveLevelsGenerator(std::shared_ptr<const MirrunGameConfig> config,
                                           MeasureOptions measure, int maxAttempts)
    : _config(std::move(config)), _measure(std::move(measure)), _maxAttempts(std::max(1, maxAttempts)) {
    if (!_config) {
        engine::Log::Error("CurveLevelsGenerator: config is null; using an empty one");
        _config = std::make_shared<const MirrunGameConfig>();
    }
    for (const OutlineUse& o : kOutlines) _hardness.push_back(o.hardness);
    _lastUsed.assign(static_cast<size_t>(kOutlineCount), -1000);
}

CurveLevelsGenerator::Aim CurveLevelsGenerator::AimOf(int32_t index, int32_t count) {
    const double t = count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
    const int phase = index % 5;
    Aim aim;
    aim.drops = (10.0 + 40.0 * t) * kRhythmDrops[phase];
    aim.oneFigure = std::min(0.99, 0.99 - 0.39 * t * t + (phase == kQuietPhase ? kQuietOneFigure : 0.0));
    // The first levels teach the game: no rhythm yet.
    if (index < 5) {
        aim.drops = 10.0 + 40.0 * t;
        aim.oneFigure = 0.99;
    }
    return aim;
}

CurveLevelsGenerator::Plan CurveLevelsGenerator::Choose(int32_t index, const Aim& aim, int targets,
                                                        int lastOutline) const {
    // The boards whose predicted one-figure win rate lies near the aim; of those the outline least
    // recently used (a new one at once, the one of the level before last), then the fewest
    // pre-filled cells. None near: the nearest.
    constexpr double kNear = 0.04;
    struct Candidate {
        int outline;
        int prefilled;
        double error;
        int last;
    };
    std::vector<Candidate> candidates;
    const int allowed = PrefilledAllowed(index);
    for (int o = 0; o < kOutlineCount; ++o) {
        if (kOutlines[o].from > index) continue;
        const int last = o == lastOutline ? index : _lastUsed[static_cast<size_t>(o)];
        for (int p = 0; p <= std::min(allowed, kOutlines[o].maxPrefilled); ++p) {
            const double predicted = std::exp(-Hardness(_hardness[static_cast<size_t>(o)], p) * aim.drops);
            candidates.push_back({o, p, std::abs(predicted - aim.oneFigure), last});
        }
    }
    const bool anyNear = std::any_of(candidates.begin(), candidates.end(),
                                     [](const Candidate& c) { return c.error <= kNear; });
    const auto better = [anyNear](const Candidate& a, const Candidate& b) {
        if (!anyNear) return a.error < b.error;
        const bool nearA = a.error <= kNear, nearB = b.error <= kNear;
        if (nearA != nearB) return nearA;
        if (a.last != b.last) return a.last < b.last;
        if (a.prefilled != b.prefilled) return a.prefilled < b.prefilled;
        return a.error < b.error;
    };
    Plan plan;
    if (!candidates.empty()) {
        const Candidate& best = *std::min_element(candidates.begin(), candidates.end(), better);
        plan.outline = best.outline;
        plan.prefilled = best.prefilled;
    }
    plan.kinds = KindsAt(index, index % 5);
    plan.targets = std::max(targets, plan.kinds);
    return plan;
}

LevelModel CurveLevelsGenerator::Build(const Plan& plan) const {
    engine::Random& random = engine::Random::Shared();
    LevelModel level;

    // The target kinds: distinct ids among the configured ones, in ascending order.
    std::vector<int32_t> ids;
    for (const TargetConfig& t : _config->_targets) ids.push_back(t.Id);
    if (static_cast<int>(ids.size()) < plan.kinds) {
        ids.clear();
        for (int32_t id = 0; id < plan.kinds; ++id) ids.push_back(id);
    }
    std::vector<int32_t> chosen;
    while (static_cast<int>(chosen.size()) < plan.kinds) {
        const int32_t id = ids[random.Index(ids.size())];
        if (std::find(chosen.begin(), chosen.end(), id) == chosen.end()) chosen.push_back(id);
    }
    std::sort(chosen.begin(), chosen.end());
    std::vector<int32_t> counts(static_cast<size_t>(plan.kinds), plan.targets / plan.kinds);
    for (int k = 0; k < plan.targets % plan.kinds; ++k) ++counts[static_cast<size_t>(k)];
    // Kinds of a level ask for a little more or less of each other, the total kept.
    if (plan.kinds > 1 && random.Range(0, 2) == 1) {
        const size_t from = random.Index(counts.size());
        const size_t to = random.Index(counts.size());
        if (from != to && counts[from] > 2) --counts[from], ++counts[to];
    }
    for (size_t k = 0; k < counts.size(); ++k) level._t.emplace_back(chosen[k], std::max(1, counts[k]));

    // The board: the outline with pre-filled cells at random, never a whole line of them.
    HexBoardConfig grid = *HexGrids::Outline(kOutlines[plan.outline].name);
    std::vector<size_t> free;
    for (size_t i = 0; i < grid.Cells.size(); ++i)
        if (grid.Cells[i] == "1") free.push_back(i);
    int placed = 0;
    while (placed < plan.prefilled && !free.empty()) {
        const size_t pick = random.Index(free.size());
        const size_t cell = free[pick];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
        grid.Cells[cell] = "2";
        const Board board(grid);
        bool wholeLine = false;
        for (const BoardLine& line : board.Lines()) {
            bool all = true;
            for (const BoardCell* c : line.Cells()) all = all && !c->IsFree();
            wholeLine = wholeLine || all;
        }
        if (wholeLine)
            grid.Cells[cell] = "1";
        else
            ++placed;
    }
    // The configuration's own board needs no copy in the level.
    const bool configured = placed == 0 && grid.Cells == _config->GetBoardConfig().Cells &&
                            grid.Size == _config->GetBoardConfig().Size;
    if (!configured) level._b = std::move(grid);
    return level;
}

CurveLevelsGenerator::Made CurveLevelsGenerator::MakeLevel(int32_t index, int32_t count,
                                                           const Made* previous) {
    const Aim aim = AimOf(index, count);
    const int kinds = KindsAt(index, index % 5);
    const double perTarget = kDropsPerTarget + kDropsPerTargetPerKind * (kinds - 1);
    int targets = std::max(kinds, static_cast<int>(std::lround(aim.drops / perTarget)));
    int lastOutline = -1;
    if (previous)
        for (int o = 0; o < kOutlineCount; ++o)
            if (previous->outline == kOutlines[o].name) lastOutline = o;
    Plan plan = Choose(index, aim, targets, lastOutline);

    Made best;
    double bestMiss = std::numeric_limits<double>::max();
    int tried = 0;
    for (int attempt = 1; attempt <= _maxAttempts; ++attempt) {
        tried = attempt;
        Made made;
        made.level = Build(plan);
        made.figures = LevelMeasure::Measure(*_config, made.level, _measure);
        made.outline = kOutlines[plan.outline].name;
        made.prefilled = plan.prefilled;
        made.attempts = attempt;
        const double drops = made.figures.strong.medianDrops;
        const double oneFigure = made.figures.oneFigure.WinRate();
        // Short levels move by whole targets (two drops or so each): a drop and a half is near.
        const double dropsMiss =
            drops > 0.0 ? std::max(0.0, std::abs(drops - aim.drops) - kDropsSlack) / aim.drops : 10.0;
        // Up to OneFigureTolerance below the aim and OneFigureAbove above it, so the levels do not
        // settle on the easy side of the curve; while the aim is high, a player who never loses
        // is as near as can be.
        const double above = oneFigure - aim.oneFigure;
        const bool neverLost = oneFigure >= 0.995 && aim.oneFigure >= 0.95;
        const double oneFigureMiss =
            neverLost ? 0.0 : (above > 0.0 ? above * OneFigureTolerance / OneFigureAbove : -above);
        // Short levels move by whole targets: a step of two and a half drops is allowed there,
        // within 1.3 times the level before.
        const double before = previous ? previous->figures.strong.medianDrops : 0.0;
        const double stepLimit =
            previous ? std::max(before * MaxStepUp, std::min(before * 1.3, before + 2.5)) : 1e9;
        const bool strongOk = made.figures.strong.WinRate() >= MinStrongWins;
        const bool stepOk = drops <= stepLimit;
        made.onCurve =
            dropsMiss <= DropsTolerance && oneFigureMiss <= OneFigureTolerance && strongOk && stepOk;
        const double miss = dropsMiss / DropsTolerance + oneFigureMiss / OneFigureTolerance +
                            (strongOk ? 0.0 : 2.0) + (stepOk ? 0.0 : 2.0);
        if (made.onCurve || miss < bestMiss) {
            bestMiss = miss;
            best = made;
        }
        if (made.onCurve) break;

        // Learn how hard this outline is from what it measured (a win rate of 1 counts as half a
        // lost round), then aim again.
        const int rounds = std::max(1, made.figures.oneFigure.rounds);
        const double observed = std::clamp(oneFigure, 0.02, 1.0 - 0.5 / rounds);
        if (drops > 0.0) {
            const double perDrop = -std::log(observed) / drops / (1.0 + kPrefilledHardness * plan.prefilled);
            double& h = _hardness[static_cast<size_t>(plan.outline)];
            h = std::pow(h, 0.5) * std::pow(perDrop, 0.5);
        }
        double wantDrops = aim.drops;
        if (!stepOk) wantDrops = std::min(wantDrops, stepLimit / 1.1);
        if (drops > 0.0 && (std::abs(drops / wantDrops - 1.0) > DropsTolerance * 0.6 || !stepOk))
            targets = std::max(kinds, static_cast<int>(std::lround(plan.targets * wantDrops / drops)));
        else if (drops <= 0.0)
            targets = std::max(kinds, plan.targets * 2 / 3);  // nothing won: ask for less
        else
            targets = plan.targets;
        Plan next = Choose(index, aim, targets, lastOutline);
        // A board the strong player too often loses on gets fewer pre-filled cells.
        if (!strongOk && next.outline == plan.outline && next.prefilled >= plan.prefilled)
            next.prefilled = std::max(0, plan.prefilled - 3);
        plan = next;
    }
    for (int o = 0; o < kOutlineCount; ++o)
        if (best.outline == kOutlines[o].name) _lastUsed[static_cast<size_t>(o)] = index;
    if (!best.onCurve)
        engine::Log::Warning(engine::Format(
            "CurveLevelsGenerator: level {0} missed the curve in {1} attempts (drops {2} for {3}, one-figure "
            "wins {4} for {5}); the closest, attempt {6}, is kept",
            index + 1, tried, best.figures.strong.medianDrops, aim.drops, best.figures.oneFigure.WinRate(),
            aim.oneFigure, best.attempts));
    return best;
}

std::vector<CurveLevelsGenerator::Made> CurveLevelsGenerator::GenerateLevels(
    int32_t count, const std::function<void(int32_t, const Made&)>& progress) {
    count = ClampCount(count);
    std::vector<Made> levels;
    levels.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        levels.push_back(MakeLevel(i, count, levels.empty() ? nullptr : &levels.back()));
        if (progress) progress(i, levels.back());
    }
    return levels;
}

std::vector<int32_t> CurveLevelsGenerator::DailyOrder(const std::vector<Made>& levels, int32_t length) {
    std::vector<int32_t> moderate;
    for (size_t i = 0; i < levels.size(); ++i) {
        const double drops = levels[i].figures.strong.medianDrops;
        if (drops >= DailyMinDrops && drops <= DailyMaxDrops) moderate.push_back(static_cast<int32_t>(i));
    }
    if (moderate.empty())
        for (size_t i = 0; i < levels.size(); ++i) moderate.push_back(static_cast<int32_t>(i));
    std::vector<int32_t> order;
    if (moderate.empty()) return order;
    engine::Random& random = engine::Random::Shared();
    order.reserve(static_cast<size_t>(std::max(0, length)));
    while (static_cast<int32_t>(order.size()) < length) {
        std::vector<int32_t> cycle = moderate;
        for (size_t k = cycle.size(); k > 1; --k) std::swap(cycle[k - 1], cycle[random.Index(k)]);
        // No level twice in a row across two cycles.
        if (!order.empty() && cycle.size() > 1 && cycle.front() == order.back())
            std::swap(cycle.front(), cycle.back());
        for (int32_t entry : cycle)
            if (static_cast<int32_t>(order.size()) < length) order.push_back(entry);
    }
    return order;
}

bool CurveLevelsGenerator::GenerateAndSave(int32_t count,
                                           const std::function<void(int32_t, const Made&)>& progress) {
    const std::vector<Made> made = GenerateLevels(count, progress);
    LevelsModel<LevelModel> model;
    model.Levels.reserve(made.size());
    for (const Made& m : made) model.Levels.push_back(m.level);
    const int32_t n = static_cast<int32_t>(made.size());
    bool ok = Save(LevelsJson<LevelModel>::Write(model), n, LevelsFilename, OrderFilename);
    std::string daily;
    for (int32_t entry : DailyOrder(made, n)) {
        if (!daily.empty()) daily += ',';
        daily += std::to_string(entry);
    }
    ok = SaveHelper::SaveText(daily, DailyOrderFilename, true, false) && ok;
    return ok;
}

}  // namespace tavik::mirrun
