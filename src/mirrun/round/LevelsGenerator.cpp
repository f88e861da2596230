/*
 * Builds random levels and turns them into level file text. The position picks a tier of target
 * number and counts, the levels go into one model in position order, LevelsJson writes it, and
 * Save gets the text with both file names.
 */
#include "mirrun/round/LevelsGenerator.h"

#include "engine/base/Random.h"

namespace tavik::mirrun {

LevelModel LevelsGenerator::GenerateLevel(int32_t index) {
    engine::Random& random = engine::Random::Shared();
    int32_t count = 0;
    int32_t lower = 0;
    int32_t upper = 0;
    if (index < 10) {
        count = random.Range(1, 3);
        lower = 5;
        upper = random.Range(5, 10);
    } else if (index < 100) {
        count = 3;
        lower = 10;
        upper = random.Range(10, 20);
    } else {
        count = random.Range(3, 5);
        lower = 20;
        upper = random.Range(20, 30);
    }
    LevelModel level;
    level._t.reserve(static_cast<size_t>(count));
    // Range leaves out its upper bound, so the + 1 lets a count reach upper: with lower and upper
    // both 5, Range(5, 6) gives 5.
    for (int32_t i = 0; i < count; ++i) level._t.emplace_back(i, random.Range(lower, upper + 1));
    return level;
}

std::string LevelsGenerator::GenerateText(int32_t count) {
    LevelsModel<LevelModel> model;
    count = ClampCount(count);
    model.Levels.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) model.Levels.push_back(GenerateLevel(i));
    return LevelsJson<LevelModel>::Write(model);
}

bool LevelsGenerator::GenerateAndSave(int32_t count) {
    // Save is handed this count too, so it must be the clamped one that the text is built with.
    count = ClampCount(count);
    std::string text = GenerateText(count);
    return Save(text, count, LevelsFilename, OrderFilename);
}

void LevelsGenerator::Generate(int32_t count) { GenerateAndSave(count); }

}  // namespace tavik::mirrun
