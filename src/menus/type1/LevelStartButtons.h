#pragma once
// The main menu's round start controls.
//
// ButtonPlay: starts the player's current level (the resource "level", default 1) in its order:
// the level's stored progress is reset first, then GameLauncher::PlayLevel(level, order, none).
// A stored level below 1 starts level 1 (logged).
// ButtonTutorial: shows the tutorial menu with { "TutorialConfig": the game configuration's
// tutorial (null when it has none) }.
// Both listen to the Button on their own object from their first Start (after their fields are
// injected).
#include "core/InjectField.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/GameTypes.h"

namespace tavik {
class AppService;
class LevelsProgressService;
class ResourcesService;
}  // namespace tavik

namespace tavik::menus::type1 {

class ButtonPlay final : public engine::Component, public IInjectable {
public:
    explicit ButtonPlay(OrderAssetType orderType = OrderAssetType::Levels) : _orderAssetType(orderType) {}
    OrderAssetType GetOrderType() const { return _orderAssetType; }

    void OnClick();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    OrderAssetType _orderAssetType;
    ResourcesService* _resourcesService = nullptr;
    LevelsProgressService* _levelsProgressService = nullptr;
    AppService* _appService = nullptr;
    engine::Ref<engine::Component> _button;
};

class ButtonTutorial final : public engine::Component, public IInjectable {
public:
    void OnClick();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    AppService* _appService = nullptr;
    engine::Ref<engine::Component> _button;
};

}  // namespace tavik::menus::type1
