#pragma once
// SettingSwitchBtn: a save unit that is an on / off setting shown by the SwitchBnt on its object.
//
// When it awakes (add the SwitchBnt before it, or build the object inactive and activate it) it
// takes that switch, makes its own OnClick the switch's click callback, registers itself with the
// live SaveService under GetFilename() (when there is one; the unit works without it), and shows
// the state stored in the preference store under PreferenceKey() (`_defaultValue` when nothing is
// stored). A switch added only later is looked up again when the unit starts.
//
// A click of the switch flips it (SwitchBnt), then OnClick stores the new state under
// PreferenceKey() as 1 or 0 (PreferenceExtensions) and raises OnChange with this unit. The store is
// written to disk with the others when the app pauses or quits (engine::Preferences::Save).
//
// JSON form: {"value": "True"} or {"value": "False"}. SetJsonData shows and stores the value it
// reads without raising OnChange.
//
// On destruction it leaves the save service and clears the switch's callback.
#include <string>
#include <string_view>

#include "core/persistence/SaveUnitWidget.h"
#include "engine/core/Object.h"

namespace tavik {

class SwitchBnt;

class SettingSwitchBtn : public SaveUnitWidget {
public:
    SettingSwitchBtn() = default;
    SettingSwitchBtn(std::string filename, std::string key, bool defaultValue = true);

    bool _defaultValue = true;  // state when nothing is stored; set with the scene

    std::string_view ClassName() const override { return "SettingSwitchBtn"; }
    nlohmann::ordered_json GetJsonData() const override;
    // Reads member "value": a text "true" / "false" (any case, blanks around ignored) gives that
    // value, any other non-empty text true, an empty or missing member false. A JSON boolean is
    // taken as it is; a node that is not an object, or a value of another kind, is logged and reads
    // false.
    void SetJsonData(const nlohmann::ordered_json& node) override;

    // Raised by the switch's click: stores the switch's state and raises OnChange with this unit.
    void OnClick();

    // The current state: the switch's, or the stored one while no switch is bound.
    bool IsOn() const;
    // "<file name>/<key>", or the key alone when the file name is empty.
    std::string PreferenceKey() const;
    SwitchBnt* GetSwitch() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool BindSwitch();
    bool StoredValue() const;

    engine::Ref<engine::Component> _switchBnt;
    bool _registered = false;
};

}  // namespace tavik
