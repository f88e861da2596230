// Routes the frame's pointer input to UI elements (rules in PointerEvents.h) and keeps key state.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/LiveWorld.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/EventSystemState.h"
#include "engine/ui/UiWalk.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace detail {

namespace {

// Limits how many pointers are tracked at once, the mouse included.
constexpr size_t kMaxPointers = 16;
// More events than this in one frame is not a person touching the screen; the rest are dropped.
constexpr size_t kMaxPointerEventsPerFrame = 256;
constexpr size_t kMaxKeyEventsPerFrame = 64;

// The topmost element taking input at `world` below `go` (later in tree order = on top).
void HitNode(GameObject* go, const UiState& parent, Vec2 world, GameObject*& hit) {
    if (!go->ActiveInHierarchy()) return;
    UiState child;
    UiState self = EnterNode(go, parent, child);
    // This leaves before the children are visited, so a group further down cannot turn hits back
    // on.
    if (!self.blocksRaycasts) return;
    bool insideClip = !self.clipped || self.clip.Contains(world);
    if (insideClip) {
        for (auto& c : go->Components()) {
            if (!c->HasKind(kKindGraphic)) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (g->raycastTarget && g->IsActiveAndEnabled() && g->HitTest(world)) {
                // A later match overwrites this one. Since children are visited after their parent
                // and siblings in order, the value left at the end is the topmost element.
                hit = go;
                break;
            }
        }
    }
    if (child.clipped && !child.clip.Contains(world)) return;
    for (size_t i = 0; i < go->ChildCount(); ++i) HitNode(go->GetChild(i), child, world, hit);
}

GameObject* Raycast(UiWorld& ui, Vec2 screen) {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return nullptr;
    // Pixels are turned into canvas units: at scale 0.5, pixel 270 becomes 540.
    Vec2 world = screen / LiveWorld::CanvasScale();
    const auto& canvases = SortedCanvases(ui);
    // Runs from the last canvas drawn to the first, so the top one wins. Testing before
    // decrementing keeps the unsigned index valid for an empty list.
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i].Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        GameObject* hit = nullptr;
        HitNode(canvas->GetGameObject(), UiState{}, world, hit);
        if (hit) return hit;
    }
    return nullptr;
}

// The first object from `go` upwards with an active handler of type H, or null.
template <typename H>
GameObject* FindHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->GetParent()) {
        for (auto& c : g->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return g;
    }
    return nullptr;
}

// Calls `f` on every active handler of type H on `go`; returns whether there was one.
template <typename H, typename F>
bool Execute(GameObject* go, F&& f) {
    if (!go) return false;
    // A handler may destroy the object or change its components. The reference is therefore tested
    // and the size read again before each step.
    Ref<GameObject> ref(go);
    bool any = false;
    for (size_t i = 0; ref && i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            any = true;
            f(*h);
        }
    }
    return any;
}

// Calls the nearest object at or above `go` that handles H and returns it; objects further up are
// not told.
template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = FindHandler<H>(go);
    if (target) Execute<H>(target, f);
    return target;
}

// Copies the pointer's state into the event. Callers fill it again between callbacks, because a
// handler may have destroyed an object the event still names. The delta is left alone.
void Fill(PointerEventData& e, PointerState& p, GameObject* current) {
    e.pointerId = p.id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.eligibleForClick = p.eligibleForClick;
    e.pointerEnter = p.hovered.Get();
    e.pointerPress = p.press.Get();
    e.rawPointerPress = p.rawPress.Get();
    e.pointerDrag = p.drag.Get();
    e.pointerCurrentRaycast = current;
}

