#pragma once
// TouchWidget: the base of every element the player presses and drags. It receives the engine's
// pointer events for the element under the finger, follows exactly one finger at a time, ignores
// the events of every other finger, and turns the rest into five overridable touch operations,
// each raising its event:
//
//   press (interactable, no finger followed)   -> the finger is followed, OnTouchedBegan
//   drag of the followed finger (interactable) -> OnTouchedMoved
//   release of the followed finger             -> OnTouchedEnded in POINTER_UP mode when
//                                                 interactable; in every case the finger is no
//                                                 longer followed
//   end of a drag, no finger followed          -> OnTouchedEnded in END_DRAG mode (even when not
//                                                 interactable); ignored while a finger is followed
//   pointer left the element (interactable)    -> OnTouchedExit, for any finger
//   cancel (interactable)                      -> OnTouchedCancel; when the cancelled pointer is
//                                                 the followed finger it is forgotten (the engine
//                                                 cancels a pointer the platform took away, and no
//                                                 release follows)
//   element disabled                           -> the finger is forgotten, nothing is raised
//
// The engine reports a finger's release before the end of its drag, so in END_DRAG mode a touch
// ends once the release stopped following the finger, and a press that never became a drag ends
// no touch.
//
// Subclasses override the touch operations and call the base version first (it raises the
// event). Positions in the events are screen pixels, y up.
//
// Camera: the engine has no cameras; the root canvas that draws the element maps screen pixels to
// world units (canvas units) and plays the camera's part. Camera() is that root canvas, resolved
// once; null when the element is on no canvas.
#include <climits>
#include <cstdint>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace tavik {

enum class TouchType {
    POINTER_UP = 0,  // a touch ends when the finger is lifted
    END_DRAG = 1,    // a touch ends when the engine reports the end of a drag
};

class TouchWidget : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler,
                    public engine::ICancelHandler,
                    public engine::IBeginDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerExitHandler {
public:
    // No finger followed. Not -1: the engine reports the mouse as pointer -1, and a mouse press
    // must be followed like a finger.
    static constexpr int32_t INVALID_POINTER_ID = INT32_MIN;

    // Raised by the default touch operations, with the engine's pointer event (valid during the
    // call only).
    engine::Event<engine::PointerEventData&> OnTouchedBeganEvent;
    engine::Event<engine::PointerEventData&> OnTouchedMovedEvent;
    engine::Event<engine::PointerEventData&> OnTouchedEndedEvent;
    engine::Event<engine::PointerEventData&> OnTouchedExitEvent;
    engine::Event<engine::PointerEventData&> OnTouchedCancelEvent;

    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsInteractable() const { return _interactable; }
    // The followed finger, or INVALID_POINTER_ID.
    int32_t TouchPointerId() const { return _touchPointerId; }
    bool IsTouched() const { return _touchPointerId != INVALID_POINTER_ID; }
    TouchType GetTouchType() const { return _touchType; }

    // The root canvas that maps the element's screen positions (see above); resolved once.
    engine::Canvas* Camera();
    // The nearest canvas on the element or its ancestors; looked up again only when unset.
    engine::Canvas* ParentCanvas();

    // Screen pixels -> local coordinates of `parent`'s rectangle (the element's own when null);
    // (0, 0) when the conversion is not possible (a degenerate transform).
    engine::Vec2 ConvertPosToTransform(engine::Vec2 screenPosition, engine::RectTransform* parent = nullptr);
    // Screen pixels -> world position (canvas units).
    engine::Vec2 ConvertTo2DWorldPosition(engine::Vec2 screenPosition);

    // Engine pointer handlers, in this order: pressed, dragged, released, cancel, drag begun, drag
    // ended, left the element.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnCancel(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

protected:
    // The element was disabled: the followed finger is forgotten.
    void OnDisable() override;

    // Touch operations; overrides call the base version first.
    virtual void OnTouchedBegan(engine::PointerEventData& e);
    virtual void OnTouchedMoved(engine::PointerEventData& e);
    virtual void OnTouchedEnded(engine::PointerEventData& e);
    virtual void OnTouchedCancel(engine::PointerEventData& e);
    virtual void OnTouchedExit(engine::PointerEventData& e);

    // Sets the canvas used as the camera and marks it resolved.
    void InitCamera(engine::Canvas* camera);
    void SetTouchType(TouchType type) { _touchType = type; }

    TouchType _touchType = TouchType::POINTER_UP;
    int32_t _touchPointerId = INVALID_POINTER_ID;
    bool _interactable = true;

private:
    engine::Ref<engine::Canvas> _parentCanvas;
    engine::Ref<engine::Canvas> _camera;
    bool _isInitCamera = false;
};

}  // namespace tavik
