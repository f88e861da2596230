/*
 * Converts board grids between JSON text and BoardConfig, refusing malformed input with one logged
 * error and no partial result. Loading runs in stages: a size-checked file read, the JSON parse,
 * then a structural check of each grid into a local config that replaces the caller's only when
 * everything holds. Unknown keys and codes without a type don't stop a load; they are gathered or
 * searched for and logged as warnings once the input has been accepted. Saving runs the other way
 * and makes no checks.
 */
#include "mirrun/rules/BoardConfigJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace tavik {

namespace {

using nlohmann::json;

// ReadGrid returns its reason instead of calling this, so that a caller reading a list can put the
// grid's number in front; the text and file readers call it directly.
void Fail(std::string_view source, std::string_view reason) {
    engine::Log::Error(engine::Format("BoardConfig: {0}: {1}", source, reason));
}

// A whole number in [0, max]; anything else (fraction, negative, too large, not a number) fails.
bool ReadCount(const json& j, int64_t max, int32_t& out) {
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // values. Comparing as uint64_t refuses a number above the int64_t range instead of letting it
    // wrap to a negative one.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(max)) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    // Reached by negative numbers from parsed text, and by signed values in a json built in code.
    // A number written as 3.0 is stored as floating point and fails both tests.
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < 0 || v > max) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    return false;
}

bool ReadChannel(const json& obj, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;  // a missing channel keeps its default
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    if (!(v >= 0.0 && v <= 1.0)) return false;
    out = static_cast<float>(v);
    return true;
}

// Appends to the list and never clears it, so one list can collect over nested objects and several
// grids. The prefix in `where` shows the level: an extra key "Note" in a type is listed as
// "Types.Note", once for each type that has it.
void NoteUnknownKeys(const json& obj, std::initializer_list<std::string_view> known, std::string_view where,
                     std::vector<std::string>& unknown) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || it.key() == k;
        if (!found) unknown.push_back(std::string(where) + it.key());
    }
}

// Reads one grid; returns the reason of the failure, or an empty string on success.
std::string ReadGrid(const json& j, BoardConfig& out, std::vector<std::string>& unknown) {
    if (!j.is_object()) return "a grid must be a JSON object";
    const auto types = j.find("Types");
    const auto size = j.find("Size");
    const auto cells = j.find("Cells");
    if (types == j.end() || size == j.end() || cells == j.end())
        return "a grid needs the keys \"Types\", \"Size\" and \"Cells\"";
    NoteUnknownKeys(j, {"Types", "Size", "Cells"}, "", unknown);

    // Filled step by step while `out` stays untouched, so any early return below leaves the
    // caller's config as it was.
    BoardConfig config;
    if (!size->is_object()) return "\"Size\" must be an object with \"x\" and \"y\"";
    const auto sx = size->find("x");
    const auto sy = size->find("y");
    if (sx == size->end() || sy == size->end()) return "\"Size\" must be an object with \"x\" and \"y\"";
    if (!ReadCount(*sx, BoardConfig::MaxSide, config.Size.x) ||
        !ReadCount(*sy, BoardConfig::MaxSide, config.Size.y))
        return engine::Format("\"Size\" must hold whole numbers from 0 to {0}", BoardConfig::MaxSide);
    NoteUnknownKeys(*size, {"x", "y"}, "Size.", unknown);
    // Two sides that pass on their own can still give too many cells: 1024 x 1024 is 1048576 and
    // is refused, while 256 x 256 is exactly 65536 and is accepted.
    const int64_t count = static_cast<int64_t>(config.Size.x) * config.Size.y;
    if (count > BoardConfig::MaxCells)
        return engine::Format("size {0} x {1} is larger than {2} cells", config.Size.x, config.Size.y,
                              BoardConfig::MaxCells);

    if (!types->is_array()) return "\"Types\" must be a list";
    if (types->size() > static_cast<size_t>(BoardConfig::MaxCells)) return "\"Types\" has too many entries";
    config.Types.reserve(types->size());
    for (const json& t : *types) {
        if (!t.is_object()) return "every entry of \"Types\" must be an object";
        const auto name = t.find("Name");
        const auto value = t.find("Value");
        if (name == t.end() || value == t.end() || !name->is_string() || !value->is_string())
            return "every entry of \"Types\" needs the texts \"Name\" and \"Value\"";
        BoardConfig::CellType type;
        type.Name = name->get<std::string>();
        type.Value = value->get<std::string>();
        const auto color = t.find("Color");
        // The colour is optional: without it, or without one of its channels, the white default of
        // CellType stays.
        if (color != t.end()) {
            if (!color->is_object() || !ReadChannel(*color, "r", type.Color.r) ||
                !ReadChannel(*color, "g", type.Color.g) || !ReadChannel(*color, "b", type.Color.b) ||
                !ReadChannel(*color, "a", type.Color.a))
                return "\"Color\" must be an object of \"r\", \"g\", \"b\", \"a\" from 0 to 1";
            NoteUnknownKeys(*color, {"r", "g", "b", "a"}, "Types.Color.", unknown);
        }
        NoteUnknownKeys(t, {"Name", "Value", "Color"}, "Types.", unknown);
        // Equal names or values are not refused. When two types share a Value, GetCellType
        // resolves the code to the earlier one, so the order of the list has to be kept.
        config.Types.push_back(std::move(type));
    }

    if (!cells->is_array()) return "\"Cells\" must be a list of texts";
    // The count must match exactly, since a position is found only by its place in the
    // column-major list. A size with a zero side therefore needs an empty list.
    if (static_cast<int64_t>(cells->size()) != count)
        return engine::Format("\"Cells\" holds {0} entries, Size {1} x {2} needs {3}", cells->size(),
                              config.Size.x, config.Size.y, count);
    config.Cells.reserve(cells->size());
    for (const json& c : *cells) {
        if (!c.is_string()) return "every entry of \"Cells\" must be a text";
        config.Cells.push_back(c.get<std::string>());
    }
    out = std::move(config);
    return {};
}

