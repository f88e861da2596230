#pragma once
// SwitchBnt: a two-state (on / off) switch on a button.
//
// Look: with `_activeGO` / `_passiveGO` set, the first is shown exactly when the switch is on and
// the second exactly when it is off. With neither set, the switch shows itself through the Image
// on its own object (added when missing, at the picture's native size), swapping its picture
// between `activeSprite` and `passiveSprite` ("pictures/toggle_on.png" / "pictures/toggle_off.png").
// The look is applied when the component awakes and on every SetActive.
//
// Clicks: when it starts, the switch subscribes to the OnClick of the engine::Button on its object
// (a missing button is logged once then). A click of the button (only while the button is
// interactable and this component is active and enabled) flips the state, then invokes
// `_clickCallback` (if set), then raises OnSwitched with the new state. SetActive itself invokes
// and raises nothing.
//
// The state starts off; owners set it with SetActive (SettingSwitchBtn restores it from the
// preference store). Main thread only; callbacks must not throw.
#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace tavik {

class SwitchBnt : public engine::Component {
public:
    using ClickCallback = std::function<void()>;

    SwitchBnt() = default;
    // The objects shown in the on and the off state (either may be null).
    SwitchBnt(engine::GameObject* activeGO, engine::GameObject* passiveGO);

    // Pictures of the default look (used only when neither object is set).
    std::string activeSprite = "pictures/toggle_on.png";
    std::string passiveSprite = "pictures/toggle_off.png";

    // True when the on state (`_activeGO`) is shown.
    bool IsActive() const { return _isActive; }
    // Shows the on look when `value` is true, the off look otherwise. Raises nothing.
    void SetActive(bool value);
    // Stores the callback invoked on every click (an empty one clears it).
    void Init(ClickCallback clickCallback) { _clickCallback = std::move(clickCallback); }

    // What a click of the button does: flips the state, invokes the callback, raises OnSwitched.
    void OnClick();
    // Raised after every click with the new state (after the click callback).
    engine::Event<bool>& OnSwitched() { return _onSwitched; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyLook();

    engine::Ref<engine::GameObject> _activeGO;
    engine::Ref<engine::GameObject> _passiveGO;
    ClickCallback _clickCallback;
    engine::Event<bool> _onSwitched;
    engine::Ref<engine::Component> _button;
    bool _isActive = false;
};

}  // namespace tavik
