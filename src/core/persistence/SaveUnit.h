#pragma once
// Save units: objects that can hand their state over as a JSON node, grouped by the file they
// belong to. SaveUnitRegistry holds the registry data of the save service (the service component
// wraps it). Loading and saving through the registry are deliberately empty: no file layout for
// units is settled and no unit is registered in the game, so registered units are never written
// or read.
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace tavik {

class ISaveUnit {
public:
    using ChangeCallback = std::function<void(ISaveUnit* unit)>;
    virtual ~ISaveUnit() = default;

    // OnChange subscribe / unsubscribe; subscribers get the unit itself. `owner` identifies the
    // subscription for removal (every subscription of that owner is removed).
    virtual void AddOnChange(ChangeCallback callback, const void* owner) = 0;
    virtual void RemoveOnChange(const void* owner) = 0;
    // The file this unit belongs to and its key inside that file.
    virtual std::string GetFilename() const = 0;
    virtual std::string GetKey() const = 0;
    // The unit's state as a JSON node, and its restore.
    virtual nlohmann::ordered_json GetJsonData() const = 0;
    virtual void SetJsonData(const nlohmann::ordered_json& node) = 0;
};

// Units grouped by the file name each one reports, each list in registration order. Units are not
// owned: a unit must be unregistered before it is destroyed (UnregistrSaveUnit), or outlive the
// registry.
class SaveUnitRegistry {
public:
    SaveUnitRegistry() = default;
    ~SaveUnitRegistry();
    SaveUnitRegistry(const SaveUnitRegistry&) = delete;
    SaveUnitRegistry& operator=(const SaveUnitRegistry&) = delete;

    // Subscribes OnChangeUnit to the unit's OnChange and appends it to the list of its file name.
    // A unit registered twice is listed twice.
    void RegistrSaveUnit(ISaveUnit* unit);
    // Removes every listing of the unit and its subscription (not in the original registry, which
    // only grows; needed here because units are plain pointers).
    void UnregistrSaveUnit(ISaveUnit* unit);

    void Load() {}
    void Save() {}
    void OnChangeUnit(ISaveUnit* /*unit*/) {}

    const std::map<std::string, std::vector<ISaveUnit*>>& UnitsMap() const { return _unitsMap; }

private:
    std::map<std::string, std::vector<ISaveUnit*>> _unitsMap;
};

}  // namespace tavik
