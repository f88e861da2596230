/*
 * Queues scripted pointer and key events, runs them through the engine a frame at a time, and
 * compares the resulting handler calls with the exact sequence expected. A test adds events to
 * `input`, calls Frame() to have them processed, then reads `log`, to which the recording elements
 * append in call order. That one log is shared by a test's elements, so it also shows the order
 * between them, and it is cleared between steps to leave just the new entries. Positions are
 * written in world units and halved to window pixels on the way in. The key tests at the end read
 * Input instead, and check in which frame a press, a hold or a release can be seen.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Records every pointer event as "<tag>:<event>(<pointer id>)".
class Handlers : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public ICancelHandler {
public:
    Handlers(Strings* log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void OnPointerDown(PointerEventData& e) override { Rec("down", e); }
    void OnPointerUp(PointerEventData& e) override { Rec("up", e); }
    void OnPointerClick(PointerEventData& e) override { Rec("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Rec("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Rec("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Rec("begindrag", e); }
    void OnDrag(PointerEventData& e) override { Rec("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Rec("enddrag", e); }
    void OnCancel(PointerEventData& e) override { Rec("cancel", e); }
    std::function<void()> onDown;

private:
    void Rec(const char* what, const PointerEventData& e) {
        _log->push_back(_tag + ":" + what + "(" + std::to_string(e.pointerId) + ")");
        if (std::string(what) == "down" && onDown) onDown();
    }
    // Not owned: it points to the fixture's vector, which has to outlive the component.
    Strings* _log;
    std::string _tag;
};

class Pointers : public enginetest::EngineTest {
protected:
    Pointers() {
        canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>();
        Frame();
    }
    // Runs before the fixture is destroyed, so a handler called during shutdown still finds `log`
    // alive. As a member of this derived class, `log` is gone by the time the base destructor
    // runs.
    void TearDown() override { engine.Shutdown(); }

    // An image element at world rect (x, y, w, h) under `parent`.
    GameObject* Element(const char* name, GameObject* parent, Rect r, bool handlers = true) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform* rt = go->GetTransform();
        // With both anchors on one point the size does not stretch with the parent, and with the
        // pivot in the corner the world position set below is that of the rectangle's corner, not
        // its centre.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSize({r.w, r.h});
        rt->SetWorldPosition({r.x, r.y});
        go->AddComponent<Image>();
        // Without handlers the element can still be hit through its image but records nothing
        // itself.
        if (handlers) go->AddComponent<Handlers>(&log, name);
        return go;
    }
    // Pointer events in world units (the window is at scale 0.5: pixels = world / 2).
    void Ptr(PointerInput::Phase ph, int id, Vec2 world) { input.pointers.push_back({ph, id, world * 0.5f}); }
    void Down(int id, Vec2 w) { Ptr(PointerInput::Phase::Down, id, w); }
    void Move(int id, Vec2 w) { Ptr(PointerInput::Phase::Move, id, w); }
    void Up(int id, Vec2 w) { Ptr(PointerInput::Phase::Up, id, w); }

    GameObject* canvas;
    Strings log;
};

// Both elements contain (150, 150); the sibling created later is on top and takes the whole tap.
// Press and release arrive in one frame and are still handled in order, with the exit last because
// a lifted finger hovers over nothing.
TEST_F(Pointers, TopmostElementTakesThePressAndTapClicks) {
    Element("back", canvas, {0, 0, 500, 500});
    Element("front", canvas, {100, 100, 100, 100});
    Down(0, {150, 150});
    Up(0, {150, 150});
    Frame();
    EXPECT_EQ(log,
              (Strings{"front:enter(0)", "front:down(0)", "front:up(0)", "front:click(0)", "front:exit(0)"}));
    log.clear();
    Down(0, {300, 300});
    Up(0, {300, 300});
    Frame();
    EXPECT_EQ(log, (Strings{"back:enter(0)", "back:down(0)", "back:up(0)", "back:click(0)", "back:exit(0)"}));
}

TEST_F(Pointers, PressBubblesToTheFirstAncestorWithAHandler) {
    GameObject* parent = Element("parent", canvas, {0, 0, 500, 500});
    GameObject* child = Element("child", parent, {100, 100, 100, 100}, false);
    (void)child;
    Down(0, {150, 150});
    Frame();
    ASSERT_GE(log.size(), 2u);
    // Entry 0 is the enter, which precedes the press.
    EXPECT_EQ(log[1], "parent:down(0)");
}

TEST_F(Pointers, BlockedByGroupMaskOrNonTarget) {
    Element("back", canvas, {0, 0, 500, 500});
    GameObject* front = Element("front", canvas, {100, 100, 100, 100});
    auto* group = front->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // RaycastTop takes window pixels, hence the halving: (150, 150) becomes (75, 75).
    EXPECT_EQ(EventSystem::RaycastTop(Vec2{150, 150} * 0.5f)->GetName(), "back");
    group->blocksRaycasts = true;
    group->alpha = 0.f;  // invisible but still hit, as engine users expect
    EXPECT_EQ(EventSystem::RaycastTop(Vec2{150, 150} * 0.5f)->GetName(), "front");
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::RaycastTop(Vec2{150, 150} * 0.5f)->GetName(), "back");

    // A mask clips input to its rectangle.
    GameObject* masked = Element("maskHolder", canvas, {600, 600, 100, 100}, false);
    masked->AddComponent<RectMask>();
    Element("inside", masked, {600, 600, 300, 300});
    EXPECT_EQ(EventSystem::RaycastTop(Vec2{650, 650} * 0.5f)->GetName(), "inside");
    // (800, 800) lies within "inside", which spans 600 to 900, but outside the mask, which ends at
    // 700. "back" ends at 500, so nothing else is there to hit.
    EXPECT_EQ(EventSystem::RaycastTop(Vec2{800, 800} * 0.5f), nullptr);
    EXPECT_EQ(EventSystem::RaycastTop(Vec2{-50, 20}), nullptr);
}

TEST_F(Pointers, DragStartsAfterThresholdAndReleaseComesBeforeEndDrag) {
    Element("fig", canvas, {0, 0, 400, 400});
    Down(3, {100, 100});
    Move(3, {105, 100});  // 2.5 px on screen: below the threshold
    Frame();
    EXPECT_EQ(log, (Strings{"fig:enter(3)", "fig:down(3)"}));
    log.clear();
    // 50 units from the press are 25 px, past the 10 px threshold, so this one move gives both the
    // begindrag and the first drag.
    Move(3, {150, 100});
    Move(3, {600, 100});  // outside the element: the drag stays with it
    Up(3, {600, 100});
    Frame();
    // The exit is told before the drag of the move that left the element. A press that became a
    // drag gives no click, and no second exit follows the release.
    EXPECT_EQ(log, (Strings{"fig:begindrag(3)", "fig:drag(3)", "fig:exit(3)", "fig:drag(3)", "fig:up(3)",
                            "fig:enddrag(3)"}));
}

TEST_F(Pointers, TwoFingersAreTrackedIndependently) {
    Element("a", canvas, {0, 0, 200, 200});
    Element("b", canvas, {500, 0, 200, 200});
    Down(0, {100, 100});
    Down(1, {600, 100});
    Up(1, {600, 100});
    // 60 units are 30 px, so finger 0 drags and gets no click, while finger 1 has completed its
    // own tap in between.
    Move(0, {160, 100});
    Up(0, {160, 100});
    Frame();
    EXPECT_EQ(log,
              (Strings{"a:enter(0)", "a:down(0)", "b:enter(1)", "b:down(1)", "b:up(1)", "b:click(1)",
                       "b:exit(1)", "a:begindrag(0)", "a:drag(0)", "a:up(0)", "a:enddrag(0)", "a:exit(0)"}));
}

TEST_F(Pointers, ReleaseElsewhereGivesNoClickAndCancelGivesNoUp) {
    Element("a", canvas, {0, 0, 200, 200});
    Element("b", canvas, {500, 0, 200, 200});
    EventSystem::SetDragThreshold(10000.f);  // no drag, to see the click rule alone
    Down(0, {100, 100});
    Move(0, {600, 100});
    Up(0, {600, 100});
    Frame();
    // The up goes to the element that was pressed, although the finger is now over "b"; neither
    // gets a click, since press and release hit different elements.
    EXPECT_EQ(log, (Strings{"a:enter(0)", "a:down(0)", "a:exit(0)", "b:enter(0)", "a:up(0)", "b:exit(0)"}));
    EventSystem::SetDragThreshold(10.f);
    log.clear();
    Down(2, {100, 100});
    Move(2, {150, 100});
    Ptr(PointerInput::Phase::Cancel, 2, {150, 100});
    Frame();
    // The cancel takes the place of the up, but a drag that began is still ended and the element
    // still left.
    EXPECT_EQ(log, (Strings{"a:enter(2)", "a:down(2)", "a:begindrag(2)", "a:drag(2)", "a:cancel(2)",
                            "a:enddrag(2)", "a:exit(2)"}));
}

TEST_F(Pointers, PressedElementDestroyedOrDisabledMidPressIsSafe) {
    GameObject* a = Element("a", canvas, {0, 0, 200, 200});
    Down(0, {100, 100});
    Frame();
    Object::Destroy(a);
    Frame();
    // Drops whatever the destruction itself logged, so that only the orphaned move and release are
    // checked.
    log.clear();
    Move(0, {150, 100});
    Up(0, {150, 100});
    Frame();
    EXPECT_TRUE(log.empty());
    GameObject* b = Element("b", canvas, {0, 0, 200, 200});
    Down(1, {100, 100});
    Frame();
    b->SetActive(false);
    log.clear();
    Move(1, {170, 100});
    Up(1, {170, 100});
    Frame();
    EXPECT_TRUE(log.empty());
    // Odd sequences: up and moves without a press, a second press without a release.
    b->SetActive(true);
    log.clear();
    Up(5, {100, 100});
    Move(6, {100, 100});
    Down(7, {100, 100});
    Down(7, {110, 100});
    Frame();
    // Pointers 5 and 6 leave no entry. The second press of pointer 7 first cancels and leaves the
    // old press, then starts again from the enter.
    EXPECT_EQ(log,
              (Strings{"b:enter(7)", "b:down(7)", "b:cancel(7)", "b:exit(7)", "b:enter(7)", "b:down(7)"}));
}

TEST_F(Pointers, FloodsOfEventsAndBadPositionsAreBounded) {
    Element("a", canvas, {0, 0, 200, 200});
    LogCapture cap;
    for (int i = 0; i < 1000; ++i) {
        Down(0, {100, 100});
        Up(0, {100, 100});
    }
    Ptr(PointerInput::Phase::Down, 1, {std::nanf(""), 5.f});
    Frame();
    // Each tap takes two events, so the first 256 of the 2001 queued make 128 clicks and the rest
    // are dropped.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click(0)"), 128);  // 256 events
    EXPECT_TRUE(cap.Contains("pointer and"));
    log.clear();
    // Sent again on its own, so an empty log shows that a NaN position reaches no handler.
    Ptr(PointerInput::Phase::Down, 1, {std::nanf(""), 5.f});
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(cap.Contains("not a number"));
}

TEST_F(Pointers, ButtonClicksOnlyWhileInteractable) {
    GameObject* go = Element("button", canvas, {0, 0, 200, 100}, false);
    auto* button = go->AddComponent<Button>();
    button->pressedScale = 0.9f;
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    Down(0, {50, 50});
    // The press is held over a frame so that the pressed look can be read before the release.
    Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 0.9f);
    EXPECT_EQ(go->GetComponent<Image>()->GetTint(), button->pressedColor);
    Up(0, {50, 50});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 1.f);
    // The group switches the button off from outside: the tap adds no click and the tint becomes
    // the disabled one.
    go->AddComponent<CanvasGroup>()->interactable = false;
    Down(0, {50, 50});
    Up(0, {50, 50});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(go->GetComponent<Image>()->GetTint(), button->disabledColor);
}

TEST_F(Pointers, KeysAreQueryableForTheFrame) {
    std::vector<std::string> pressed;
    Input::KeyPressed().Add([&](const std::string& k) { pressed.push_back(k); });
    input.keys.push_back({"Escape", true});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_TRUE(Input::GetKey("Escape"));
    Frame();
    // A press counts as down just in the frame it arrives; GetKey stays true until the release.
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    input.keys.push_back({"Escape", false});
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));
    // One entry: neither holding the key nor releasing it raises KeyPressed.
    EXPECT_EQ(pressed, (std::vector<std::string>{"Escape"}));
}

TEST_F(Pointers, AKeyUsedByAPressHandlerIsNotDownForLaterReaders) {
    // The first handler takes Escape; the second still hears the press but reads it as used, and
    // so does everything that updates afterwards (the back key of the menus, say).
    std::vector<bool> secondSaw;
    Input::KeyPressed().Add([](const std::string& k) {
        if (k == "Escape") Input::Use(k);
    });
    Input::KeyPressed().Add([&](const std::string&) { secondSaw.push_back(Input::GetKeyDown("Escape")); });
    input.keys.push_back({"Escape", true});
    input.keys.push_back({"Pad A", true});
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_FALSE(Input::BackPressed());
    // Use() takes away the press, not the hold, and leaves other keys alone.
    EXPECT_TRUE(Input::GetKey("Escape"));
    EXPECT_TRUE(Input::GetKeyDown("Pad A"));
    // Two entries because the second handler hears both presses; Escape already reads as used in
    // each call.
    EXPECT_EQ(secondSaw, (std::vector<bool>{false, false}));
    // The next press of the key is a fresh one.
    input.keys.push_back({"Escape", false});
    // Escape is merely released in this frame. The new press is that of "Pad B", and it reads as
    // back.
    input.keys.push_back({"Pad B", true});
    Frame();
    EXPECT_TRUE(Input::BackPressed());
}

}  // namespace
