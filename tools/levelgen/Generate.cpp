#include "Generate.h"

#include <cstdio>

#include "core/persistence/SaveHelper.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "mirrun/round/LevelsGenerator.h"

namespace levelgen {

int RunGenerate(const GenerateRequest& request) {
    if (request.dataDir) engine::Application::SetPersistentDataPath(*request.dataDir);
    if (request.seedGiven)
        engine::Random::Shared().Seed(request.seed);
    else
        engine::Random::SeedSharedFromSystem();

    tavik::mirrun::LevelsGenerator generator;
    const bool ok = generator.GenerateAndSave(request.count);
    const std::string levels = tavik::SaveHelper::GetPath(tavik::mirrun::LevelsGenerator::LevelsFilename);
    const std::string order = tavik::SaveHelper::GetPath(tavik::mirrun::LevelsGenerator::OrderFilename);
    if (!ok) {
        std::fprintf(stderr, "mirrun-levelgen: could not write %s or %s\n", levels.c_str(), order.c_str());
        return 1;
    }
    std::printf("%d levels written to %s\norder written to %s\n", request.count, levels.c_str(),
                order.c_str());
    return 0;
}

}  // namespace levelgen
