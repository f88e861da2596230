/*
 * Builds the coin bar and the layer in which icons fly to it. The template creates the coin
 * picture and the counting text and hands both to the menu through SetParts; Start then registers
 * them with the current fly controller as the destination for coins. The layer has to exist by
 * then: Start looks for it once and skips the registration when there is none.
 */
#include "menus/type1/CoinBarMenu.h"

#include "core/persistence/ResourcesStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/FlyResource.h"
#include "menus/MenuLook.h"
#include "menus/ResourceDisplays.h"
#include "util/OrientationLayout.h"

namespace tavik::menus::type1 {

using engine::GameObject;
using engine::Vec2;

void CoinBarMenu::SetParts(engine::RectTransform* coinIcon, TextResourceValue* value) {
    _coinIcon = engine::Ref<engine::RectTransform>(coinIcon);
    _value = engine::Ref<TextResourceValue>(value);
}

void CoinBarMenu::Start() {
    BaseMenu::Start();
    if (FlyResource* fly = FlyResource::Current())
        fly->AddDestination(FlyResourceDestination{std::string(ResourcesStore::CoinKey), _coinIcon, _value});
}

engine::Prefab CoinBarMenuTemplate() {
    return engine::Prefab("CoinBarMenu", [](GameObject& root) {
        look::SetupMenuRoot(root, false);
        auto* menu = root.AddComponent<CoinBarMenu>();
        // The bar accompanies the main menus, so showing it must not hide them.
        menu->SetNeedHideOtherMenus(false);

        // At the top's middle; in landscape at the left corner of the centred 1920-unit band, clear
        // of the panels in the middle (and of their ribbons).
        GameObject* bar = GameObject::Create("Bar", &root);
        engine::RectTransform* t = bar->GetTransform();
        const engine::Vec2 size{340.f, 104.f};
        RectPlacement portrait = RectPlacement::At({0.5f, 1.f}, size, {0.f, -52.f});
        // Measured from the middle of the top edge, -960 is the left end of the 1920-unit band and
        // 36 the margin, so x is -924. The pivot set below makes that the bar's left edge; with a
        // centred pivot half of its 340 units would lie further left.
        RectPlacement landscape = RectPlacement::At({0.5f, 1.f}, size, {-960.f + 36.f, -40.f});
        landscape.pivot = {0.f, 1.f};
        root.AddComponent<OrientationLayout>()->Add(t, portrait, landscape);
        auto* bg = bar->AddComponent<engine::Image>();
        bg->SetSprite("pictures/panel_inset.png", engine::SpriteBorder{30.f, 30.f, 30.f, 30.f});
        bg->type = engine::Image::Type::Sliced;
        bg->raycastTarget = false;

        engine::Image* coin = look::Picture(bar, "Coin", "pictures/coin.png", {84.f, 84.f}, {-118.f, 0.f});
        coin->GetGameObject()->AddComponent<ImageResourceIcon>()->Init(std::string(ResourcesStore::CoinKey));
        engine::Text* valueText = look::Display(
            look::Label(bar, "Value", "0", 58.f, {36.f, 2.f}, {220.f, 84.f}, "display", look::Colors::Gold),
            1.5f);
        valueText->wrap = false;
        auto* value = valueText->GetGameObject()->AddComponent<TextResourceValue>();
        value->Init(std::string(ResourcesStore::CoinKey));
        // Start passes these two parts on as the fly destination, so they have to be set while the
        // template is being built.
        menu->SetParts(coin->GetTransform(), value);
        look::AddShowHideAnimation(root, "Bar");
    });
}

FlyResource* AddFlyResourceLayer(GameObject* root) {
    GameObject* layer = GameObject::Create("FlyResources", root);
    layer->GetTransform()->StretchToParent();
    auto* animation = layer->AddComponent<FlyAnimationFirework>();
    auto* fly = layer->AddComponent<FlyResource>();
    fly->SetFlyAnimation(animation);
    fly->SetTemplate(engine::Prefab("FlyIcon", [](GameObject& icon) {
        icon.GetTransform()->SetSize({72.f, 72.f});
        auto* image = icon.AddComponent<engine::Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        icon.AddComponent<ImageResourceIcon>();
    }));
    return fly;
}

}  // namespace tavik::menus::type1
