#pragma once
// The component base of save units: a file name and a key set with the scene, and an OnChange
// event raised by Save(). Derived units override GetJsonData / SetJsonData and ClassName.
#include <string>
#include <string_view>

#include "core/persistence/SaveUnit.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace tavik {

class SaveUnitWidget : public engine::Component, public ISaveUnit {
public:
    std::string _filename;  // set with the scene
    std::string _key;       // set with the scene; may be empty

    void AddOnChange(ChangeCallback callback, const void* owner) override {
        _onChange.Add(std::move(callback), owner);
    }
    void RemoveOnChange(const void* owner) override { _onChange.RemoveOwner(owner); }
    std::string GetFilename() const override { return _filename; }
    // `_key`, or the class name (ClassName) when it is empty.
    std::string GetKey() const override { return _key.empty() ? std::string(ClassName()) : _key; }
    // Meant to be overridden: the base versions log "not implemented" and give / take nothing.
    nlohmann::ordered_json GetJsonData() const override;
    void SetJsonData(const nlohmann::ordered_json& node) override;

    // Raises OnChange with this unit (nothing when nobody subscribed).
    void Save() { _onChange(this); }

    // The name of the concrete class ("SettingSwitchBtn" for the settings switch).
    virtual std::string_view ClassName() const { return "SaveUnitWidget"; }

private:
    engine::Event<ISaveUnit*> _onChange;
};

}  // namespace tavik