// Codes that match no type are valid (the position has no type) but usually an authoring slip,
// so the loader names the first of them.
void WarnCodesOfNoType(std::string_view source, const BoardConfig& config) {
    size_t count = 0;
    size_t first = 0;
    for (size_t p = 0; p < config.Cells.size(); ++p) {
        if (config.GetCellType(config.Cells[p])) continue;
        // Counting goes on after the first hit, so the warning gives the total together with one
        // position to look at.
        if (count++ == 0) first = p;
    }
    if (count == 0) return;
    // Turns the list position back into (x, y), the reverse of x * Size.y + y. With Size 3 x 4,
    // position 6 gives column 6 / 4 = 1 and row 6 % 4 = 2.
    const int64_t rows = std::max<int32_t>(config.Size.y, 1);
    engine::Log::Warning(engine::Format(
        "BoardConfig: {0}: {1} cells hold a code of no type (first \"{2}\" at ({3}, {4}))", source, count,
        config.Cells[first], static_cast<int64_t>(first) / rows, static_cast<int64_t>(first) % rows));
}

bool ParseText(std::string_view text, std::string_view source, json& out) {
    // The JSON parser takes a NUL byte as the end of its input, so whatever follows it would be
    // dropped without an error.
    if (engine::HoldsNulByte(text)) {
        Fail(source, "not JSON (a NUL byte in the text)");
        return false;
    }
    try {
        out = json::parse(text.begin(), text.end());
        return true;
    } catch (const json::exception& e) {
        Fail(source, engine::Format("not JSON ({0})", e.what()));
    } catch (const std::exception& e) {
        Fail(source, engine::Format("cannot read ({0})", e.what()));
    }
    return false;
}

// Measures the file before allocating, so an oversized one is refused without being read. The
// error_code overload reports a missing file through `ec` instead of throwing.
std::optional<std::string> ReadFileBounded(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Fail(path, "cannot open the file");
        return std::nullopt;
    }
    if (size > BoardConfigJson::MaxFileBytes) {
        Fail(path,
             engine::Format("the file has {0} bytes, more than {1}", size, BoardConfigJson::MaxFileBytes));
        return std::nullopt;
    }
    // Binary mode keeps line endings untranslated, so the bytes read agree with the size measured
    // above.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(path, "cannot open the file");
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the text to the bytes really read; if the file shrank after it was measured, the rest
    // would otherwise stay as NUL padding.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// Colour channels are written to four decimals (finer than 8-bit channels), so files stay readable.
