#pragma once
// Per-level progress: whether a level was started or finished, and a free text in which a round
// stores its state so that a level left in the middle can be continued. Stored as
// "LevelsProgressData.json" (core/persistence/LevelsProgressStore.h).
#include <cstdint>
#include <string>
#include <vector>

#include "core/persistence/SaveHelper.h"

namespace tavik {

enum class LevelProgressType : int32_t { None = 0, Started = 1, Done = 2 };

// One level's entry; the short field names are the stored member names.
struct LevelProgressData {
    int32_t l = 0;   // level number
    int32_t p = 0;   // LevelProgressType as stored (an unknown number is kept as it is)
    int32_t pp = 0;  // stored, never set or read
    std::string c;   // custom data of the level's round

    LevelProgressData() = default;
    explicit LevelProgressData(int32_t levelNumber) : l(levelNumber) {}

    int32_t LevelNumber() const { return l; }
    LevelProgressType ProgressType() const { return static_cast<LevelProgressType>(p); }
    const std::string& CustomData() const { return c; }
    void SetCustomStr(std::string str) { c = std::move(str); }
    void SetProgressType(LevelProgressType type) { p = static_cast<int32_t>(type); }

    bool operator==(const LevelProgressData&) const = default;
};

// Entries in creation order; level numbers are expected to be unique (lookups take the first).
struct LevelsProgressData {
    std::vector<LevelProgressData> Levels;

    bool operator==(const LevelsProgressData&) const = default;
};

// JSON form: {"Levels":[{"l":1,"p":1,"pp":0,"c":"..."}]}, members in that order. Reading is
// lenient where nothing is lost: a missing "Levels" or null reads as an empty list, missing members
// as 0 or "". Anything else that cannot be taken over (an entry that is not an object, a member of
// the wrong kind or out of the 32-bit range, an unknown member) is dropped and the read reports
// Partial; a document that is not an object, or whose "Levels" is not an array, is Unreadable.
template <>
struct JsonRecord<LevelsProgressData> {
    static void Write(nlohmann::ordered_json& out, const LevelsProgressData& value);
    [[nodiscard]] static LoadStatus Read(const nlohmann::ordered_json& in, LevelsProgressData& value);
};

}  // namespace tavik
