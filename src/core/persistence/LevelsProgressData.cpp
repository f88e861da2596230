/*
 * Turns the level-progress record into JSON and back. Read fills a separate result and counts what
 * it leaves out: a count above zero makes the status Partial, while a wrong overall shape ends the
 * read as Unreadable.
 */
#include "core/persistence/LevelsProgressData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace tavik {
namespace {

using Json = nlohmann::ordered_json;

// A 32-bit integer member; a number with a fraction or outside the range is not taken over.
bool ReadInt32(const Json& v, int32_t& out) {
    // Tested before the signed case, because is_number_integer is true for unsigned numbers too:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the range test.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) return false;
        out = int32_t(v.get<uint64_t>());
        return true;
    }
    if (v.is_number_integer()) {
        int64_t x = v.get<int64_t>();
        if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) return false;
        out = int32_t(x);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 3.0 is taken as 3 and 3.5 is refused. The range is tested before the cast because
        // converting a double that does not fit is undefined behaviour.
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
            d > std::numeric_limits<int32_t>::max())
            return false;
        out = int32_t(d);
        return true;
    }
    return false;
}

}  // namespace

void JsonRecord<LevelsProgressData>::Write(Json& out, const LevelsProgressData& value) {
    Json levels = Json::array();
    for (const LevelProgressData& entry : value.Levels) {
        Json e = Json::object();
        e["l"] = entry.l;
        e["p"] = entry.p;
        e["pp"] = entry.pp;
        e["c"] = entry.c;
        levels.push_back(std::move(e));
    }
    // The levels are complete before `out` is replaced, and the ordered JSON type keeps members in
    // the order of assignment.
    out = Json::object();
    out["Levels"] = std::move(levels);
}

LoadStatus JsonRecord<LevelsProgressData>::Read(const Json& in, LevelsProgressData& value) {
    if (!in.is_object()) return LoadStatus::Unreadable;
    LoadStatus status = LoadStatus::Ok;
    size_t dropped = 0;
    LevelsProgressData result;
    for (auto it = in.begin(); it != in.end(); ++it) {
        if (it.key() != "Levels") {
            ++dropped;
            continue;
        }
        const Json& levels = it.value();
        // A null list is accepted as empty and does not count as dropped.
        if (levels.is_null()) continue;
        if (!levels.is_array()) return LoadStatus::Unreadable;
        result.Levels.reserve(levels.size());
        for (const Json& item : levels) {
            if (!item.is_object()) {
                ++dropped;
                continue;
            }
            // Starts from the defaults, so a refused or absent member keeps 0 or "". For example
            // {"l":1,"p":"x","c":null} gives level 1 with p 0 and empty text, and counts one drop,
            // for "p"; the null "c" counts none.
            LevelProgressData entry;
            bool levelUnreadable = false;
            for (auto m = item.begin(); m != item.end(); ++m) {
                const std::string& key = m.key();
                const Json& v = m.value();
                bool ok = true;
                if (key == "l")
                    levelUnreadable = !(ok = ReadInt32(v, entry.l));
                else if (key == "p")
                    ok = ReadInt32(v, entry.p);
                else if (key == "pp")
                    ok = ReadInt32(v, entry.pp);
                else if (key == "c") {
                    if (v.is_string())
                        entry.c = v.get<std::string>();
                    else
                        ok = v.is_null();
                } else
                    ok = false;
                // Counts members, not entries: an entry skipped for its bad "l" adds one for that
                // member, plus one for each other member refused.
                if (!ok) ++dropped;
            }
            // Without its level number the entry belongs to no level (it would pose as level 0).
            if (levelUnreadable) continue;
            result.Levels.push_back(std::move(entry));
        }
    }
    if (dropped > 0) {
        status = LoadStatus::Partial;
        engine::Log::Warning(
            engine::Format("LevelsProgressService.Load: {0} values could not be taken over", dropped));
    }
    // Assigned only here, so a read that returns Unreadable leaves the caller's value untouched.
    value = std::move(result);
    return status;
}

}  // namespace tavik
