/*
 * Turns pointer callbacks into a pressed flag, then a tint and a scale for the button's object.
 * The handlers change the flags first and call Refresh last, and Refresh works out the look from
 * the current state alone, so calling it again without a change does no harm. Clicks from the
 * pointer and from code both go through Press, which checks the state anew before raising the
 * event.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Graphic* Button::GetTargetGraphic() const {
    if (Graphic* g = _target.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    if (!interactable) _pressed = false;
    Refresh();
}

bool Button::IsEffectivelyInteractable() const {
    return _interactable && CanvasGroup::EffectiveInteractable(GetGameObject());
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsEffectivelyInteractable()) _onClick();
}

void Button::OnPointerDown(PointerEventData& e) {
    if (!IsEffectivelyInteractable()) return;
    _pressed = true;
    _pressPointer = e.pointerId;
    Refresh();
}

void Button::OnPointerUp(PointerEventData& e) {
    // While the button is held, the release of another finger is ignored. If it is not held, the
    // release only refreshes the look.
    if (e.pointerId != _pressPointer && _pressed) return;
    _pressed = false;
    Refresh();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnPointerEnter(PointerEventData&) {}

void Button::OnPointerExit(PointerEventData& e) {
    // A finger that slides off shows the button released (the click still needs a release over it).
    if (_pressed && e.pointerId == _pressPointer) {
        _pressed = false;
        Refresh();
    }
}

void Button::OnEnable() { Refresh(); }

void Button::OnDisable() {
    _pressed = false;
    Refresh();
}

void Button::Update() {
    // Canvas groups can change interactability at any time; keep the look in step.
    Refresh();
}

void Button::Refresh() {
    bool usable = IsActiveAndEnabled() && IsEffectivelyInteractable();
    if (Graphic* g = GetTargetGraphic())
        g->SetTint(!usable ? disabledColor : (_pressed ? pressedColor : normalColor));
    RectTransform* rt = GetTransform();
    if (!rt) return;
    bool wantScaled = _pressed && usable && pressedScale != 1.f;
    if (wantScaled && !_scaled) {
        // The base is read only on the change to pressed, so repeated refreshes do not compound.
        // With base 1 and pressedScale 0.95 the object stays at 0.95 instead of shrinking to
        // 0.9025 on the next frame.
        _baseScale = rt->LocalScale();
        rt->SetLocalScale(_baseScale * pressedScale);
        _scaled = true;
    } else if (!wantScaled && _scaled) {
        rt->SetLocalScale(_baseScale);
        _scaled = false;
    }
}

}  // namespace engine
