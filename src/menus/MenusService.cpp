/*
 * Creates, shows and hides the menus of a scene by type name. The static calls find the current
 * service, which Awake puts in place, and pass a name to ShowWithType or HideWithType.
 * InstantiateMenu fills two maps, one for menus and one for link menus, whose references can turn
 * null when an instance is destroyed. Event handlers run in the middle of these calls, so
 * instances are checked again after an event before they are used.
 */
#include "menus/MenusService.h"

#include <algorithm>

#include "engine/ads/AdSimulator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"

namespace tavik::menus {

namespace {
engine::Ref<MenusService>& CurrentService() {
    static engine::Ref<MenusService> instance;
    return instance;
}
}  // namespace

// Keeps the order of `names` but leaves out unknown ones, so the result can be shorter than the
// input: three names with the second unknown give two templates, and positions no longer match.
std::vector<engine::Prefab> MenusData::FromRegistry(const std::vector<std::string_view>& names) {
    std::vector<engine::Prefab> out;
    for (std::string_view name : names) {
        if (const engine::Prefab* p = engine::PrefabRegistry::Find(name))
            out.push_back(*p);
        else
            engine::Log::Error(engine::Format("MenusData.FromRegistry: no template named {0}", name));
    }
    return out;
}

MenusService* MenusService::Instance() { return CurrentService().Get(); }

// Callers must test the result for null; the log line names the operation that was asked for.
MenusService* MenusService::Require(const char* operation) {
    MenusService* s = Instance();
    if (!s) engine::Log::Error(engine::Format("MenusService.{0}: no menu service in the scene", operation));
    return s;
}

void MenusService::Awake() { CurrentService() = engine::Ref<MenusService>(this); }

// OnInitComplete is raised after the start menu's OnShowMenu handlers have run, and also when
// there is no start menu.
void MenusService::Start() {
    if (const engine::Prefab* start = _menusData.StartMenu()) Show(start, {});
    OnInitComplete.Invoke();
}

void MenusService::OnDestroy() {
    // Clears the slot only while it still holds this service. If the next scene's service wakes
    // before this one is destroyed, the slot already belongs to the new one and must stay.
    if (CurrentService() == this) CurrentService().Reset();
}

// ---- free operations ----

void MenusService::Show(const engine::Prefab* menu, const SceneData& data) {
    if (!menu) return;
    if (MenusService* s = Require("Show")) s->ShowWithType(menu->Name(), data);
}

void MenusService::Show(const BaseMenu* menu, const SceneData& data) {
    if (!menu) return;
    if (MenusService* s = Require("Show")) s->ShowWithType(menu->TypeName(), data);
}

void MenusService::Show(std::string_view menuName, const SceneData& data) {
    MenusService* s = Require("Show");
    if (!s) return;
    // The template is looked up here first because ShowWithType would log an unknown name, which
    // this overload passes over in silence.
    if (const engine::Prefab* t = s->GetTemplate(menuName, false)) s->ShowWithType(t->Name(), data);
}

void MenusService::Hide(const engine::Prefab* menu) {
    MenusService* s = Require("Hide");
    // A null menu becomes an empty name, so HideWithType logs it; a null passed to Show returns
    // without a log.
    if (s) s->HideWithType(menu ? std::string_view(menu->Name()) : std::string_view());
}

void MenusService::Hide(const BaseMenu* menu) {
    MenusService* s = Require("Hide");
    if (s) s->HideWithType(menu ? menu->TypeName() : std::string());
}

const engine::Prefab* MenusService::GetMenu(std::string_view className) {
    MenusService* s = Require("GetMenu");
    return s ? s->GetTemplate(className, false) : nullptr;
}

BaseMenu* MenusService::GetLinkMenu(const engine::Prefab& linkMenuTemplate) {
    MenusService* s = Require("GetLinkMenu");
    return s ? s->InstantiateMenu(linkMenuTemplate.Name(), true) : nullptr;
}

// The four registration calls use Instance() and not Require, so without a service they return
// silently. The handler is then dropped, not kept for a later service.
void MenusService::OnShowMenuRegistr(MenuHandler handler, const void* owner, uintptr_t tag) {
    if (MenusService* s = Instance()) s->OnShowMenu.Add(std::move(handler), owner, tag);
}
void MenusService::OnHideMenuRegistr(MenuHandler handler, const void* owner, uintptr_t tag) {
    if (MenusService* s = Instance()) s->OnHideMenu.Add(std::move(handler), owner, tag);
}
void MenusService::OnShowMenuUnregistr(const void* owner, uintptr_t tag) {
    if (MenusService* s = Instance()) s->OnShowMenu.Remove(owner, tag);
}
void MenusService::OnHideMenuUnregistr(const void* owner, uintptr_t tag) {
    if (MenusService* s = Instance()) s->OnHideMenu.Remove(owner, tag);
}

// ---- instance operations ----

const engine::Prefab* MenusService::GetTemplate(std::string_view name, bool isLinkMenu) const {
    if (name.empty()) return nullptr;
    const auto& list = isLinkMenu ? _menusData._linkMenusTemplates : _menusData._menusTemplates;
    // With duplicate names the first template wins. The returned pointer points into _menusData,
    // so it must not be kept across SetMenusData.
    for (const engine::Prefab& p : list)
        if (p.Name() == name) return &p;
    return nullptr;
}

// Returns the live instance of the type or builds one. The template is required even when an
// instance already exists.
BaseMenu* MenusService::InstantiateMenu(std::string_view typeName, bool isLinkMenu) {
    MenuMap& map = isLinkMenu ? _linkMenusMap : _menusMap;
    engine::RectTransform* parent = isLinkMenu ? _linkMenusParent.Get() : _menusParent.Get();
    if (!parent) parent = GetTransform();
    const engine::Prefab* t = GetTemplate(typeName, isLinkMenu);
    if (!t) {
        engine::Log::Error(
            engine::Format("InstantiateMenu: ERROR Template is null for type = {0}", typeName));
        return nullptr;
    }
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == typeName; });
    if (it != map.end()) {
        if (BaseMenu* live = it->second.Get(); live && !live->IsDestroying()) return live;
        // The instance was destroyed behind the service's back: build a fresh one in its slot.
        map.erase(it);
    }
    engine::GameObject* go = t->Instantiate(parent);
    BaseMenu* menu = go ? go->GetComponent<BaseMenu>() : nullptr;
    // A template that yields no BaseMenu leaves nothing behind: its object is destroyed and no map
    // entry is made, so the next request tries again.
    if (!menu) {
        engine::Log::Error(engine::Format("InstantiateMenu: ERROR template {0} builds no menu", typeName));
        engine::Object::Destroy(go);
        return nullptr;
    }
    // Only a warning, but the entry stays under the template's name. If template "ShopMenu" builds
    // a "WinMenu", Hide with that instance searches for "WinMenu" and does not find this entry.
    if (menu->TypeName() != typeName)
        engine::Log::Warning(
            engine::Format("InstantiateMenu: template {0} builds a {1}", typeName, menu->TypeName()));
    // Stored before Init so a link menu that lists this menu finds it instead of recursing.
    map.emplace_back(std::string(typeName), engine::Ref<BaseMenu>(menu));
    // Setting up link menus can come back into this function and grow a map, so no map iterator
    // may be used from here on.
    menu->Init();
    menu->InitLinkMenus();
    return menu;
}

