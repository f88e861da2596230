/*
 * Keeps the registry's change subscriptions and its per-file unit lists in step. Registering
 * subscribes a callback that captures the registry, with the registry as owner, so unregistering
 * or destroying the registry must remove it.
 */
#include "core/persistence/SaveUnit.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"

namespace tavik {

SaveUnitRegistry::~SaveUnitRegistry() {
    // A set, because one unit can be listed several times.
    std::set<ISaveUnit*> units;
    for (auto& [name, list] : _unitsMap) units.insert(list.begin(), list.end());
    for (ISaveUnit* unit : units) unit->RemoveOnChange(this);
}

void SaveUnitRegistry::RegistrSaveUnit(ISaveUnit* unit) {
    if (!unit) {
        engine::Log::Error("SaveService.RegistrSaveUnit: unit is null");
        return;
    }
    unit->AddOnChange([this](ISaveUnit* changed) { OnChangeUnit(changed); }, this);
    _unitsMap[unit->GetFilename()].push_back(unit);
}

void SaveUnitRegistry::UnregistrSaveUnit(ISaveUnit* unit) {
    if (!unit) return;
    unit->RemoveOnChange(this);
    for (auto& [name, list] : _unitsMap) list.erase(std::remove(list.begin(), list.end(), unit), list.end());
}

}  // namespace tavik
