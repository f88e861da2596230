#pragma once
// Pointer events delivered to UI elements, and the handler interfaces a component implements to
// receive them (a component may implement several).
//
// Routing (see docs/engine.md): a press goes to the topmost element under the pointer that takes
// input (a raycast-target graphic, not under a CanvasGroup that blocks raycasts, inside its masks),
// bubbling up to the first object with a handler. A drag starts once the pointer has moved more than
// the drag threshold (10 px) from the press and goes to the pressed element's first object with a
// drag handler. On release: PointerUp to the pressed object, then PointerClick if released over the
// same object, then EndDrag (so the release of a finger always comes before the end of its drag).
// Exit/Enter follow the element under the pointer. Fingers are tracked independently.
// A Cancel phase from the platform sends OnCancel to the pressed object, then EndDrag if dragging and
// PointerExit; there is no PointerUp and no click. Handlers on inactive or disabled components get
// nothing; a pressed object that is destroyed simply receives no more events.
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int32_t pointerId = -1;  // finger id; -1 for the mouse
    Vec2 position;           // screen pixels, origin lower-left, y up
    Vec2 delta;              // screen pixels moved since the previous event of this pointer
    Vec2 pressPosition;      // where the press happened
    bool dragging = false;
    bool eligibleForClick = false;
    // Valid during the call only (keep a Ref to hold on to one).
    GameObject* pointerEnter = nullptr;           // the element under the pointer
    GameObject* pointerPress = nullptr;           // the object that handled the press
    GameObject* rawPointerPress = nullptr;        // the element hit by the press
    GameObject* pointerDrag = nullptr;            // the object receiving the drag
    GameObject* pointerCurrentRaycast = nullptr;  // the element hit by this event
    bool used = false;
    void Use() { used = true; }
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent at the press to the object that would receive the drag (e.g. to stop a scroll's inertia).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct ICancelHandler {
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(PointerEventData& e) = 0;
};

}  // namespace engine
