#pragma once
// The template half of ConfigLoader (core/config/ConfigLoader.h). Include it only in .cpp files: it pulls
// in nlohmann/json.hpp.
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/config/CompanyEnum.h"
#include "core/config/ConfigLoader.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"

namespace tavik {

template <typename T>
std::optional<T> ConfigLoader::Load(std::string_view path, ConfigLoadStatus* status) {
    ConfigLoadStatus dummy = ConfigLoadStatus::Missing;
    ConfigLoadStatus& st = status ? *status : dummy;
    std::optional<std::string> text = ReadText(path, &st);
    if (!text) return std::nullopt;

    nlohmann::ordered_json doc;
    try {
        if (engine::HoldsNulByte(*text)) throw std::runtime_error("a NUL byte is not allowed in a JSON text");
        doc = nlohmann::ordered_json::parse(*text);
    } catch (const std::exception& e) {
        st = ConfigLoadStatus::NotJson;
        engine::Log::Error(engine::Format("ConfigLoader.Load: {0} is not JSON: {1}", path, e.what()));
        return std::nullopt;
    }
    try {
        T value{};
        from_json(doc, value);
        st = ConfigLoadStatus::Ok;
        return value;
    } catch (const std::exception& e) {
        st = ConfigLoadStatus::WrongShape;
        engine::Log::Error(engine::Format("ConfigLoader.Load: {0} has the wrong shape: {1}", path, e.what()));
        return std::nullopt;
    }
}

namespace configjson {

// Reads member `name` of the object `j` into `out` when it is present and not null; a record
// that is not an object, or a member of the wrong kind, throws nlohmann's type_error.
template <typename T>
void ReadMember(const nlohmann::ordered_json& j, const char* name, T& out) {
    if (!j.is_object())
        throw nlohmann::ordered_json::type_error::create(302, "a configuration record must be an object", &j);
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) it->get_to(out);
}

// A 32-bit integer member: an integer within range (or a whole number written as a float, such as
// 3.0); anything else throws, so an authored count never wraps around.
inline void ReadMember(const nlohmann::ordered_json& j, const char* name, int32_t& out) {
    if (!j.is_object())
        throw nlohmann::ordered_json::type_error::create(302, "a configuration record must be an object", &j);
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number())
        throw nlohmann::ordered_json::type_error::create(302, std::string(name) + " must be a number", &*it);
    double d = it->get<double>();
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != static_cast<double>(static_cast<int64_t>(d)))
        throw nlohmann::ordered_json::type_error::create(302, std::string(name) + " must be a 32-bit integer",
                                                         &*it);
    out = static_cast<int32_t>(d);
}

// Reads member `name` like ReadMember, but a member that is absent or null throws nlohmann's
// out_of_range, so a record that needs the member is refused instead of taking a default.
template <typename T>
void RequireMember(const nlohmann::ordered_json& j, const char* name, T& out) {
    if (!j.is_object())
        throw nlohmann::ordered_json::type_error::create(302, "a configuration record must be an object", &j);
    auto it = j.find(name);
    if (it == j.end() || it->is_null())
        throw nlohmann::ordered_json::out_of_range::create(403, std::string(name) + " is required", &j);
    ReadMember(j, name, out);
}

// A list member's entries, each read by `readEntry(entry, out)`; a value that is not a list, or a
// list of more than `maxEntries`, throws type_error. Absent or null: nothing is read.
template <typename T, typename ReadEntry>
void ReadListMember(const nlohmann::ordered_json& j, const char* name, size_t maxEntries, std::vector<T>& out,
                    ReadEntry readEntry) {
    if (!j.is_object())
        throw nlohmann::ordered_json::type_error::create(302, "a configuration record must be an object", &j);
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array() || it->size() > maxEntries)
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(name) + " must be a list of at most " + std::to_string(maxEntries) + " entries",
            &*it);
    std::vector<T> entries;
    entries.reserve(it->size());
    for (const auto& entry : *it) readEntry(entry, entries.emplace_back());
    out = std::move(entries);
}

// A company given by its enumeration name ("Tavik") or number (1). An unknown name or number reads
// as Unknown with a log line; any other kind of value throws type_error.
CompanyEnum ReadCompany(const nlohmann::ordered_json& j);
// A colour given as [r, g, b] or [r, g, b, a] (0..1 each) or as "#RRGGBB" / "#RRGGBBAA"; anything
// else throws type_error.
engine::Color ReadColor(const nlohmann::ordered_json& j);

}  // namespace configjson

}  // namespace tavik
