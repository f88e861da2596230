#pragma once
// BaseMenu: the base of every menu (a scene component on the root of the menu's object tree).
//
// Menus are created by the scene's MenusService from templates (engine prefabs named after the
// menu's type, e.g. "WinMenu") the first time they are asked for; one live instance per type.
//
// States: hidden (object inactive, IsShow false) -> showing (object active, IsShow true, the
// animator playing "show", the menu's tick registered with the Updater) -> shown (animation done,
// animator disabled, tick removed) -> hiding (IsShow false, object still active while "hide"
// plays) -> hidden. Show() while hiding or Hide() while showing switches the trigger at once.
// Without an Animator on the menu's own object the showing and hiding states take no time and the
// complete hooks run inside Show() and Hide().
//
// Animator contract: states named "show" and "hide" entered through the triggers "show" and
// "hide" (MenuLook::AddShowHideAnimation builds one). A state counts as finished when the
// animator is in it, its trigger has been consumed and its normalised time has reached 1.
//
// Hooks, all called on the main thread: ShowStart (inside Show, after activation), ShowComplete
// (at the end of the show animation), HideStart (inside Hide), HideComplete (after the object
// was deactivated). SetData receives the data table of a show before Show() runs; the table lives
// only for the call, so copy what must be kept.
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/scenes/SceneData.h"
#include "core/services/InjectField.h"
#include "core/services/Updater.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace tavik::menus {

// The name of a type without its namespaces ("tavik::menus::type1::WinMenu" -> "WinMenu"): the
// name menus and their templates are addressed by. Cached per type.
std::string MenuTypeName(const std::type_info& type);
template <typename T>
std::string MenuTypeName() {
    return MenuTypeName(typeid(T));
}

class BaseMenu : public engine::Component, public ITick, public IInjectable {
public:
    static constexpr std::string_view ShowState = "show";
    static constexpr std::string_view HideState = "hide";

    // The run-time type's name (see MenuTypeName).
    std::string TypeName() const { return MenuTypeName(typeid(*this)); }

    // Authored with the template (before the menu is created).
    bool NeedHideOtherMenus() const { return _needHideOtherMenus; }
    void SetNeedHideOtherMenus(bool value) { _needHideOtherMenus = value; }
    const std::vector<engine::Prefab>& LinkMenusTemplates() const { return _linkMenusTemplates; }
    void AddLinkMenuTemplate(engine::Prefab linkMenu) { _linkMenusTemplates.push_back(std::move(linkMenu)); }

    // The shared link menu instances, filled by InitLinkMenus (empty before or without any).
    std::vector<BaseMenu*> LinkMenus() const;
    bool IsShow() const { return _isShow; }
    engine::Animator* GetAnimator() const { return _animator.Get(); }

    // IsShow = false, the object deactivated; link menus already listed are Init'ed too. Called
    // by the service right after the menu was created.
    void Init();
    void Show();
    void Hide();
    // Receives the data table of a show (nothing in the base).
    virtual void SetData(const SceneData& data) { (void)data; }
    // For each link menu template: AddedLinkMenu. Called by the service after Init.
    virtual void InitLinkMenus();
    // Appends the service's shared instance of that link menu (created on first use).
    void AddedLinkMenu(const engine::Prefab& linkMenuTemplate);
    // Adds `action` to the button's click handlers when the button exists (owned by this menu:
    // removed when the menu is destroyed).
    void AddedListenerToButton(engine::Button* button, std::function<void()> action);

    // ITick: watches the animation while registered. TickSecond does nothing.
    void Tick() override;
    void TickSecond() override {}

    // The back action (Escape, the back key of phones and browsers), called by the scene's menu
    // service on the topmost shown menu. The base presses the back button when one is set and
    // usable (a pop-up's close button, say) and does nothing otherwise.
    virtual void ClickBackButton();
    // The button the back action presses (none by default: the back key does nothing there).
    void SetBackButton(engine::Button* button);
    engine::Button* BackButton() const;
    // Whether the arrow keys and the d-pad move a focus over this menu's buttons while it is the
    // topmost menu (MenuFocus). True by default; a menu that leaves the keys to what is under it
    // (the round's own buttons over the board) turns it off.
    bool IsKeyFocusable() const { return _keyFocusable; }
    void SetKeyFocusable(bool value) { _keyFocusable = value; }
    // The button the focus starts on (the menu's main action); the first in reading order when
    // unset or not pressable.
    void SetFirstFocus(engine::Button* button);
    engine::Button* FirstFocus() const;

protected:
    virtual void ShowStart() {}
    virtual void HideStart() {}
    virtual void ShowComplete() {}
    virtual void HideComplete() {}

    // The creation hook: takes the Animator of the menu's own object. Overrides call the base.
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayTrigger(std::string_view trigger);
    void EndShow();
    void EndHide();

    bool _needHideOtherMenus = true;
    std::vector<engine::Prefab> _linkMenusTemplates;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<BaseMenu>> _linkMenus;
    bool _isShow = false;
    std::vector<engine::Ref<engine::Button>> _listenedButtons;
    engine::Ref<engine::Button> _backButton;
    bool _keyFocusable = true;
    engine::Ref<engine::Button> _firstFocus;
};

}  // namespace tavik::menus