void MenusService::ShowWithType(std::string_view typeName, const SceneData& data) {
    if (typeName.empty()) return;
    if (!GetTemplate(typeName, false)) {
        engine::Log::Error(
            engine::Format("MenusService.ShowWithType: Not find menu template for type = {0}", typeName));
        return;
    }
    BaseMenu* menu = InstantiateMenu(typeName, false);
    if (!menu) return;
    // Handlers and SetData may destroy the menu, so this reference is tested after each of them,
    // before the raw pointer is used again.
    engine::Ref<BaseMenu> keep(menu);
    if (menu->NeedHideOtherMenus()) {
        std::vector<BaseMenu*> collected;
        HideMenus(collected);
        if (!keep) return;  // a handler destroyed it
        // What remains in `collected` after this loop is hidden. If the old menu lists a coin bar
        // and a timer and the new one lists only the coin bar, the coin bar is taken out and
        // shown, and the timer is hidden. It never gets a Hide in between, which would restart its
        // animation.
        for (BaseMenu* link : menu->LinkMenus()) {
            collected.erase(std::remove(collected.begin(), collected.end(), link), collected.end());
            link->Show();
        }
        for (BaseMenu* link : collected) link->Hide();
    }
    // Data goes in before Show, so the menu has it by the time it appears.
    menu->SetData(data);
    if (!keep) return;
    menu->Show();
    OnShowMenu.Invoke(menu);
}

