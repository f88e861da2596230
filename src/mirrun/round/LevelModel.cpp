/*
 * Turns level file text into level models and back. Parse checks the outer shape first and gives
 * up on the whole file if it is wrong, then hands each entry to Reader, which fills one model or
 * says why it cannot. Faults are contained at the smallest level that still makes sense: file,
 * entry, or just the entry's board. Write produces the same layout from models, with BoardJson for
 * levels that bring their own grid.
 */
#include "mirrun/round/LevelModel.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "mirrun/rules/BoardConfigJson.h"

namespace tavik {

namespace {

using Json = nlohmann::json;

// Holds what one Parse call shares across its checks: the source name put into each log line, and
// whether the unknown key warning has been given.
struct Reader {
    std::string_view source;
    bool warnedUnknown = false;

    // Returns false so that a caller may log and fail in one expression. Parse and ReadBoard use
    // it just for the log line and ignore the result.
    bool Fail(const std::string& reason) const {
        engine::Log::Error(engine::Format("LevelsJson: {0}: {1}", source, reason));
        return false;
    }
    // Stops at the first unknown key and then stays silent for the rest of the file, since one
    // Reader serves the whole Parse. An unknown key in the root therefore hides those in later
    // entries.
    void CheckKeys(const Json& obj, std::initializer_list<std::string_view> known, const std::string& where) {
        if (warnedUnknown) return;
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (auto k : known) ok = ok || it.key() == k;
            if (!ok) {
                engine::Log::Warning(engine::Format("LevelsJson: {0}: unknown key '{1}' in {2} ignored",
                                                    source, engine::LogValue(it.key()), where));
                warnedUnknown = true;
                return;
            }
        }
    }
    // Reads an integer member in [min, max]; otherwise false with the reason in `why`.
    static bool ReadInt(const Json& obj, const char* key, int64_t min, int64_t max, int32_t& out,
                        const std::string& where, std::string& why) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            why = where + ": missing \"" + key + "\"";
            return false;
        }
        // This test holds for signed and unsigned integers alike, but not for 7.0, which the
        // parser keeps as a floating-point number.
        if (!it->is_number_integer()) {
            why = where + ": \"" + key + "\" is not an integer";
            return false;
        }
        int64_t v = 0;
        // The parser stores non-negative integers as unsigned, so they are compared with max
        // before the cast. Without this, 18446744073709551615 would turn into -1 and the message
        // would name the wrong number.
        if (it->is_number_unsigned()) {
            uint64_t u = it->get<uint64_t>();
            if (u > static_cast<uint64_t>(max)) {
                why = where + ": \"" + key + "\" = " + std::to_string(u) + " is out of range";
                return false;
            }
            v = static_cast<int64_t>(u);
        } else {
            v = it->get<int64_t>();
        }
        // Catches negative values and those under min, such as a "_c" of 0 where min is 1. Once
        // past it, the narrowing to 32 bits loses nothing, because the largest max passed in is
        // 100,000.
        if (v < min || v > max) {
            why = where + ": \"" + key + "\" = " + std::to_string(v) + " is out of range";
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }

    // One level entry; false with the reason in `why` when a round cannot play it.
    bool ReadLevel(const Json& level, size_t levelIndex, mirrun::LevelModel& model, std::string& why) {
        using Self = LevelsJson<mirrun::LevelModel>;
        const std::string where = "level entry " + std::to_string(levelIndex);
        if (!level.is_object()) {
            why = where + " is not an object";
            return false;
        }
        CheckKeys(level, {"_t", "_b"}, where);
        auto targetsIt = level.find("_t");
        if (targetsIt == level.end()) {
            why = where + ": missing \"_t\"";
            return false;
        }
        if (!targetsIt->is_array()) {
            why = where + ": \"_t\" is not an array";
            return false;
        }
        if (targetsIt->empty() || targetsIt->size() > Self::MaxTargets) {
            why = where + ": needs 1 to " + std::to_string(Self::MaxTargets) + " targets";
            return false;
        }
        model._t.reserve(targetsIt->size());
        size_t targetIndex = 0;
        for (const Json& target : *targetsIt) {
            const std::string twhere = where + " target " + std::to_string(targetIndex);
            if (!target.is_object()) {
                why = twhere + " is not an object";
                return false;
            }
            CheckKeys(target, {"_id", "_c"}, twhere);
            mirrun::TargetModel t;
            // A target joins the model only after both members were read, but targets before a bad
            // one are already in it. On false the caller has to discard the model.
            if (!ReadInt(target, "_id", 0, Self::MaxTargetId, t._id, twhere, why)) return false;
            if (!ReadInt(target, "_c", 1, Self::MaxTargetCount, t._c, twhere, why)) return false;
            model._t.push_back(t);
            ++targetIndex;
        }
        // The board comes last and has no say in the result: with valid targets the entry loads
        // whatever "_b" holds.
        if (auto board = level.find("_b"); board != level.end()) ReadBoard(*board, where, model);
        return true;
    }

