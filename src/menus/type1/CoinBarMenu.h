#pragma once
// CoinBarMenu: the coin balance bar, a link menu shared by the main menus (the menus service
// shows it with every menu that lists it). It shows "coin" through a TextResourceValue and, when
// it starts, makes its coin icon the scene's fly destination for "coin" (FlyResource::Current()),
// so coins granted with a source fly to it and its number counts up as they arrive.
//
//   CoinBarMenuTemplate()   the template ("CoinBarMenu"): a pill at the top centre of the screen
//   AddFlyResourceLayer(root)   the scene's fly controller on top of the menus (the firework flight)
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "menus/BaseMenu.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace tavik::menus {
class FlyResource;
class TextResourceValue;
}  // namespace tavik::menus

namespace tavik::menus::type1 {

class CoinBarMenu final : public BaseMenu {
public:
    void SetParts(engine::RectTransform* coinIcon, TextResourceValue* value);
    TextResourceValue* Value() const { return _value.Get(); }
    engine::RectTransform* CoinIcon() const { return _coinIcon.Get(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::RectTransform> _coinIcon;
    engine::Ref<TextResourceValue> _value;
};

engine::Prefab CoinBarMenuTemplate();

// Creates "FlyResources" under `root` (stretched over it; add it after the menus so the icons fly
// above them) with a FlyResource using the firework flight and a 72-unit coin-sized icon template.
FlyResource* AddFlyResourceLayer(engine::GameObject* root);

}  // namespace tavik::menus::type1
