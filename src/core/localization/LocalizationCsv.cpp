/*
 * Turns the authoring spreadsheet's text into rows, the rows into language records, and the
 * records into the JSON texts that are shipped. Parse comes first, ToConfig takes its table, and
 * LanguageJson, ConfigJson and LanguagePath then work from the resulting records. The functions
 * share no state and work from their arguments alone. Content problems are collected while the
 * conversion goes on, so one run can report many of them, whereas an unclosed quote ends parsing
 * without a table.
 */
#include "core/localization/LocalizationCsv.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/Log.h"

namespace tavik {

using nlohmann::ordered_json;

// Scans byte by byte, which suits UTF-8 because a comma, quote or line end never occurs inside a
// multi-byte character. For example, the line a,"x ""y"", z" gives two fields: a and x "y", z.
std::optional<LocalizationCsv::Table> LocalizationCsv::Parse(std::string_view text, std::string* error) {
    // A byte-order mark left in place would become part of the first header cell, and ToConfig
    // would then not find "key" there.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Table rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    size_t line = 1;
    auto endField = [&] {
        row.push_back(std::move(field));
        // A moved-from string has an unspecified value, so it is emptied before the next field is
        // collected.
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        // A line with a single empty field is an empty row.
        if (!(row.size() == 1 && row[0].empty())) rows.push_back(std::move(row));
        row.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // The extra step over the second quote of a pair keeps it from closing the field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field.push_back(c);
            }
            continue;
        }
        // Only a field's first character can open quoting; a quote after other text is kept as an
        // ordinary character.
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r') {
            // Part of a CRLF line end (a lone CR is dropped as well).
        } else if (c == '\n') {
            endRow();
            ++line;
        } else {
            field.push_back(c);
            fieldStarted = true;
        }
    }
    if (quoted) {
        if (error) *error = engine::Format("unclosed quote at line {0}", line);
        return std::nullopt;
    }
    // Handles a last row without a line feed: a text ending in "a," still gets its empty second
    // field, while a text ending in a line feed has nothing pending and gains no row.
    if (!field.empty() || !row.empty()) endRow();
    return rows;
}

bool LocalizationCsv::SamePlaceholders(std::string_view source, std::string_view translation) {
    auto count = [](std::string_view s) {
        std::map<std::string, int> found;
        // The search resumes one character after each brace rather than after its partner, so in
        // "{{0}" the first brace yields "{0", which is not a number, and the second still counts
        // as placeholder 0.
        for (size_t at = s.find('{'); at != std::string_view::npos; at = s.find('{', at + 1)) {
            size_t end = s.find('}', at);
            if (end == std::string_view::npos) break;
            std::string_view inside = s.substr(at + 1, end - at - 1);
            if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos)
                ++found[std::string(inside)];
        }
        return found;
    };
    // Order is free but counts must match both ways: "{1} {0}" fits "{0} {1}", while "{0} {0}"
    // does not fit "{0}".
    return count(source) == count(translation);
}

