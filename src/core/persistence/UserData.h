#pragma once
// The player's stored numbers ("resources": coins, the next level, counters) and their
// configuration records. UserData is what "ResourcesSave.dat" holds; ResourcesStore
// (core/persistence/ResourcesStore.h) is the live keeper around it.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/ConfigAsset.h"
#include "core/persistence/SaveHelper.h"

namespace engine {
class RectTransform;
}

namespace tavik {

class ResourcesStore;

// One stored number. Ids are compared exactly (case-sensitive).
struct ResourceData {
    std::string Id;
    double Value = 0.0;

    bool operator==(const ResourceData&) const = default;
};

// Configuration entry of a numeric resource: its icon (a picture path in the assets folder, ""
// for none) and the default value that a first read creates.
struct ResourceConfigDouble {
    std::string Id;
    std::string Sprite;
    double DefaultValue = 0.0;
};

// Configuration entry of a text resource. Nothing reads these entries.
struct ResourceConfigString {
    std::string Id;
    std::string Sprite;
    std::string DefaultValue;
};

struct ResourcesConfig {
    std::vector<ResourceConfigDouble> ResourcesDouble;
    std::vector<ResourceConfigString> ResourcesString;

    // The first numeric entry with this id, or null.
    const ResourceConfigDouble* FindDouble(std::string_view id) const;
};

// Several resource amounts granted together (a prize of the wheel, a hint purchase).
struct ResourcePrizeConfig {
    std::vector<ResourceData> Resources;

    // The first entry with this id, or null.
    const ResourceData* GetResource(std::string_view id) const;
    // Grants every entry in order through store.ChangeResource, so each amount is saved and
    // announced separately and flies from `fromTransform` (may be null). The service component
    // calls this with its injected store.
    void Collected(ResourcesStore& store, engine::RectTransform* fromTransform = nullptr) const;
};

// The prize list of the prize wheel: one entry per sector, in wheel order (only the first amount
// of an entry is shown and granted by the wheel). A custom record of the game configuration.
struct ResourcesPrizesConfig : ConfigAsset {
    std::vector<ResourcePrizeConfig> Prizes;
};

class UserData {
public:
    static constexpr std::string_view SESSIONS = "sessions";
    static constexpr std::string_view GAME_PLAYS = "gamePlays";

    std::string Name;                     // empty when created; nothing changes it
    std::vector<ResourceData> Resources;  // in creation order

    // The entry for `id`; when there is none, a new entry with the configured default (or
    // `defaultValue` when no configuration entry exists) is appended. Creating does not save. The
    // reference is valid until the next entry is created or deleted.
    ResourceData& GetResourceData(std::string_view id, double defaultValue);
    // The configured default of `id` when a configuration is attached and has an entry for it;
    // otherwise `defaultValue`.
    double GetResourceDefaultValue(std::string_view id, double defaultValue) const;
    // Adds `value` (negative too; there is no lower bound) and returns the new value.
    double ChangeResource(std::string_view id, double value);
    void SetResource(std::string_view id, double value);
    // Removes the first entry with this id; nothing happens if there is none.
    void DeleteResource(std::string_view id);
    // The icon of `id` from the configuration, or "" with the log line
    // "UserData.GetResourceSprite: not sprite for resource = <id>".
    std::string GetResourceSprite(std::string_view id) const;
    // Attaches the configuration (not owned; it must outlive this record, or be detached with null).
    void Init(const ResourcesConfig* config) { _resourcesConfigData = config; }
    const ResourcesConfig* Config() const { return _resourcesConfigData; }
    // Not implemented: logs an error and returns "" (text resources live in the preference store).
    std::string GetResourceString(std::string_view id) const;

private:
    const ResourcesConfig* _resourcesConfigData = nullptr;  // never stored
};

// Authored configuration records as JSON objects keyed by field name ("ResourcesDouble",
// "ResourcesString", "Prizes", "Resources", "Id", "Sprite", "DefaultValue", "Value"). Missing
// members keep their defaults; a member of the wrong kind throws nlohmann's type_error, which
// SaveHelper's JSON readers turn into an empty result (core/persistence/SaveHelperJson.h).
void to_json(nlohmann::ordered_json& j, const ResourceData& v);
void from_json(const nlohmann::ordered_json& j, ResourceData& v);
void to_json(nlohmann::ordered_json& j, const ResourceConfigDouble& v);
void from_json(const nlohmann::ordered_json& j, ResourceConfigDouble& v);
void to_json(nlohmann::ordered_json& j, const ResourceConfigString& v);
void from_json(const nlohmann::ordered_json& j, ResourceConfigString& v);
void to_json(nlohmann::ordered_json& j, const ResourcesConfig& v);
void from_json(const nlohmann::ordered_json& j, ResourcesConfig& v);
void to_json(nlohmann::ordered_json& j, const ResourcePrizeConfig& v);
void from_json(const nlohmann::ordered_json& j, ResourcePrizeConfig& v);
void to_json(nlohmann::ordered_json& j, const ResourcesPrizesConfig& v);
void from_json(const nlohmann::ordered_json& j, ResourcesPrizesConfig& v);

// "ResourcesSave.dat": Name, then the (Id, Value) pairs in order; texts as UTF-8 with 32-bit
// lengths, values as IEEE 754 binary64, little-endian, inside SaveHelper's checked container.
template <>
struct BinaryRecord<UserData> {
    static constexpr std::string_view TypeName = "UserData";
    static constexpr uint32_t Version = 1;
    static constexpr size_t MaxTextBytes = 4096;
    static void Write(engine::BinaryWriter& out, const UserData& value);
    [[nodiscard]] static bool Read(engine::BinaryReader& in, UserData& value);
};

}  // namespace tavik
