#pragma once
// MenusService: the menus of one scene (one component per scene that has menus).
//
// It creates each menu from its template (MenusData) the first time it is asked for, keeps one
// live instance per menu type, shows a menu with a data table, hides the other menus first when
// the new one asks for it (BaseMenu::NeedHideOtherMenus), and tells listeners about every show and
// hide. Menus are addressed by template, by instance or by type name ("WinMenu"); the type name
// of a template is its prefab name, that of an instance its run-time type (MenuTypeName).
//
// Link menus are shared side panels (a coin bar, say) listed by menus: one instance per type,
// created under the link menus' parent, shown with every menu that lists it; switching between
// two menus that list the same link menu keeps it on screen without replaying its animation.
//
// Showing a menu that hides the others (ShowWithType):
//   1. every created menu, in creation order (the new one included, shown or not), gets its link
//      menus collected and is hidden through HideWithType, which raises OnHideMenu for it;
//   2. the new menu's link menus are shown (those already on screen stay as they are), the other
//      collected link menus are hidden;
//   3. SetData(data), Show(), then OnShowMenu(menu).
// A menu that does not hide the others is shown on top of them without its link menus.
// Events are raised synchronously inside these calls, so a handler that shows or hides another
// menu runs inside the first call.
//
// The static operations act on the service of the current scene (the last one created); without
// one they log and do nothing. The service is not kept across scene changes: each scene starts
// with no menus created. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/scenes/SceneData.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/BaseMenu.h"
#include "menus/MenusData.h"

namespace engine {
class RectTransform;
}

namespace tavik::menus {

class MenusService final : public engine::Component {
public:
    using MenuHandler = std::function<void(BaseMenu*)>;

    // ---- scene setup (before the component starts) ----
    void SetMenusData(MenusData data) { _menusData = std::move(data); }
    const MenusData& GetMenusData() const { return _menusData; }
    // Where menu and link menu instances are created; the service's own object when not set.
    void SetMenusParent(engine::RectTransform* parent) { _menusParent = parent; }
    void SetLinkMenusParent(engine::RectTransform* parent) { _linkMenusParent = parent; }

    // The service of the current scene, or null.
    static MenusService* Instance();

    // ---- free operations on the current scene's service ----
    // Shows the menu of the template's type (a null template shows nothing).
    static void Show(const engine::Prefab* menu, const SceneData& data = {});
    // Shows the menu of the same type as `menu` (an instance).
    static void Show(const BaseMenu* menu, const SceneData& data = {});
    // Shows the menu whose template has this type name; an unknown name shows nothing and logs
    // nothing.
    static void Show(std::string_view menuName, const SceneData& data = {});
    template <typename T>
    static void Show(const SceneData& data = {}) {
        if (MenusService* s = Require("Show")) s->ShowWithType(MenuTypeName<T>(), data);
    }
    static void Hide(const engine::Prefab* menu);
    static void Hide(const BaseMenu* menu);
    template <typename T>
    static void Hide() {
        if (MenusService* s = Require("Hide")) s->HideWithType(MenuTypeName<T>());
    }
    // The template (not the instance) with that type name, or null.
    static const engine::Prefab* GetMenu(std::string_view className);
    // The shared link menu instance of the template's type, created on first use; null when the
    // scene has no such link menu template.
    static BaseMenu* GetLinkMenu(const engine::Prefab& linkMenuTemplate);
    // Adds or removes a handler of OnShowMenu / OnHideMenu; nothing happens without a service.
    // `owner` and `tag` identify the handler for the removal.
    static void OnShowMenuRegistr(MenuHandler handler, const void* owner, uintptr_t tag = 0);
    static void OnHideMenuRegistr(MenuHandler handler, const void* owner, uintptr_t tag = 0);
    static void OnShowMenuUnregistr(const void* owner, uintptr_t tag = 0);
    static void OnHideMenuUnregistr(const void* owner, uintptr_t tag = 0);

    // ---- instance operations ----
    // See the header comment. An empty type name does nothing; a type without a template logs
    // "MenusService.ShowWithType: Not find menu template for type = {0}".
    void ShowWithType(std::string_view typeName, const SceneData& data = {});
    // Hide() on the instance, then OnHideMenu with it. Logs and does nothing for an empty name,
    // a type never created, or an instance that has been destroyed.
    void HideWithType(std::string_view typeName);
    // Whether the menu of that type has been created.
    bool IsContains(std::string_view typeName) const;
    template <typename T>
    bool IsContains() const {
        return IsContains(MenuTypeName<T>());
    }
    // The live instance of that type, or null (also for link menus with `linkMenu`).
    BaseMenu* GetInstance(std::string_view typeName, bool linkMenu = false) const;
    // The instances that are shown or being shown, menus first, then link menus, creation order.
    std::vector<BaseMenu*> ShownMenus() const;
    // The shown menu drawn on top of the others (not a link menu, not one that is hiding), or null.
    BaseMenu* TopMenu() const;

    engine::Event<> OnInitComplete;       // once, after the start menu has been shown
    engine::Event<BaseMenu*> OnShowMenu;  // after a menu has been shown
    engine::Event<BaseMenu*> OnHideMenu;  // when a menu is hidden through the service

protected:
    void Awake() override;
    void Start() override;
    // The back key (Escape, or the back key of phones and browsers) goes to TopMenu's
    // ClickBackButton, unless a full-screen advertisement covers the menus.
    void Update() override;
    void OnDestroy() override;

private:
    using MenuMap = std::vector<std::pair<std::string, engine::Ref<BaseMenu>>>;

    static MenusService* Require(const char* operation);
    const engine::Prefab* GetTemplate(std::string_view name, bool isLinkMenu) const;
    BaseMenu* InstantiateMenu(std::string_view typeName, bool isLinkMenu);
    void HideMenus(std::vector<BaseMenu*>& linkMenus);

    MenusData _menusData;
    engine::Ref<engine::RectTransform> _menusParent;
    engine::Ref<engine::RectTransform> _linkMenusParent;
    MenuMap _menusMap;
    MenuMap _linkMenusMap;
};

}  // namespace tavik::menus