// Hides every created menu but only collects their link menus, each once; the caller decides which
// of those stay on screen.
void MenusService::HideMenus(std::vector<BaseMenu*>& linkMenus) {
    // A snapshot: OnHideMenu handlers may create or show menus while this runs.
    std::vector<std::pair<std::string, engine::Ref<BaseMenu>>> snapshot = _menusMap;
    for (auto& [type, ref] : snapshot) {
        // Link menus are collected before the hide, because a handler may destroy the menu and its
        // list with it.
        if (BaseMenu* m = ref.Get())
            for (BaseMenu* link : m->LinkMenus())
                if (std::find(linkMenus.begin(), linkMenus.end(), link) == linkMenus.end())
                    linkMenus.push_back(link);
        HideWithType(type);
        // Read again through the reference, since handlers have run by now. This also hides a menu
        // that its own handler has just shown again.
        if (BaseMenu* m = ref.Get()) m->Hide();
    }
    // Link menus destroyed by a handler must not be touched afterwards.
    std::vector<BaseMenu*> alive;
    // A pointer is kept only if _linkMenusMap still holds that instance; the order of collection
    // is preserved.
    for (BaseMenu* link : linkMenus)
        for (const auto& e : _linkMenusMap)
            if (e.second == link) alive.push_back(link);
    linkMenus = std::move(alive);
}

// Searches _menusMap only, so link menus cannot be hidden by name here.
void MenusService::HideWithType(std::string_view typeName) {
    if (typeName.empty()) {
        engine::Log::Error("MenusService.HideWithType: menuType is null");
        return;
    }
    auto it =
        std::find_if(_menusMap.begin(), _menusMap.end(), [&](const auto& e) { return e.first == typeName; });
    if (it == _menusMap.end()) {
        engine::Log::Error("MenusService.HideWithType: not find menu in _menusMap");
        return;
    }
    BaseMenu* menu = it->second.Get();
    if (!menu) {
        engine::Log::Error("MenusService.HideWithType:  menu is null in _menusMap");
        return;
    }
    // There is no test for being shown: OnHideMenu is raised for a menu that was already hidden
    // too, so listeners must not count shows against hides.
    menu->Hide();
    OnHideMenu.Invoke(menu);
}

// An entry outlives its instance, so this can be true while GetInstance returns null for the same
// type.
bool MenusService::IsContains(std::string_view typeName) const {
    return std::any_of(_menusMap.begin(), _menusMap.end(),
                       [&](const auto& e) { return e.first == typeName; });
}

BaseMenu* MenusService::GetInstance(std::string_view typeName, bool linkMenu) const {
    const MenuMap& map = linkMenu ? _linkMenusMap : _menusMap;
    for (const auto& e : map)
        if (e.first == typeName) return e.second.Get();
    return nullptr;
}

BaseMenu* MenusService::TopMenu() const {
    BaseMenu* top = nullptr;
    for (const auto& e : _menusMap) {
        BaseMenu* m = e.second.Get();
        // A menu can count as shown while an object above it is inactive; such a menu is not on
        // screen and must not receive the back key.
        if (!m || !m->IsShow() || !m->GetGameObject()->ActiveInHierarchy()) continue;
        // Menus share one parent: the later sibling draws on top (creation order otherwise).
        if (!top || m->GetGameObject()->GetSiblingIndex() >= top->GetGameObject()->GetSiblingIndex()) top = m;
    }
    return top;
}

void MenusService::Update() {
    if (!engine::Input::BackPressed()) return;
    // A press made while the advertisement is up is not stored for later.
    if (engine::AdSimulator::IsFullScreenShowing()) return;
    if (BaseMenu* top = TopMenu()) top->ClickBackButton();
}

// Unlike TopMenu, this does not ask whether the objects are active in the hierarchy.
std::vector<BaseMenu*> MenusService::ShownMenus() const {
    std::vector<BaseMenu*> out;
    for (const MenuMap* map : {&_menusMap, &_linkMenusMap})
        for (const auto& e : *map)
            if (BaseMenu* m = e.second.Get(); m && m->IsShow()) out.push_back(m);
    return out;
}

}  // namespace tavik::menus
