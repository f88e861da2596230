#pragma once
// The puzzle's level generator: level models whose target counts grow with the level's position.
//
//   position 0-9:    1 or 2 targets, counts from 5 to U, U drawn from 5-9
//   position 10-99:  3 targets,      counts from 10 to U, U drawn from 10-19
//   position 100+:   3 or 4 targets, counts from 20 to U, U drawn from 20-29
//
// Target ids are 0, 1, ... in order. Every draw uses the shared generator (engine::Random).
#include <cstdint>
#include <string>

#include "game/BaseLevelsGenerator.h"
#include "mirrun/round/LevelModel.h"

namespace tavik::mirrun {

class LevelsGenerator : public BaseLevelsGenerator {
public:
    static constexpr std::string_view LevelsFilename = "Mirrun_Levels.json";
    static constexpr std::string_view OrderFilename = "Mirrun_Order.json";

    // Generates `count` levels (clamped to [0, MaxLevelsGenerate]) and saves both files.
    void Generate(int32_t count) override;
    // As Generate, giving whether both files were written.
    bool GenerateAndSave(int32_t count);
    // The level at `index` (0-based position).
    static LevelModel GenerateLevel(int32_t index);
    // The level file text of `count` levels (compact JSON).
    static std::string GenerateText(int32_t count);

    std::string_view ClassName() const override { return "LevelsGenerator"; }
};

}  // namespace tavik::mirrun