double Channel(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

std::string Dump(const json& j) { return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n"; }

void WarnUnknown(std::string_view source, const std::vector<std::string>& unknown) {
    if (unknown.empty()) return;
    std::string keys;
    for (const std::string& k : unknown) keys += (keys.empty() ? "" : ", ") + k;
    engine::Log::Warning(engine::Format("BoardConfig: {0}: ignored unknown keys: {1}", source, keys));
}

}  // namespace

bool BoardConfigJson::FromJson(const nlohmann::json& json, BoardConfig& out, std::string_view source) {
    std::vector<std::string> unknown;
    const std::string reason = ReadGrid(json, out, unknown);
    if (!reason.empty()) {
        Fail(source, reason);
        return false;
    }
    // Both warnings wait until the grid is accepted, so a refused grid logs its error alone.
    WarnUnknown(source, unknown);
    WarnCodesOfNoType(source, out);
    return true;
}

void BoardConfigJson::ToJson(const BoardConfig& config, nlohmann::json& j) {
    // Starts as an explicit array so that a config without types is written as [], which ReadGrid
    // accepts; a default json would be written as null and be refused.
    json types = json::array();
    for (const BoardConfig::CellType& t : config.Types) {
        types.push_back({{"Name", t.Name},
                         {"Value", t.Value},
                         {"Color",
                          {{"r", Channel(t.Color.r)},
                           {"g", Channel(t.Color.g)},
                           {"b", Channel(t.Color.b)},
                           {"a", Channel(t.Color.a)}}}});
    }
    j = json::object();
    j["Types"] = std::move(types);
    j["Size"] = {{"x", config.Size.x}, {"y", config.Size.y}};
    j["Cells"] = config.Cells;
}

std::optional<HexBoardConfig> BoardConfigJson::Parse(std::string_view text, std::string_view source) {
    json j;
    if (!ParseText(text, source, j)) return std::nullopt;
    HexBoardConfig config;
    if (!FromJson(j, config, source)) return std::nullopt;
    return config;
}

std::string BoardConfigJson::ToText(const BoardConfig& config) {
    json j;
    ToJson(config, j);
    return Dump(j);
}

std::optional<std::vector<HexBoardConfig>> BoardConfigJson::ParseList(std::string_view text,
                                                                      std::string_view source) {
    json j;
    if (!ParseText(text, source, j)) return std::nullopt;
    if (!j.is_array()) {
        Fail(source, "a list of grids must be a JSON array");
        return std::nullopt;
    }
    if (j.size() > MaxGridsInList) {
        Fail(source, engine::Format("{0} grids, more than {1}", j.size(), MaxGridsInList));
        return std::nullopt;
    }
    // Sized up front so each grid is read straight into its slot; the limit above has already
    // bounded this allocation.
    std::vector<HexBoardConfig> configs(j.size());
    std::vector<std::string> unknown;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string reason = ReadGrid(j[i], configs[i], unknown);
        if (!reason.empty()) {
            // One bad grid refuses the whole list. The number counts from 0, so "grid 2" is the
            // third entry.
            Fail(source, engine::Format("grid {0}: {1}", i, reason));
            return std::nullopt;
        }
    }
    // Unknown keys of all grids go into a single warning without grid numbers, whereas codes of no
    // type are reported grid by grid.
    WarnUnknown(source, unknown);
    for (size_t i = 0; i < configs.size(); ++i)
        WarnCodesOfNoType(engine::Format("{0} grid {1}", source, i), configs[i]);
    return configs;
}

std::string BoardConfigJson::ListToText(const std::vector<HexBoardConfig>& configs) {
    json list = json::array();
    for (const HexBoardConfig& c : configs) {
        json j;
        ToJson(c, j);
        list.push_back(std::move(j));
    }
    return Dump(list);
}

std::optional<HexBoardConfig> BoardConfigJson::LoadFile(const std::string& path) {
    const auto text = ReadFileBounded(path);
    if (!text) return std::nullopt;
    // The path serves as the source name, so messages from parsing name the file.
    return Parse(*text, path);
}

std::optional<std::vector<HexBoardConfig>> BoardConfigJson::LoadListFile(const std::string& path) {
    const auto text = ReadFileBounded(path);
    if (!text) return std::nullopt;
    return ParseList(*text, path);
}

}  // namespace tavik
