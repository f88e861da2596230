#pragma once
// SaveService: the service component holding the registry of save units (core/persistence/SaveUnit.h). Its
// load, save and change hooks are empty: registered units are never written or read. Init is the
// service contract's default (it reports at once only when set to complete immediately).
#include "core/persistence/SaveUnit.h"
#include "core/services/BaseService.h"

namespace tavik {

class SaveService : public BaseService {
public:
    // The live service (set when the component is created), or null.
    static SaveService* Instance();

    SaveService();
    ~SaveService() override;

    // Registers the unit with the live service; logged and ignored without one.
    static void RegistrSaveUnit(ISaveUnit* unit);
    // Removes every listing of the unit from the live service (units are plain pointers).
    static void UnregistrSaveUnit(ISaveUnit* unit);

    void Load() { _registry.Load(); }
    void Save() { _registry.Save(); }
    const SaveUnitRegistry& Registry() const { return _registry; }

private:
    SaveUnitRegistry _registry;
};

}  // namespace tavik
