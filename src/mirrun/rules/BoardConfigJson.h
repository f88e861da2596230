#pragma once
// Grid records as JSON, so boards and figure shapes can be authored as files:
//
//   { "Types": [ { "Name": "fill", "Value": "1", "Color": { "r": 1, "g": 1, "b": 1, "a": 1 } }, ... ],
//     "Size":  { "x": 9, "y": 9 },
//     "Cells": [ "1", "0", ... ] }            (Size.x * Size.y codes, column by column)
//
// "Color" may be left out (white). A list of grids (the figure shapes) is a JSON array of such
// objects. Keys other than these are ignored with one warning line.
//
// Readers never throw and never trust the input: text that is not JSON, a wrong shape, a value of
// the wrong kind, negative sizes, sizes beyond BoardConfig::MaxSide / MaxCells, or a Cells list
// whose length is not Size.x * Size.y give one error line "BoardConfig: <source>: <reason>" and
// an empty result. Files larger than MaxFileBytes are refused before they are read.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mirrun/rules/BoardConfig.h"

namespace tavik {

class BoardConfigJson {
public:
    static constexpr size_t MaxFileBytes = 16u * 1024u * 1024u;
    static constexpr size_t MaxGridsInList = 1024;

    // Reads one grid from a parsed JSON value. On failure logs one line naming `source` and
    // returns false, leaving `out` unchanged.
    static bool FromJson(const nlohmann::json& json, BoardConfig& out, std::string_view source);
    static void ToJson(const BoardConfig& config, nlohmann::json& json);

    // One grid from JSON text / to JSON text (two-space indented).
    static std::optional<HexBoardConfig> Parse(std::string_view text, std::string_view source);
    static std::string ToText(const BoardConfig& config);

    // A JSON array of grids. All or nothing: one bad entry fails the whole list.
    static std::optional<std::vector<HexBoardConfig>> ParseList(std::string_view text,
                                                                std::string_view source);
    static std::string ListToText(const std::vector<HexBoardConfig>& configs);

    // Files. Loading logs one line and gives nullopt for a missing, oversized or malformed file.
    // The rules write no files: whoever saves a grid writes ToText / ListToText with its own
    // atomic writer (engine::WriteFileAtomic), so there is one of those.
    [[nodiscard]] static std::optional<HexBoardConfig> LoadFile(const std::string& path);
    static std::optional<std::vector<HexBoardConfig>> LoadListFile(const std::string& path);
};

}  // namespace tavik
