/*
 * Makes a set of levels and saves them with their order, using either the plain generator or the
 * one that aims at a difficulty curve. RunGenerate sets the data folder and seeds the shared
 * random generator first, then asks for the file paths and hands over to the chosen generator.
 * Both settings are global to the process, so they must come before any level is made. The result
 * is a process-style code, 0 for success and 1 for a failed save.
 */
#include "Generate.h"

#include <cstdio>

#include "Measure.h"
#include "Workers.h"
#include "core/persistence/SaveHelper.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "mirrun/round/CurveLevelsGenerator.h"
#include "mirrun/round/LevelsGenerator.h"
#include "mirrun/round/MirrunGameConfigJson.h"

namespace levelgen {

namespace {

// The curve generator, printing every level as it is made.
int RunCurve(const GenerateRequest& request, const std::string& levels, const std::string& order) {
    using tavik::mirrun::CurveLevelsGenerator;
    tavik::mirrun::MeasureOptions measure;
    measure.rounds = request.rounds;
    // The thread count is copied into the function, so it doesn't depend on the request staying
    // alive.
    measure.parallelFor = [threads = request.threads](size_t count, const std::function<void(size_t)>& work) {
        ParallelFor(threads, count, work);
    };
    CurveLevelsGenerator generator(tavik::mirrun::MirrunGameConfigJson::Load(), measure);
    int onCurve = 0;
    auto print = [&](int32_t index, const CurveLevelsGenerator::Made& m) {
        // The aim depends on the level's place in the whole set, so it needs the same count that
        // is passed to GenerateAndSave. The index starts at 0 and is printed from 1.
        const CurveLevelsGenerator::Aim aim = CurveLevelsGenerator::AimOf(index, request.count);
        onCurve += m.onCurve ? 1 : 0;
        std::printf(
            "level %3d  %-10s +%-2d %-18s drops %5.1f (aim %5.1f)  one-figure %5.1f%% (aim %5.1f%%)  strong "
            "%5.1f%%  attempts %2d%s\n",
            index + 1, m.outline.c_str(), m.prefilled, TasksText(m.level).c_str(),
            m.figures.strong.medianDrops, aim.drops, 100.0 * m.figures.oneFigure.WinRate(),
            100.0 * aim.oneFigure, 100.0 * m.figures.strong.WinRate(), m.attempts,
            m.onCurve ? "" : "  OFF THE CURVE");
        // Flushing shows each level at once, even when the output goes to a pipe or file.
        std::fflush(stdout);
    };
    const bool ok = generator.GenerateAndSave(request.count, print);
    const std::string daily = tavik::SaveHelper::GetPath(CurveLevelsGenerator::DailyOrderFilename);
    if (!ok) {
        // The result doesn't say which file failed, so the message names all three.
        std::fprintf(stderr, "mirrun-levelgen: could not write %s, %s or %s\n", levels.c_str(), order.c_str(),
                     daily.c_str());
        return 1;
    }
    std::printf("%d levels (%d on the curve) written to %s\norder written to %s\ndaily order written to %s\n",
                request.count, onCurve, levels.c_str(), order.c_str(), daily.c_str());
    return 0;
}

}  // namespace

int RunGenerate(const GenerateRequest& request) {
    if (request.dataDir) engine::Application::SetPersistentDataPath(*request.dataDir);
    // A separate flag marks a given seed, so 0 can be used as a seed too.
    if (request.seedGiven)
        engine::Random::Shared().Seed(request.seed);
    else
        engine::Random::SeedSharedFromSystem();

    const std::string levels = tavik::SaveHelper::GetPath(tavik::mirrun::LevelsGenerator::LevelsFilename);
    const std::string order = tavik::SaveHelper::GetPath(tavik::mirrun::LevelsGenerator::OrderFilename);
    if (request.curve) return RunCurve(request, levels, order);
    tavik::mirrun::LevelsGenerator generator;
    if (!generator.GenerateAndSave(request.count)) {
        std::fprintf(stderr, "mirrun-levelgen: could not write %s or %s\n", levels.c_str(), order.c_str());
        return 1;
    }
    std::printf("%d levels written to %s\norder written to %s\n", request.count, levels.c_str(),
                order.c_str());
    return 0;
}

}  // namespace levelgen
