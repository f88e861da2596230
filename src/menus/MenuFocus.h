#pragma once
// MenuFocus: the keyboard and the gamepad in the menus of a scene (one component, beside the
// scene's MenusService).
//
// The buttons of the topmost shown menu (MenusService::TopMenu) that can be pressed now (active,
// interactable) are taken in reading order: rows from the top down (buttons whose centres lie
// within half the lower one's height share a row), left to right within a row. Down, Right, Next
// (and the lower diagonals) move the focus to the next button, Up, Left, Previous (and the upper
// diagonals) to the one before, both wrapping around; Submit presses the focused button as a click
// would (Button::Press). The back key stays the menu service's (it marks the player as on the keys,
// so the menu it opens shows its focus at once). A menu that is not key focusable
// (BaseMenu::IsKeyFocusable) takes no keys, nor does a menu without such buttons, nor any menu
// while a full-screen advertisement shows.
//
// The focus is drawn as a gold frame over the focused button (a child of the button, so it moves
// and scales with it). It is hidden until a key moves or presses it (the first such key only shows
// it, on the menu's first button), and hidden again when a pointer goes down, so it never shows to
// a player using touch or the mouse. A new top menu starts at its first focus (BaseMenu::FirstFocus)
// or its first button that is not its close button, at once while the focus shows. A focused button inside a
// scroll list is scrolled into view.
//
// Main thread only.
#include <vector>

#include "core/input/KeyActions.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace tavik::menus {

class BaseMenu;

class MenuFocus final : public engine::Component {
public:
    static constexpr const char* RingPicture = "pictures/focus_ring.png";
    static constexpr float RingMargin = 14.f;  // canvas units the frame stands out of the button

    // The component of the current scene's menu service, or null.
    static MenuFocus* Instance();
    // Whether the topmost menu takes the keys now: it is key focusable (even while none of its
    // buttons can be pressed, between two steps of the tutorial, say). When not, the keys are free
    // for what is under the menus (the round).
    static bool TakesKeys();

    // The buttons of `menu` that can be pressed now, in reading order.
    static std::vector<engine::Button*> FocusOrder(const BaseMenu& menu);

    engine::Button* Focused() const { return _focused.Get(); }
    // Whether the focus shows: the player is on the keys. Kept across scenes (a key player who
    // starts a round sees the focus on the first menu of the round).
    static bool IsShown() { return _shown; }
    static void SetShown(bool shown) { _shown = shown; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Move(const std::vector<engine::Button*>& order, int step);
    int StartIndex(const std::vector<engine::Button*>& order) const;
    void ShowRing(engine::Button* button);
    void HideRing();
    void ScrollIntoView(engine::Button* button);

    KeyRepeat _repeat;
    engine::Ref<BaseMenu> _menu;
    engine::Ref<engine::Button> _focused;
    engine::Ref<engine::GameObject> _ring;
    static inline bool _shown = false;
};

}  // namespace tavik::menus
