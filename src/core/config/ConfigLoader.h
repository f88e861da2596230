#pragma once
// ConfigLoader: the one reader of authored configuration records. A record is a JSON text resource
// below the assets folder ("config/AppData.json", read through engine::TextResources, so the path
// cannot leave that folder) whose members are mapped by name into the record's fields.
//
// Unknown members are ignored and missing members keep the record's defaults. A missing resource,
// a text that is not JSON, or a member of the wrong kind (the wrong shape) gives one clear log line
// ("ConfigLoader.Load: ...") and nullopt; nothing throws. Main thread only.
//
// Load<T> is defined in core/config/ConfigLoaderJson.h (it needs nlohmann/json.hpp); the records below are
// instantiated in ConfigLoader.cpp, so callers of those need only this header. A record type of
// another module provides from_json(const nlohmann::ordered_json&, T&) and includes
// core/config/ConfigLoaderJson.h in one .cpp.
#include <optional>
#include <string>
#include <string_view>

namespace tavik {

enum class ConfigLoadStatus { Ok, Missing, NotJson, WrongShape };

class ConfigLoader {
public:
    // The folder of the configuration records inside the assets folder.
    static constexpr std::string_view Folder = "config/";

    template <typename T>
    [[nodiscard]] static std::optional<T> Load(std::string_view path, ConfigLoadStatus* status = nullptr);

    // The whole text of the resource, or nullopt (Missing, logged).
    [[nodiscard]] static std::optional<std::string> ReadText(std::string_view path, ConfigLoadStatus* status);
};

// Instantiated in ConfigLoader.cpp: AdvancedAppData, BaseGameData, PrivacyPolicyConfig and
// ResourcesConfig.

}  // namespace tavik
