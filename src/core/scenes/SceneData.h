#pragma once
// The data table handed to a scene (SceneLoader) or a menu: named values of any kind (numbers,
// texts, enumeration values, records, object references, callbacks). A missing key reads as
// absent, and so does a value of another type than the one asked for.
//
//   SceneData data{{"gameParams", GameParams{.LevelNumber = 3}}};
//   if (const GameParams* p = TryGetData<GameParams>(data, "gameParams")) ...
#include <any>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tavik {

using SceneData = std::unordered_map<std::string, std::any>;

// The value under `key` if it is present and holds exactly a T; null otherwise. The pointer is
// valid while the table is unchanged.
template <typename T>
const T* TryGetData(const SceneData& data, std::string_view key) {
    auto it = data.find(std::string(key));
    return it == data.end() ? nullptr : std::any_cast<T>(&it->second);
}

// The value under `key` as a T, or `fallback` when absent or of another type.
template <typename T>
T GetDataOr(const SceneData& data, std::string_view key, T fallback) {
    const T* v = TryGetData<T>(data, key);
    return v ? *v : fallback;
}

inline bool HasData(const SceneData& data, std::string_view key) {
    return data.find(std::string(key)) != data.end();
}

}  // namespace tavik
