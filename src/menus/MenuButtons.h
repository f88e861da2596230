#pragma once
// Button components of the menus. Each listens to the click of the engine::Button on its own
// object, subscribed when the component first starts (a missing button is logged once then).
//
//   ButtonOpenMenu   shows its menu (a template, or a type name looked up once with
//                    MenusService::GetMenu and kept) with no data.
//   ButtonCloseMenu  shows its next menu (template or type name, looked up once) when there is
//                    one; otherwise hides the menu that contains the button (the nearest BaseMenu
//                    among the button's ancestors, found when the component starts) through the
//                    service, which raises OnHideMenu.
//   ButtonGotoScene  loads the scene of that build index with no data (SceneLoader::LoadScene).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace tavik::menus {

class BaseMenu;

// Common part: finds the button and subscribes OnClick when first started.
class MenuButtonBase : public engine::Component {
protected:
    virtual void OnClick() = 0;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Component> _button;
};

class ButtonOpenMenu final : public MenuButtonBase {
public:
    void SetMenu(engine::Prefab menu) { _menu = std::move(menu); }
    void SetMenuName(std::string name) { _menuStr = std::move(name); }
    const std::string& MenuName() const { return _menuStr; }

    void OnClick() override;

private:
    std::optional<engine::Prefab> _menu;
    std::string _menuStr;
};

class ButtonCloseMenu final : public MenuButtonBase {
public:
    void SetNextMenu(engine::Prefab menu) { _nextMenu = std::move(menu); }
    void SetNextMenuName(std::string name) { _nextMenuStr = std::move(name); }
    const std::string& NextMenuName() const { return _nextMenuStr; }
    // The menu it closes (found when it starts), or null.
    BaseMenu* ParentMenu() const;

    void OnClick() override;

protected:
    void Start() override;

private:
    std::optional<engine::Prefab> _nextMenu;
    std::string _nextMenuStr;
    engine::Ref<engine::Component> _menu;
};

class ButtonGotoScene final : public MenuButtonBase {
public:
    explicit ButtonGotoScene(int sceneIndex = 0) : _sceneIndex(sceneIndex) {}
    void SetSceneIndex(int index) { _sceneIndex = index; }
    int SceneIndex() const { return _sceneIndex; }

    void OnClick() override;

private:
    int _sceneIndex = 0;
};

}  // namespace tavik::menus
