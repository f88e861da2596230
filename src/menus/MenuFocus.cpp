/*
 * Lets keys move a focus over the buttons of the topmost menu and press the focused one. Each
 * Update reads the key actions, finds the menu that takes keys, lists its pressable buttons in
 * reading order and applies the actions to that list. _focused remembers the button and _shown
 * tells whether the player is on the keys; a pointer press clears only _shown, so the place is
 * kept. LateUpdate then draws or hides the ring from those two values.
 */
#include "menus/MenuFocus.h"

#include <algorithm>

#include "engine/ads/AdSimulator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "menus/BaseMenu.h"
#include "menus/MenuLook.h"
#include "menus/MenusService.h"

namespace tavik::menus {

namespace {

bool CanPress(const engine::Button* b) {
    return b && b->IsActiveAndEnabled() && b->GetGameObject()->ActiveInHierarchy() &&
           b->IsEffectivelyInteractable();
}

// The menu that takes the keys now, or null.
BaseMenu* KeyMenu() {
    MenusService* service = MenusService::Instance();
    BaseMenu* top = service ? service->TopMenu() : nullptr;
    // Only the topmost menu is considered: when it does not take keys the result is null, and the
    // menus below it are not tried.
    if (!top || !top->IsKeyFocusable() || engine::AdSimulator::IsFullScreenShowing()) return nullptr;
    return top;
}

}  // namespace

// Found through the menu service, so this component has to sit on the service's own object.
MenuFocus* MenuFocus::Instance() {
    MenusService* service = MenusService::Instance();
    return service ? service->GetGameObject()->GetComponent<MenuFocus>() : nullptr;
}

bool MenuFocus::TakesKeys() { return KeyMenu() != nullptr; }

std::vector<engine::Button*> MenuFocus::FocusOrder(const BaseMenu& menu) {
    struct Entry {
        engine::Button* button;
        engine::Rect bounds;
    };
    std::vector<Entry> entries;
    for (engine::Button* b : menu.GetGameObject()->GetComponentsInChildren<engine::Button>())
        if (CanPress(b)) entries.push_back({b, b->GetTransform()->WorldBounds()});
    // Top down by centre, then rows left to right.
    auto centreY = [](const Entry& e) { return e.bounds.y + e.bounds.h * 0.5f; };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return centreY(a) > centreY(b); });
    std::vector<engine::Button*> out;
    out.reserve(entries.size());
    for (size_t i = 0; i < entries.size();) {
        size_t end = i + 1;
        // Each button is compared with its neighbour above, not with the first of the row, and
        // joins if the centres differ by at most half the smaller height. With buttons 40 high,
        // centres at 300, 285 and 270 form one row, as each gap of 15 is within 20.
        while (end < entries.size()) {
            const float tolerance = std::min(entries[end].bounds.h, entries[end - 1].bounds.h) * 0.5f;
            if (centreY(entries[end - 1]) - centreY(entries[end]) > tolerance) break;
            ++end;
        }
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(i),
                         entries.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Entry& a, const Entry& b) { return a.bounds.x < b.bounds.x; });
        for (size_t k = i; k < end; ++k) out.push_back(entries[k].button);
        i = end;
    }
    return out;
}

void MenuFocus::Update() {
    // Read before any early return, so the repeat timing advances on every frame, and with
    // unscaled time, so it does not follow the game's time scale.
    const std::vector<KeyAction> actions = _repeat.Read(engine::Time::UnscaledDeltaTime());
    // The pointer took over: the frame goes until a key asks for it again.
    if (engine::EventSystem::PressedPointerCount() > 0) _shown = false;

    BaseMenu* menu = KeyMenu();
    // Also runs when the menu becomes null, so a menu that gets the keys back, after a full-screen
    // ad for instance, starts from its main button again.
    if (menu != _menu.Get()) {
        _menu = menu;
        _focused = nullptr;
    }
    if (!menu) {
        HideRing();
        return;
    }
    // Rebuilt every frame, so buttons that were hidden, disabled or moved are accounted for before
    // a key acts on them.
    const std::vector<engine::Button*> order = FocusOrder(*menu);
    if (order.empty()) {
        HideRing();
        return;
    }
    if (std::find(order.begin(), order.end(), _focused.Get()) == order.end()) {
        // A new menu (or its button went): a player on the keys sees the focus on its main button
        // at once.
        _focused = _shown ? order[static_cast<size_t>(StartIndex(order))] : nullptr;
    }
    for (KeyAction a : actions) {
        switch (a) {
        case KeyAction::Down:
        case KeyAction::Right:
        case KeyAction::DownLeft:
        case KeyAction::DownRight:
        case KeyAction::Next: Move(order, 1); break;
        case KeyAction::Up:
        case KeyAction::Left:
        case KeyAction::UpLeft:
        case KeyAction::UpRight:
        case KeyAction::Previous: Move(order, -1); break;
        case KeyAction::Submit:
            if (_shown && _focused) {
                // The click may open another menu or leave the scene; the next frame sees it.
                engine::Button* pressed = _focused.Get();
                pressed->Press();
                // The remaining actions are dropped, since `order` holds plain pointers collected
                // before the click, and the click may have changed the menu.
                return;
            }
            // With no visible focus, Submit presses nothing; a step of 0 only brings the focus up.
            Move(order, 0);
            break;
        case KeyAction::Back:
            // The menu service's key; a player on the keys sees the focus in the menu it opens.
            _shown = true;
            break;
        default: break;
        }
    }
}