LocalizationsConfig LocalizationCsv::ToConfig(const Table& table, std::string_view csvPath,
                                              std::vector<std::string>& problems) {
    LocalizationsConfig config;
    config.CsvFile = std::string(csvPath);
    if (table.empty() || table[0].empty() || table[0][0] != "key") {
        problems.push_back("the first row must start with the column \"key\"");
        return config;
    }
    const std::vector<std::string>& header = table[0];
    // Runs parallel to the header. Column 0 and rejected columns stay null, so a cell's index
    // still leads to its own language.
    std::vector<std::shared_ptr<LocalizationData>> columns(header.size());
    std::set<SystemLanguage> seen;
    for (size_t c = 1; c < header.size(); ++c) {
        std::optional<SystemLanguage> id = ParseSystemLanguage(header[c]);
        if (!id) {
            problems.push_back(
                engine::Format("column {0}: '{1}' is not a system-language name", c + 1, header[c]));
            continue;
        }
        if (!seen.insert(*id).second) {
            problems.push_back(engine::Format("column {0}: language {1} appears twice", c + 1, header[c]));
            continue;
        }
        auto data = std::make_shared<LocalizationData>();
        data->Name = header[c];
        data->Id = *id;
        columns[c] = data;
        config.Add(data);
    }
    // The first accepted column counts, so a header of key, an unknown name and German makes
    // German the default.
    if (!config.Languages.empty()) config.DefaultLanguageId = config.Languages.front()->Id;

    std::set<std::string> keys;
    for (size_t r = 1; r < table.size(); ++r) {
        const std::vector<std::string>& row = table[r];
        const std::string& key = row[0];
        // Comment rows are passed over before the field count is checked, so they may have any
        // width.
        if (key.empty() || key[0] == '#') continue;
        if (row.size() != header.size()) {
            problems.push_back(engine::Format("row {0} ('{1}'): {2} fields, the header has {3}", r + 1, key,
                                              row.size(), header.size()));
            continue;
        }
        if (!keys.insert(key).second) {
            problems.push_back(engine::Format("row {0}: key '{1}' appears twice", r + 1, key));
            continue;
        }
        // The first language column is the reference for placeholders, even when its header was
        // rejected.
        const std::string& source = row.size() > 1 ? row[1] : key;
        for (size_t c = 1; c < header.size(); ++c) {
            LocalizationData* data = columns[c].get();
            if (!data) continue;
            const std::string& value = row[c];
            if (key == "@LocalizedTitle") {
                data->LocalizedTitle = value;
            } else if (key == "@Font") {
                data->Font = value;
            } else if (key == "@IsAvailable") {
                if (value != "" && value != "true" && value != "false")
                    problems.push_back(engine::Format("row {0}: @IsAvailable of {1} must be true or false",
                                                      r + 1, data->Name));
                data->IsAvailable = value != "false";
            } else if (key[0] == '@') {
                problems.push_back(engine::Format("row {0}: unknown description row '{1}'", r + 1, key));
                // Leaving the column loop reports an unknown description row once instead of once
                // per language.
                break;
            } else {
                if (value.empty())
                    problems.push_back(engine::Format("key '{0}' has no {1} text", key, data->Name));
                else if (!SamePlaceholders(source, value))
                    problems.push_back(
                        engine::Format("key '{0}': the {1} text does not keep the placeholders of '{2}'", key,
                                       data->Name, source));
                // The entry is stored even when a problem was just reported for it.
                data->Texts.push_back({key, value});
            }
        }
    }
    return config;
}

// The file is named after the Id, not the Name. "localization" and "localization/" lead to the
// same path, and an empty folder gives a bare file name.
std::string LocalizationCsv::LanguagePath(std::string_view folder, const LocalizationData& data) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(SystemLanguageName(data.Id)) + ".json";
}

std::string LocalizationCsv::LanguageJson(const LocalizationData& data) {
    ordered_json j;
    j["Name"] = data.Name;
    j["Id"] = std::string(SystemLanguageName(data.Id));
    j["LocalizedTitle"] = data.LocalizedTitle;
    j["Font"] = data.Font;
    j["IsAvailable"] = data.IsAvailable;
    ordered_json texts = ordered_json::array();
    // The nested braces build one JSON object per text, and the ordered type keeps members in
    // insertion order, so equal data gives equal output.
    for (const LocalizationTextData& t : data.Texts) texts.push_back({{"Key", t.Key}, {"Value", t.Value}});
    j["Texts"] = std::move(texts);
    return j.dump(2) + "\n";
}

std::string LocalizationCsv::ConfigJson(const LocalizationsConfig& config, std::string_view folder) {
    ordered_json j;
    j["CsvFile"] = config.CsvFile;
    j["DefaultLanguageId"] = std::string(SystemLanguageName(config.DefaultLanguageId));
    ordered_json languages = ordered_json::array();
    for (const auto& data : config.Languages)
        if (data) languages.push_back(LanguagePath(folder, *data));
    j["Languages"] = std::move(languages);
    return j.dump(2) + "\n";
}

}  // namespace tavik
