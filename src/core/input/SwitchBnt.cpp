/*
 * Holds an on/off state, draws it and flips it on button clicks. Start connects the button to
 * OnClick, which goes through SetActive and ApplyLook before telling listeners; OnDestroy undoes
 * the connection.
 */
#include "core/input/SwitchBnt.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tavik {

SwitchBnt::SwitchBnt(engine::GameObject* activeGO, engine::GameObject* passiveGO)
    : _activeGO(activeGO), _passiveGO(passiveGO) {}

void SwitchBnt::SetActive(bool value) {
    _isActive = value;
    ApplyLook();
}

void SwitchBnt::OnClick() {
    // The flip must come first, because the callback may read IsActive(), as SettingSwitchBtn does
    // when it stores the state.
    SetActive(!_isActive);
    if (_clickCallback) _clickCallback();
    _onSwitched(_isActive);
}

void SwitchBnt::Awake() { ApplyLook(); }

void SwitchBnt::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(engine::Format("SwitchBnt: no Button on {0}", GetName()));
        return;
    }
    button->OnClick().Add(
        [this] {
            if (IsActiveAndEnabled()) OnClick();
        },
        this);
    // Kept so that OnDestroy can remove the subscription, whose handler captures this, from the
    // same button.
    _button = engine::Ref<engine::Component>(button);
}

void SwitchBnt::OnDestroy() {
    if (auto* button = static_cast<engine::Button*>(_button.Get())) button->OnClick().RemoveOwner(this);
}

void SwitchBnt::ApplyLook() {
    // Objects given with the scene win; a switch authored without them shows the toggle pictures.
    if (_activeGO.Raw() || _passiveGO.Raw()) {
        if (engine::GameObject* on = _activeGO.Get()) on->SetActive(_isActive);
        if (engine::GameObject* off = _passiveGO.Get()) off->SetActive(!_isActive);
        return;
    }
    engine::GameObject* go = GetGameObject();
    if (!go) return;
    auto* image = go->GetComponent<engine::Image>();
    bool added = false;
    if (!image) {
        image = go->AddComponent<engine::Image>();
        added = true;
    }
    image->SetSprite(_isActive ? activeSprite : passiveSprite);
    // Only an Image created here is resized; one already on the object keeps its authored size
    // when the picture changes.
    if (added) image->SetNativeSize();
}

}  // namespace tavik
