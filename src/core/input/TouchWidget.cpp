#include "core/input/TouchWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace tavik {

// ---- canvas and conversions ----

engine::Canvas* TouchWidget::ParentCanvas() {
    if (engine::Canvas* c = _parentCanvas.Get()) return c;
    engine::RectTransform* rt = GetTransform();
    _parentCanvas = engine::Ref<engine::Canvas>(rt ? rt->GetCanvas() : nullptr);
    return _parentCanvas.Get();
}

engine::Canvas* TouchWidget::Camera() {
    if (_isInitCamera) return _camera.Get();
    _isInitCamera = true;
    engine::Canvas* canvas = ParentCanvas();
    if (canvas && !canvas->IsRootCanvas()) {
        engine::GameObject* root = canvas->GetGameObject()->GetRoot();
        canvas = root ? root->GetComponent<engine::Canvas>() : nullptr;
    }
    _camera = engine::Ref<engine::Canvas>(canvas);
    return _camera.Get();
}

void TouchWidget::InitCamera(engine::Canvas* camera) {
    _camera = engine::Ref<engine::Canvas>(camera);
    _isInitCamera = true;
}

engine::Vec2 TouchWidget::ConvertPosToTransform(engine::Vec2 screenPosition, engine::RectTransform* parent) {
    engine::RectTransform* rt = parent ? parent : GetTransform();
    engine::Vec2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(screenPosition, local)) return {};
    return local;
}

engine::Vec2 TouchWidget::ConvertTo2DWorldPosition(engine::Vec2 screenPosition) {
    return engine::RectTransform::ScreenToWorld(screenPosition);
}

// ---- engine pointer events ----

void TouchWidget::OnPointerDown(engine::PointerEventData& e) {
    if (!_interactable || _touchPointerId != INVALID_POINTER_ID) return;
    _touchPointerId = e.pointerId;
    OnTouchedBegan(e);
}

void TouchWidget::OnDrag(engine::PointerEventData& e) {
    if (!_interactable || e.pointerId != _touchPointerId) return;
    OnTouchedMoved(e);
}

void TouchWidget::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId != _touchPointerId || _touchPointerId == INVALID_POINTER_ID) return;
    // The touch operation needs the element interactable, but the lifted finger is forgotten in
    // any case: otherwise an element made non-interactable during a touch would keep following a
    // finger that is gone and refuse every later press.
    if (_interactable && _touchType == TouchType::POINTER_UP) OnTouchedEnded(e);
    _touchPointerId = INVALID_POINTER_ID;
}

void TouchWidget::OnCancel(engine::PointerEventData& e) {
    if (_interactable) OnTouchedCancel(e);
    // The engine sends a cancel when the platform takes the pointer away; no release follows, so
    // a followed finger that is cancelled is forgotten here.
    if (e.pointerId == _touchPointerId) _touchPointerId = INVALID_POINTER_ID;
}

void TouchWidget::OnBeginDrag(engine::PointerEventData& e) { (void)e; }

void TouchWidget::OnEndDrag(engine::PointerEventData& e) {
    if (_touchPointerId != INVALID_POINTER_ID) return;
    if (_touchType == TouchType::END_DRAG) OnTouchedEnded(e);
}

void TouchWidget::OnPointerExit(engine::PointerEventData& e) {
    if (!_interactable) return;
    OnTouchedExit(e);
}

void TouchWidget::OnDisable() { _touchPointerId = INVALID_POINTER_ID; }

// ---- touch operations ----

void TouchWidget::OnTouchedBegan(engine::PointerEventData& e) {
    if (OnTouchedBeganEvent.HasSubscribers()) OnTouchedBeganEvent.Invoke(e);
}
void TouchWidget::OnTouchedMoved(engine::PointerEventData& e) {
    if (OnTouchedMovedEvent.HasSubscribers()) OnTouchedMovedEvent.Invoke(e);
}
void TouchWidget::OnTouchedEnded(engine::PointerEventData& e) {
    if (OnTouchedEndedEvent.HasSubscribers()) OnTouchedEndedEvent.Invoke(e);
}
void TouchWidget::OnTouchedCancel(engine::PointerEventData& e) {
    if (OnTouchedCancelEvent.HasSubscribers()) OnTouchedCancelEvent.Invoke(e);
}
void TouchWidget::OnTouchedExit(engine::PointerEventData& e) {
    if (OnTouchedExitEvent.HasSubscribers()) OnTouchedExitEvent.Invoke(e);
}

}  // namespace tavik