// Prefers the menu's FirstFocus, then the first button that is neither the back button nor named
// as a close button, then index 0. The caller must pass a list that is not empty, as the result is
// used as an index unchecked.
int MenuFocus::StartIndex(const std::vector<engine::Button*>& order) const {
    const BaseMenu* menu = _menu.Get();
    if (!menu) return 0;
    if (auto first = std::find(order.begin(), order.end(), menu->FirstFocus()); first != order.end())
        return static_cast<int>(first - order.begin());
    // Not the corner's close button, which reads first but is what the back key is for.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != menu->BackButton() && order[i]->GetGameObject()->GetName() != look::CloseButtonName)
            return static_cast<int>(i);
    return 0;
}

void MenuFocus::Move(const std::vector<engine::Button*>& order, int step) {
    const int n = static_cast<int>(order.size());
    auto it = std::find(order.begin(), order.end(), _focused.Get());
    int index = it == order.end() ? -1 : static_cast<int>(it - order.begin());
    if (index < 0)
        index = StartIndex(order);
    else if (_shown)
        index = ((index + step) % n + n) % n;
    // else: the first key only shows where the focus is.
    _shown = true;
    _focused = order[static_cast<size_t>(index)];
    ScrollIntoView(_focused.Get());
}

void MenuFocus::LateUpdate() {
    // Checked again because the button may have been disabled or destroyed since Update, for
    // example by its own click.
    if (_shown && CanPress(_focused.Get()))
        ShowRing(_focused.Get());
    else
        HideRing();
}

void MenuFocus::ShowRing(engine::Button* button) {
    engine::GameObject* ring = _ring.Get();
    // The ring lives under the focused button and can be destroyed along with it, so it is created
    // again whenever the reference is empty.
    if (!ring) {
        ring = engine::GameObject::Create("KeyFocus", button->GetGameObject());
        auto* image = ring->AddComponent<engine::Image>();
        image->SetSprite(RingPicture, engine::SpriteBorder{48.f, 48.f, 48.f, 48.f});
        image->type = engine::Image::Type::Sliced;
        image->SetColor(look::Colors::Gold);
        // The ring covers the button, so it must let pointer hits through.
        image->raycastTarget = false;
        _ring = ring;
    }
    engine::RectTransform* t = ring->GetTransform();
    if (t->GetParent() != button->GetTransform()) t->SetParent(button->GetTransform(), false);
    // Stretched anchors plus a size delta of twice the margin make the ring follow the button's
    // size and stand out by RingMargin on every side.
    t->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    t->SetPivot({0.5f, 0.5f});
    t->SetLocalScale(1.f);
    t->SetLocalRotation(0.f);
    t->SetAnchoredPosition({0.f, 0.f});
    t->SetSizeDelta({RingMargin * 2.f, RingMargin * 2.f});
    // Last among the siblings, so it is drawn over the button's other children.
    t->SetAsLastSibling();
    if (!ring->ActiveSelf()) ring->SetActive(true);
}

void MenuFocus::HideRing() {
    if (engine::GameObject* ring = _ring.Get(); ring && ring->ActiveSelf()) ring->SetActive(false);
}

void MenuFocus::ScrollIntoView(engine::Button* button) {
    if (!button) return;
    auto* scroll = button->GetGameObject()->GetComponentInParent<engine::ScrollRect>();
    engine::RectTransform* content = scroll ? scroll->GetContent() : nullptr;
    engine::RectTransform* viewport = scroll ? scroll->GetViewport() : nullptr;
    if (!content || !viewport) return;
    const engine::Rect view = viewport->WorldBounds();
    const engine::Rect b = button->GetTransform()->WorldBounds();
    engine::Vec2 shift{};
    // The shift is the smallest move that brings the button inside: a view from 100 to 500 and a
    // button starting at 60 give +40, one ending at 520 gives -20. A button larger than the view
    // and past both edges is aligned to the lower one.
    if (scroll->vertical) {
        if (b.y < view.y)
            shift.y = view.y - b.y;
        else if (b.y + b.h > view.y + view.h)
            shift.y = view.y + view.h - (b.y + b.h);
    }
    if (scroll->horizontal) {
        if (b.x < view.x)
            shift.x = view.x - b.x;
        else if (b.x + b.w > view.x + view.w)
            shift.x = view.x + view.w - (b.x + b.w);
    }
    if (shift.x == 0.f && shift.y == 0.f) return;
    // Otherwise leftover scrolling speed would carry the list away from the new position.
    scroll->StopMovement();
    // World units to the content's parent's units (the list is not rotated).
    const engine::Vec2 scale =
        content->GetParent() ? content->GetParent()->LossyScale() : engine::Vec2{1.f, 1.f};
    // At a parent scale of 0.5, a world shift of 40 becomes 80 content units. A zero scale leaves
    // that axis alone instead of dividing by zero.
    content->SetAnchoredPosition(
        content->AnchoredPosition() +
        engine::Vec2{scale.x != 0.f ? shift.x / scale.x : 0.f, scale.y != 0.f ? shift.y / scale.y : 0.f});
}

void MenuFocus::OnDestroy() {
    // The ring is parented to a menu's button, not to this object, so it would outlive this
    // component if it were not destroyed here.
    if (engine::GameObject* ring = _ring.Get()) engine::Object::Destroy(ring);
}

}  // namespace tavik::menus
