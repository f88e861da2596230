/*
 * Turns button clicks into menu and scene actions. The base class subscribes in Start and forwards
 * the click to the virtual OnClick that the derived buttons implement. A template found by name is
 * kept after the first success, while a failed lookup is repeated on the next click.
 */
#include "menus/MenuButtons.h"

#include "core/scenes/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "menus/BaseMenu.h"
#include "menus/MenusService.h"

namespace tavik::menus {

void MenuButtonBase::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(engine::Format("{0}: no Button on {1}", MenuTypeName(typeid(*this)), GetName()));
        return;
    }
    button->OnClick().Add([this] { OnClick(); }, this);
    _button = engine::Ref<engine::Component>(button);
}

void MenuButtonBase::OnDestroy() {
    // Start stores nothing but a Button here, so the downcast holds.
    if (auto* button = static_cast<engine::Button*>(_button.Get())) button->OnClick().RemoveOwner(this);
}

void ButtonOpenMenu::OnClick() {
    if (!_menu && !_menuStr.empty())
        if (const engine::Prefab* t = MenusService::GetMenu(_menuStr)) _menu = *t;
    if (_menu) MenusService::Show(&*_menu, {});
}

void ButtonCloseMenu::Start() {
    // The base Start does the subscribing; without this call the button would ignore clicks.
    MenuButtonBase::Start();
    _menu = engine::Ref<engine::Component>(GetComponentInParent<BaseMenu>(true));
}

BaseMenu* ButtonCloseMenu::ParentMenu() const { return static_cast<BaseMenu*>(_menu.Get()); }

void ButtonCloseMenu::OnClick() {
    if (!_nextMenu && !_nextMenuStr.empty())
        if (const engine::Prefab* t = MenusService::GetMenu(_nextMenuStr)) _nextMenu = *t;
    if (_nextMenu) {
        MenusService::Show(&*_nextMenu, {});
        // With a next menu, this button does not itself hide the containing one.
        return;
    }
    if (BaseMenu* menu = ParentMenu()) MenusService::Hide(menu);
}

void ButtonGotoScene::OnClick() { SceneLoader::LoadScene(_sceneIndex); }

}  // namespace tavik::menus
