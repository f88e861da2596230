#pragma once
// The JSON half of SaveHelper (see core/persistence/SaveHelper.h). Include this only in .cpp files: it pulls
// in nlohmann/json.hpp.
//
// A record type either specialises JsonRecord<T>, which can report a partial read:
//   static void Write(nlohmann::ordered_json& out, const T& value);
//   static LoadStatus Read(const nlohmann::ordered_json& in, T& value);  // Ok, Partial or Unreadable
// or provides nlohmann's to_json/from_json for ordered_json (any exception then reads as
// Unreadable). Members are written in the order the record writes them (ordered_json).
#include <concepts>
#include <exception>
#include <nlohmann/json.hpp>

#include "core/persistence/SaveHelper.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/storage/TextResources.h"

namespace tavik {

namespace detail {

template <typename T>
concept HasJsonRecord = requires(nlohmann::ordered_json& out, const nlohmann::ordered_json& in, const T& c,
                                 T& m) {
    JsonRecord<T>::Write(out, c);
    { JsonRecord<T>::Read(in, m) } -> std::same_as<LoadStatus>;
};

// The JSON text of `data`: compact (no blanks between tokens) or indented by four spaces. Texts
// that are not valid UTF-8 get replacement characters instead of failing the whole write.
template <typename T>
std::optional<std::string> ToJsonText(const T& data, bool compact) {
    try {
        nlohmann::ordered_json j;
        if constexpr (HasJsonRecord<T>)
            JsonRecord<T>::Write(j, data);
        else
            j = data;
        return j.dump(compact ? -1 : 4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("SaveHelper.SaveJson: cannot write the record: {0}", e.what()));
        return std::nullopt;
    }
}

// Parses the text (without byte-order mark) into a T; `status` gets Ok, Partial or Unreadable.
template <typename T>
std::optional<T> FromJsonText(std::string_view text, LoadStatus& status) {
    try {
        nlohmann::ordered_json j =
            engine::HoldsNulByte(text)
                ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
                : nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) {
            status = LoadStatus::Unreadable;
            return std::nullopt;
        }
        T value{};
        if constexpr (HasJsonRecord<T>) {
            status = JsonRecord<T>::Read(j, value);
            if (status == LoadStatus::Unreadable || status == LoadStatus::Missing) {
                status = LoadStatus::Unreadable;
                return std::nullopt;
            }
        } else {
            value = j.template get<T>();
            status = LoadStatus::Ok;
        }
        return value;
    } catch (const std::exception&) {
        status = LoadStatus::Unreadable;
        return std::nullopt;
    }
}

}  // namespace detail

template <typename T>
bool SaveHelper::SaveJson(const T& data, std::string_view filename, bool removeSpaces, bool needAddedPath) {
    std::optional<std::string> text = detail::ToJsonText(data, removeSpaces);
    if (!text) return false;
    // The text is written as is: compacting happened in the writer, so spaces inside strings stay.
    return SaveText(*text, filename, needAddedPath, false);
}

template <typename T>
std::optional<T> SaveHelper::LoadJson(std::string_view filename, bool needAddedPath, LoadStatus* status) {
    LoadStatus dummy = LoadStatus::Missing;
    LoadStatus& st = status ? *status : dummy;
    std::optional<std::string> text = ReadTextFile(ResolvePath(filename, needAddedPath), &st);
    if (!text) return std::nullopt;
    return detail::FromJsonText<T>(*text, st);
}

template <typename T>
std::optional<T> SaveHelper::LoadJsonResource(std::string_view filename) {
    std::optional<std::string> text = engine::TextResources::LoadByName(filename);
    if (!text) {
        engine::Log::Error(std::string("Not find resource file = ") + std::string(filename));
        return std::nullopt;
    }
    LoadStatus st = LoadStatus::Ok;
    std::optional<T> value = detail::FromJsonText<T>(*text, st);
    if (!value)
        engine::Log::Error(
            engine::Format("SaveHelper.LoadJsonResource: cannot read resource = {0}", filename));
    return value;
}

template <typename T>
std::optional<T> SaveHelper::LoadResourceJson(std::string_view filename) {
    std::optional<std::string> text = engine::TextResources::LoadByName(filename);
    if (!text) return std::nullopt;
    LoadStatus st = LoadStatus::Ok;
    std::optional<T> value = detail::FromJsonText<T>(*text, st);
    if (!value)
        engine::Log::Error(
            engine::Format("SaveHelper.LoadResourceJson: cannot read resource = {0}", filename));
    return value;
}

}  // namespace tavik
