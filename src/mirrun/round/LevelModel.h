#pragma once
// The records of the level file: a level is its list of targets, a target a kind and a count.
// LevelsJson<LevelModel> reads and writes the level file:
//   {"Levels":[{"_t":[{"_id":0,"_c":7}]},{"_t":[{"_id":0,"_c":5},{"_id":1,"_c":6}]}]}
// A level may also bring its own board, "_b", a grid in the format of the grid files
// (BoardConfigJson.h; "Color" left out): its rounds are played on it instead of the game
// configuration's board. Levels without "_b" play on the configuration's board.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/LevelsGameConfig.h"
#include "mirrun/rules/BoardConfig.h"

namespace tavik::mirrun {

struct TargetModel {
    TargetModel() = default;
    TargetModel(int32_t id, int32_t count) : _id(id), _c(count) {}

    int32_t _id = 0;  // target kind
    int32_t _c = 0;   // how many to collect

    int32_t Id() const { return _id; }
    int32_t Count() const { return _c; }
    bool operator==(const TargetModel&) const = default;
};

struct LevelModel {
    std::vector<TargetModel> _t;
    // The board of this level's rounds; none: the game configuration's board.
    std::optional<HexBoardConfig> _b;

    const std::vector<TargetModel>& Targets() const { return _t; }
    const std::optional<HexBoardConfig>& Board() const { return _b; }
    bool operator==(const LevelModel&) const = default;
};

}  // namespace tavik::mirrun

namespace tavik {

// The level file reader accepts only what a round can play: an object with "Levels", an array of
// at most MaxLevels level objects, each with "_t", an array of 1 to MaxTargets target objects with
// integer "_id" in [0, MaxTargetId] and "_c" in [1, MaxTargetCount], and optionally "_b", a grid
// with at least one "fill" position. A file that is not JSON or
// does not have that outer shape is unreadable: one error line "LevelsJson: <source>: <reason>"
// and nullopt. A level entry that breaks a rule (a wrong shape, a missing key, a value of the
// wrong kind or out of range) is skipped with one error line naming its position and reason: it
// keeps its place in Levels (empty, listed in Skipped) so that the orders still point at the same
// entries, and the other entries load. A "_b" that is not such a grid is dropped with an error
// line: the level keeps its targets and plays on the configuration's board. Unknown keys are
// ignored with one warning line per file.
template <>
struct LevelsJson<mirrun::LevelModel> {
    static constexpr size_t MaxLevels = 100'000;
    static constexpr size_t MaxTargets = 64;
    static constexpr int64_t MaxTargetId = 1'000;
    static constexpr int64_t MaxTargetCount = 100'000;
    static constexpr size_t MaxTextBytes = size_t(32) * 1024 * 1024;

    static std::optional<LevelsModel<mirrun::LevelModel>> Parse(std::string_view text,
                                                                std::string_view source);
    static std::string Write(const LevelsModel<mirrun::LevelModel>& model);
};

}  // namespace tavik