    // The level's own board; a bad one is dropped (the level plays on the configuration's board).
    void ReadBoard(const Json& json, const std::string& where, mirrun::LevelModel& model) const {
        const std::string boardSource = std::string(source) + ": " + where + " \"_b\"";
        HexBoardConfig board;
        if (!BoardConfigJson::FromJson(json, board, boardSource)) {
            Fail(where + ": the board is dropped; the level plays on the configured board");
            return;
        }
        // Figures need "fill" positions to land on, so a well-formed grid without one is refused
        // as well.
        if (board.GetIndexesForName(BoardConfig::FillName).empty()) {
            Fail(where +
                 ": the board has no free cell; it is dropped and the level plays on the configured "
                 "board");
            return;
        }
        model._b = std::move(board);
    }
};

}  // namespace

std::optional<LevelsModel<mirrun::LevelModel>> LevelsJson<mirrun::LevelModel>::Parse(
    std::string_view text, std::string_view source) {
    using Self = LevelsJson<mirrun::LevelModel>;
    Reader r{source};
    // Checked before parsing, so an oversized text costs no parse. Exactly MaxTextBytes still
    // passes.
    if (text.size() > Self::MaxTextBytes) {
        r.Fail("the file is too large");
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad text gives a discarded value. Text with a NUL
    // byte is given the same state, and the one test below reports both.
    Json root = engine::HoldsNulByte(text) ? Json(Json::value_t::discarded)
                                           : Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        r.Fail("not JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        r.Fail("the root is not an object");
        return std::nullopt;
    }
    r.CheckKeys(root, {"Levels"}, "the root");
    auto levelsIt = root.find("Levels");
    if (levelsIt == root.end()) {
        r.Fail("missing \"Levels\"");
        return std::nullopt;
    }
    if (!levelsIt->is_array()) {
        r.Fail("\"Levels\" is not an array");
        return std::nullopt;
    }
    if (levelsIt->size() > Self::MaxLevels) {
        r.Fail("more than " + std::to_string(Self::MaxLevels) + " levels");
        return std::nullopt;
    }
    // Entry by entry: a bad entry keeps its place (so the orders still point at the same
    // entries) as an entry without a level model, and the good ones load.
    LevelsModel<mirrun::LevelModel> result;
    result.Levels.reserve(levelsIt->size());
    size_t levelIndex = 0;
    for (const Json& level : *levelsIt) {
        mirrun::LevelModel model;
        std::string why;
        if (!r.ReadLevel(level, levelIndex, model, why)) {
            r.Fail(why + "; the entry is skipped (its levels are built without tasks)");
            // ReadLevel may have stopped halfway: if the second target is bad, the first is
            // already in the model. The reset makes a skipped entry truly empty.
            model = {};
            result.Skipped.push_back(levelIndex);
        }
        result.Levels.push_back(std::move(model));
        ++levelIndex;
    }
    return result;
}

namespace {

// A level's board as the grid files hold it, without the authoring colours (the rules never read
// them) to keep the level file small.
nlohmann::ordered_json BoardJson(const HexBoardConfig& board) {
    nlohmann::ordered_json types = nlohmann::ordered_json::array();
    for (const BoardConfig::CellType& t : board.Types)
        types.push_back({{"Name", t.Name}, {"Value", t.Value}});
    nlohmann::ordered_json j;
    j["Types"] = std::move(types);
    j["Size"] = {{"x", board.Size.x}, {"y", board.Size.y}};
    j["Cells"] = board.Cells;
    return j;
}

}  // namespace

// An entry without targets is written with an empty "_t". Parse refuses that and skips it again,
// so a skipped entry keeps its position through a write and a new read.
std::string LevelsJson<mirrun::LevelModel>::Write(const LevelsModel<mirrun::LevelModel>& model) {
    // The ordered variant keeps keys in the order they are inserted, where the plain one would
    // sort them.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& level : model.Levels) {
        nlohmann::ordered_json targets = nlohmann::ordered_json::array();
        for (const auto& t : level._t) {
            nlohmann::ordered_json o;
            o["_id"] = t._id;
            o["_c"] = t._c;
            targets.push_back(std::move(o));
        }
        nlohmann::ordered_json l;
        l["_t"] = std::move(targets);
        // Left out when the level has no board of its own; Parse then leaves _b unset too.
        if (level._b) l["_b"] = BoardJson(*level._b);
        levels.push_back(std::move(l));
    }
    nlohmann::ordered_json root;
    root["Levels"] = std::move(levels);
    return root.dump();
}

}  // namespace tavik
