#pragma once
// Button: raises OnClick when pressed and released over it (see PointerEvents.h), while it and
// its canvas groups are interactable. While pressed, the target graphic (by default the first
// Graphic on the same object) is tinted with pressedColor and the object scaled by pressedScale;
// when not interactable it is tinted with disabledColor.
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    Event<>& OnClick() { return _onClick; }

    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Own flag and every canvas group above.
    bool IsEffectivelyInteractable() const;
    bool IsPressed() const { return _pressed; }

    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 1.f;  // e.g. 0.95 for a press-in effect

    void SetTargetGraphic(Graphic* g) { _target = g; }
    Graphic* GetTargetGraphic() const;

    // Raises OnClick as a click would (if interactable).
    void Press();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();

    Event<> _onClick;
    Ref<Graphic> _target;
    bool _interactable = true;
    bool _pressed = false;
    bool _scaled = false;
    Vec2 _baseScale{1.f, 1.f};
    int32_t _pressPointer = 0;
};

}  // namespace engine