// Exit from the old hovered chain up to the common ancestor, enter into the new one.
void UpdateHover(PointerState& p, GameObject* now, PointerEventData& e) {
    GameObject* old = p.hovered.Get();
    if (old == now) return;
    GameObject* common = nullptr;
    // Shared ancestors hear nothing: moving from B to its sibling C under A sends an exit to B and
    // an enter to C, but no event to A.
    if (old && now)
        for (GameObject* g = now; g && !common; g = g->GetParent())
            if (old->IsChildOf(g)) common = g;
    p.hovered = Ref<GameObject>(now);
    e.pointerEnter = now;
    for (GameObject* g = old; g && g != common;) {
        // The parent is fetched before the exit handlers run, as they may destroy this object, and
        // held by reference in case the parent goes too.
        Ref<GameObject> next(g->GetParent());
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        g = next.Get();
    }
    std::vector<GameObject*> chain;
    for (GameObject* g = now; g && g != common; g = g->GetParent()) chain.push_back(g);
    // Exits run from the innermost object outwards, enters from the outermost inwards, hence the
    // reversed copy. References replace the raw pointers so that objects destroyed by an earlier
    // handler are skipped.
    std::vector<Ref<GameObject>> refs(chain.rbegin(), chain.rend());
    for (auto& r : refs)
        if (GameObject* g = r.Get())
            Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

// Ends a press: first up, then click, then end of drag, and only then is the state cleared. A
// cancel replaces up and click with OnCancel, but a running drag still gets its end event.
void Release(PointerState& p, GameObject* current, bool cancelled) {
    PointerEventData e;
    Fill(e, p, current);
    if (cancelled) {
        if (GameObject* press = p.press.Get()) {
            ExecuteHierarchy<ICancelHandler>(press, [&](ICancelHandler& h) { h.OnCancel(e); });
        }
    } else {
        if (GameObject* press = p.press.Get())
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // The click goes by what is under the pointer now. Pressing a button's label and releasing
        // over its icon still clicks, because both lead up to the same button. The pressed object
        // is read again since the up handler may have destroyed it.
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(current);
        GameObject* press = p.press.Get();
        if (press && press == clickTarget && p.eligibleForClick) {
            Fill(e, p, current);
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    if (p.dragging) {
        if (GameObject* drag = p.drag.Get()) {
            Fill(e, p, current);
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
    }
    p.down = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.press.Reset();
    p.rawPress.Reset();
    p.drag.Reset();
    // Touches stop hovering when lifted; the mouse keeps hovering.
    if (p.id != -1 || cancelled) {
        PointerEventData ex;
        Fill(ex, p, current);
        UpdateHover(p, nullptr, ex);
    }
}

// Starts a press. The flags and the press position are set before Fill copies them into the event.
void Press(PointerState& p, GameObject* current) {
    p.down = true;
    p.pressPosition = p.position;
    p.eligibleForClick = true;
    p.dragging = false;
    PointerEventData e;
    Fill(e, p, current);
    UpdateHover(p, current, e);
    p.rawPress = Ref<GameObject>(current);
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // An object that handles clicks but not presses still becomes the pressed object; otherwise
    // Release would find nothing to click.
    if (!press) press = FindHandler<IPointerClickHandler>(current);
    p.press = Ref<GameObject>(press);
    // The drag target is looked up separately, so a button inside a scrolling area can take the
    // press while the area takes the drag.
    GameObject* drag = FindHandler<IDragHandler>(current);
    p.drag = Ref<GameObject>(drag);
    if (drag) {
        Fill(e, p, current);
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    }
}

void Move(EventSystemState& s, PointerState& p, GameObject* current, Vec2 delta) {
    PointerEventData e;
    Fill(e, p, current);
    e.delta = delta;
    // The mouse hovers without a press; a finger only while down.
    if (p.down || p.id == -1) UpdateHover(p, current, e);
    if (!p.down) return;
    GameObject* drag = p.drag.Get();
    if (!drag) return;
    // The distance is in screen pixels from the press position, not from the last move. With a
    // threshold of 10, a move by (6, 8) is just enough; with 0 the first move event starts the
    // drag.
    if (!p.dragging && Vec2::Distance(p.position, p.pressPosition) >= s.dragThreshold) {
        p.dragging = true;
        Fill(e, p, current);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // A drag taken by another object than the pressed one ends that press without a click.
        GameObject* press = p.press.Get();
        // Resetting the press after this early up keeps Release from sending a second one.
        if (press && press != p.drag.Get()) {
            Fill(e, p, current);
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            p.press.Reset();
        }
        p.eligibleForClick = false;
    }
    if (p.dragging) {
        // Read again, because the begin handler may have destroyed the drag target.
        if (GameObject* d = p.drag.Get()) {
            Fill(e, p, current);
            e.delta = delta;
            Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
        }
    }
}

// Finds the state for a pointer id, adding one if `create` is set. The result points into the
// vector, so it holds only until the vector grows or shrinks.
PointerState* StateFor(EventSystemState& s, int32_t id, bool create) {
    for (auto& p : s.pointers)
        if (p.id == id) return &p;
    if (!create) return nullptr;
    if (s.pointers.size() >= kMaxPointers) {
        // The flag keeps the warning from being logged again for further events.
        if (!s.warnedTooManyPointers)
            Log::Warning("EventSystem: too many pointers at once; extra ones are ignored");
        s.warnedTooManyPointers = true;
        return nullptr;
    }
    s.pointers.push_back(PointerState{});
    s.pointers.back().id = id;
    return &s.pointers.back();
}

void Route(UiWorld& ui, EventSystemState& s, const PointerInput& in) {
    Vec2 pos = in.screenPosition;
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) {
        Log::Warning("EventSystem: pointer position is not a number; event ignored");
        return;
    }
    bool creates =
        in.phase == PointerInput::Phase::Down || (in.phase == PointerInput::Phase::Move && in.fingerId == -1);
    PointerState* p = StateFor(s, in.fingerId, creates);
    if (!p) return;  // Up/Cancel/Move of a finger that never went down
    Vec2 delta = pos - p->position;
    p->position = pos;
    GameObject* current = Raycast(ui, pos);
    switch (in.phase) {
    case PointerInput::Phase::Down:
        if (p->down) Release(*p, current, true);  // a second Down without Up: end the first
        Press(*p, current);
        break;
    case PointerInput::Phase::Move: Move(s, *p, current, delta); break;
    case PointerInput::Phase::Up:
        if (p->down) Release(*p, current, false);
        break;
    case PointerInput::Phase::Cancel:
        if (p->down) Release(*p, current, true);
        break;
    }
    // Forget lifted fingers (the vector may have moved; look the id up again).
    if (in.fingerId != -1 &&
        (in.phase == PointerInput::Phase::Up || in.phase == PointerInput::Phase::Cancel)) {
        // The mouse, id -1, keeps its state after a release so that it can go on hovering and the
        // next delta starts from its last position.
        auto& v = s.pointers;
        v.erase(std::remove_if(v.begin(), v.end(),
                               [&](const PointerState& q) { return q.id == in.fingerId && !q.down; }),
                v.end());
    }
}

}  // namespace

void UiWorld::DispatchInput(const FrameInput& input) {
    EventSystemState& s = events;
    // These three lists describe a single frame, while keysHeld carries over until the key's up
    // event.
    s.keysDown.clear();
    s.keysUp.clear();
    s.keysUsed.clear();
    if (input.keys.size() > kMaxKeyEventsPerFrame || input.pointers.size() > kMaxPointerEventsPerFrame)
        Log::Warning(Format(
            "EventSystem: {0} pointer and {1} key events in one frame; only the first {2} and {3} are used",
            input.pointers.size(), input.keys.size(), kMaxPointerEventsPerFrame, kMaxKeyEventsPerFrame));
    size_t keyCount = 0;
    for (const KeyInput& k : input.keys) {
        if (++keyCount > kMaxKeyEventsPerFrame) break;
        auto held = std::find(s.keysHeld.begin(), s.keysHeld.end(), k.name);
        if (k.down) {
            s.keysDown.push_back(k.name);
            // A repeated down event for a held key counts as down again, but is not added to the
            // held list twice.
            if (held == s.keysHeld.end() && s.keysHeld.size() < 64) s.keysHeld.push_back(k.name);
        } else {
            s.keysUp.push_back(k.name);
            if (held != s.keysHeld.end()) s.keysHeld.erase(held);
        }
    }
    // Only pointer routing depends on this flag; keys are handled either way.
    if (s.enabled) {
        size_t n = std::min(input.pointers.size(), kMaxPointerEventsPerFrame);
        for (size_t i = 0; i < n; ++i) Route(*this, s, input.pointers[i]);
    }
    // Pressed objects that were destroyed or deactivated: their state is dropped quietly.
    for (auto& p : s.pointers) {
        // A reference that was set but no longer resolves means the pressed object is gone. A
        // press on empty space has a null Raw() and stays down. No handler is called, and a later
        // Up finds `down` false and sends nothing.
        if (p.down && !p.press && !p.drag && p.rawPress.Raw() != nullptr && !p.rawPress) {
            p.down = false;
            p.dragging = false;
        }
    }
    // Raised after pointer routing with the key lists already filled, so handlers can query keys
    // or mark them as used.
    for (const std::string& k : s.keysDown) s.keyPressed(k);
}

}  // namespace detail

namespace {
// Null while there is no live UI world; the callers then fall back to defaults.
detail::EventSystemState* S() {
    detail::UiWorld* ui = detail::LiveUiWorld();
    return ui ? &ui->events : nullptr;
}
bool Has(const std::vector<std::string>& v, std::string_view name) {
    return std::find(v.begin(), v.end(), name) != v.end();
}
}  // namespace

float EventSystem::DragThreshold() { return S() ? S()->dragThreshold : 10.f; }
void EventSystem::SetDragThreshold(float pixels) {
    // A negative or non-finite value sets the default of 10 instead of being ignored.
    if (auto* s = S()) s->dragThreshold = std::isfinite(pixels) && pixels >= 0.f ? pixels : 10.f;
}
bool EventSystem::IsEnabled() { return S() ? S()->enabled : false; }
void EventSystem::SetEnabled(bool enabled) {
    if (auto* s = S()) s->enabled = enabled;
}

GameObject* EventSystem::RaycastTop(Vec2 screenPosition) {
    detail::UiWorld* ui = detail::LiveUiWorld();
    return ui ? detail::Raycast(*ui, screenPosition) : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) {
    auto* s = S();
    if (!s) return false;
    // Casts again from the pointer's last position, so the answer follows elements that have moved
    // since. An id without a state, such as a lifted finger, gives false.
    for (auto& p : s->pointers)
        if (p.id == pointerId) return RaycastTop(p.position) != nullptr;
    return false;
}

int EventSystem::PressedPointerCount() {
    auto* s = S();
    if (!s) return 0;
    int n = 0;
    for (auto& p : s->pointers) n += p.down ? 1 : 0;
    return n;
}

bool Input::GetKeyDown(std::string_view name) {
    // A used key is hidden here only; GetKey and GetKeyUp still report it. Use has an effect only
    // on keys that went down this frame.
    return S() && Has(S()->keysDown, name) && !Has(S()->keysUsed, name);
}
void Input::Use(std::string_view name) {
    auto* s = S();
    if (s && Has(s->keysDown, name) && !Has(s->keysUsed, name)) s->keysUsed.emplace_back(name);
}
bool Input::GetKeyUp(std::string_view name) { return S() && Has(S()->keysUp, name); }
bool Input::GetKey(std::string_view name) {
    // keysDown is checked too, so that a key pressed and released within one frame still reads as
    // held for that frame.
    return S() && (Has(S()->keysHeld, name) || Has(S()->keysDown, name));
}

Event<const std::string&>& Input::KeyPressed() {
    // Gives callers a valid event when no UI world is live. Subscriptions made to it do not carry
    // over to a world created later.
    static Event<const std::string&> fallback;
    auto* s = S();
    return s ? s->keyPressed : fallback;
}

}  // namespace engine
