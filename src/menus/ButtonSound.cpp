/*
 * Ties a Button's click to the sound service: Start binds the service and adds a handler under
 * this component as owner, and OnDestroy removes it by that owner.
 */
#include "menus/ButtonSound.h"

#include "core/services/InjectService.h"
#include "core/sound/SoundsAndVibroService.h"
#include "engine/ui/Button.h"

namespace tavik::menus {

void ButtonSound::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_sounds);
}

void ButtonSound::Start() {
    InjectService::BindFields(this);
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->OnClick().Add(
        [this] {
            if (_sounds && !_soundId.empty()) _sounds->PlaySound(_soundId, AudioGroup::Game);
        },
        this);
    // Set only after subscribing, so OnDestroy has nothing to undo when no button was found.
    _button = engine::Ref<engine::Component>(button);
}

void ButtonSound::OnDestroy() {
    if (auto* button = static_cast<engine::Button*>(_button.Get())) button->OnClick().RemoveOwner(this);
}

}  // namespace tavik::menus
