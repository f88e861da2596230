/*
 * Sends pointer events through a canvas to a touch widget and to a swipe recogniser, and checks
 * what each reports. A recording subclass writes the widget's operations to a log, and one
 * templated fixture builds the canvas and the element for either widget type. Events are queued
 * first and reach the widget when a frame runs, so the number of frames between press, move and
 * release is part of each scenario. The swipe tests reuse the same drags and collect the
 * directions raised.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CoreEngineFixture.h"
#include "core/input/GestureControl.h"
#include "core/input/TouchWidget.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vec2;
using tavik::TouchType;

// Logs every touch operation as "<op>:<pointer id>"; for "ended" it also notes whether a finger was
// still followed at that moment.
class RecordingTouch : public tavik::TouchWidget {
public:
    std::vector<std::string> log;
    // Gets one entry for each "ended" in the log, in the same order. Clear both together.
    std::vector<bool> followedAtEnd;
    // Lets a test change the mode on a live widget, between one touch and the next.
    void UseTouchType(TouchType t) { SetTouchType(t); }

protected:
    void OnTouchedBegan(engine::PointerEventData& e) override {
        // The base runs first in each override: it raises the public event and keeps the base
        // behaviour, and the log entry then follows it. Leaving the call out would silence that
        // event.
        TouchWidget::OnTouchedBegan(e);
        Rec("began", e);
    }
    void OnTouchedMoved(engine::PointerEventData& e) override {
        TouchWidget::OnTouchedMoved(e);
        Rec("moved", e);
    }
    void OnTouchedEnded(engine::PointerEventData& e) override {
        TouchWidget::OnTouchedEnded(e);
        // Sampled inside the operation, because by the time the test looks the finger is forgotten
        // in either mode.
        followedAtEnd.push_back(IsTouched());
        Rec("ended", e);
    }
    void OnTouchedCancel(engine::PointerEventData& e) override {
        TouchWidget::OnTouchedCancel(e);
        Rec("cancel", e);
    }
    void OnTouchedExit(engine::PointerEventData& e) override {
        TouchWidget::OnTouchedExit(e);
        Rec("exit", e);
    }

private:
    void Rec(const char* op, const engine::PointerEventData& e) {
        log.push_back(std::string(op) + ":" + std::to_string(e.pointerId));
    }
};

using Log = std::vector<std::string>;

// A 400 x 400 unit element at the centre of the canvas: screen pixels (170..370, 380..580).
constexpr Vec2 kCentre{270.f, 480.f};

// W is the widget under test. It sits on an element with an image, under a canvas, and the
// pointers are owned by the engine, which deletes nothing the tests have to free.
template <typename W>
class TouchFixture : public coretest::CoreEngineTest {
protected:
    void SetUp() override {
        root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        element = engine::GameObject::Create("Element", root);
        element->GetTransform()->SetSize({400.f, 400.f});
        element->AddComponent<engine::Image>();
        widget = element->AddComponent<W>();
        // Runs one frame before the first press, so the widget has started and the canvas is laid
        // out when input arrives.
        Frame();
    }
    // Sends the pointer events queued so far in one frame.
    void Send() { Frame(); }
    // Press and release share one frame and one position, so no drag begins.
    void Tap(int finger, Vec2 p = kCentre) {
        Down(finger, p);
        Up(finger, p);
        Send();
    }
    // Each offset is measured from the press, not from the previous point, and gets a frame of its
    // own. Offsets (30, 0) and (60, 10) therefore give two moves, the second a step of (30, 10).
    void Drag(int finger, std::vector<Vec2> offsets, bool release = true) {
        Down(finger, kCentre);
        Send();
        for (Vec2 o : offsets) {
            Move(finger, kCentre + o);
            Send();
        }
        if (release) {
            // Releases at the last point reached, so that the release adds no movement of its own.
            // With no offsets that is the press point, and back() is not called on an empty list.
            Up(finger, kCentre + (offsets.empty() ? Vec2{} : offsets.back()));
            Send();
        }
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* element = nullptr;
    W* widget = nullptr;
};

using TouchWidgetTest = TouchFixture<RecordingTouch>;

TEST_F(TouchWidgetTest, TapAndDragInBothModes) {
    struct Case {
        TouchType type;
        bool drag;
        Log expected;
    };
    // A tap in END_DRAG mode has no "ended", because no drag began that could end. Listeners in
    // that mode cannot count on one "ended" for each "began".
    const Case cases[] = {
        {TouchType::POINTER_UP, false, {"began:0", "ended:0", "exit:0"}},
        {TouchType::END_DRAG, false, {"began:0", "exit:0"}},
        {TouchType::POINTER_UP, true, {"began:0", "moved:0", "moved:0", "ended:0", "exit:0"}},
        // The release comes first and stops following the finger; the drag's end then ends the touch.
        {TouchType::END_DRAG, true, {"began:0", "moved:0", "moved:0", "ended:0", "exit:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << static_cast<int>(c.type) << (c.drag ? " drag" : " tap"));
        // The widget is shared by the cases, so both records are emptied before the next touch.
        widget->log.clear();
        widget->followedAtEnd.clear();
        widget->UseTouchType(c.type);
        if (c.drag)
            Drag(0, {{30.f, 0.f}, {60.f, 10.f}});
        else
            Tap(0);
        EXPECT_EQ(widget->log, c.expected);
        if (c.type == TouchType::END_DRAG && c.drag) {
            ASSERT_EQ(widget->followedAtEnd.size(), 1u);
            EXPECT_FALSE(widget->followedAtEnd[0]) << "the release came before the end of the drag";
        }
        // Holds for each case, including the END_DRAG tap: the release frees the widget even when
        // no end is reported.
        EXPECT_FALSE(widget->IsTouched());
    }
}

TEST_F(TouchWidgetTest, OnlyTheFirstFingerIsFollowed) {
    Down(0, kCentre);
    Send();
    // The second finger presses, moves and lifts while the first is still down. Its press, move
    // and release are ignored, and it must not take over the followed id.
    Down(1, kCentre + Vec2{20.f, 0.f});
    Move(1, kCentre + Vec2{60.f, 0.f});
    Up(1, kCentre + Vec2{60.f, 0.f});
    Send();
    EXPECT_EQ(widget->log, (Log{"began:0", "exit:1"})) << "leaving the element is reported for any finger";
    EXPECT_EQ(widget->TouchPointerId(), 0);

    // The first finger carries on undisturbed. Once it lifts, finger 1 is accepted, so the earlier
    // refusal was due to the touch in progress and not to its id.
    Move(0, kCentre + Vec2{40.f, 0.f});
    Up(0, kCentre + Vec2{40.f, 0.f});
    Send();
    Down(1, kCentre);
    Send();
    EXPECT_EQ(widget->log, (Log{"began:0", "exit:1", "moved:0", "ended:0", "exit:0", "began:1"}));
}

TEST_F(TouchWidgetTest, NonInteractableIgnoresEverythingButTheEndOfADrag) {
    widget->SetInteractable(false);
    Tap(0);
    // A tap, a whole drag and a cancelled press leave the log empty, which means that even the
    // exit is held back.
    Drag(0, {{30.f, 0.f}});
    Down(0, kCentre);
    Cancel(0, kCentre);
    Send();
    EXPECT_TRUE(widget->log.empty());

    // In this mode the end of a drag is reported without checking whether the widget is
    // interactable. The log then holds an "ended" with no "began" before it, so a handler must
    // cope with an end it saw no start for.
    widget->UseTouchType(TouchType::END_DRAG);
    Drag(0, {{30.f, 0.f}});
    EXPECT_EQ(widget->log, (Log{"ended:0"}));

    widget->SetInteractable(true);
    widget->UseTouchType(TouchType::POINTER_UP);
    widget->log.clear();
    Tap(0);
    EXPECT_EQ(widget->log, (Log{"began:0", "ended:0", "exit:0"}));
}

TEST_F(TouchWidgetTest, FingerLiftedWhileNotInteractableIsStillForgotten) {
    Down(0, kCentre);
    Send();
    widget->SetInteractable(false);
    // The lift is not reported, but it still has to clear the followed finger. Otherwise finger 0
    // would stay recorded and the tap by finger 1 below would be refused.
    Up(0, kCentre);
    Send();
    EXPECT_FALSE(widget->IsTouched());
    widget->SetInteractable(true);
    Tap(1);
    EXPECT_EQ(widget->log, (Log{"began:0", "began:1", "ended:1", "exit:1"}))
        << "no ended for the lift, no stuck finger";
}

TEST_F(TouchWidgetTest, CancelReportsWithoutEndingAndFreesTheWidget) {
    Down(0, kCentre);
    Send();
    Cancel(0, kCentre);
    Send();
    EXPECT_EQ(widget->log, (Log{"began:0", "cancel:0", "exit:0"}));
    EXPECT_FALSE(widget->IsTouched()) << "the platform took the finger away; no release will come";
    // A different finger is used, so the tap can succeed only if the cancelled one was really let
    // go.
    Tap(2);
    EXPECT_EQ(widget->log.back(), "exit:2");
    // Index 3 is the first entry after the three left by the cancelled touch.
    EXPECT_EQ(widget->log[3], "began:2");
}

TEST_F(TouchWidgetTest, DisablingInTheMiddleOfATouchForgetsTheFinger) {
    // Disabling the component and deactivating its object are separate paths, and both have to
    // drop the finger.
    for (bool deactivateObject : {false, true}) {
        SCOPED_TRACE(deactivateObject ? "object" : "component");
        widget->log.clear();
        Down(0, kCentre);
        Send();
        ASSERT_TRUE(widget->IsTouched());
        if (deactivateObject)
            element->SetActive(false);
        else
            widget->SetEnabled(false);
        // Checked with no frame in between: the finger is forgotten at once, not at the next
        // update.
        EXPECT_FALSE(widget->IsTouched());
        if (deactivateObject)
            element->SetActive(true);
        else
            widget->SetEnabled(true);
        // The widget is active again when the old finger lifts, so it may well receive the
        // release. It must not report an end for a touch it has forgotten.
        Up(0, kCentre);
        Send();
        for (const std::string& entry : widget->log)
            EXPECT_EQ(entry.rfind("ended", 0), std::string::npos) << entry;
        // A full tap by the same finger afterwards shows that the widget is ready for new touches,
        // which the second round of the loop also relies on.
        Tap(0);
        EXPECT_EQ(widget->log.back(), "exit:0");
        EXPECT_NE(std::find(widget->log.begin(), widget->log.end(), "ended:0"), widget->log.end());
    }
}

TEST_F(TouchWidgetTest, EventsAreRaisedByTheBaseOperations) {
    std::vector<std::string> seen;
    widget->OnTouchedBeganEvent.Add([&](engine::PointerEventData& e) {
        // The position is noted as well, which shows that handlers receive the real event: 270 is
        // the x of the press in screen pixels.
        seen.push_back("began@" + std::to_string(static_cast<int>(e.position.x)));
    });
    widget->OnTouchedMovedEvent.Add([&](engine::PointerEventData&) { seen.push_back("moved"); });
    widget->OnTouchedEndedEvent.Add([&](engine::PointerEventData&) { seen.push_back("ended"); });
    widget->OnTouchedExitEvent.Add([&](engine::PointerEventData&) { seen.push_back("exit"); });
    widget->OnTouchedCancelEvent.Add([&](engine::PointerEventData&) { seen.push_back("cancel"); });
    Drag(0, {{30.f, 0.f}});
    // Press and cancel are queued for the same frame, and the handlers still hear of them in
    // order.
    Down(1, kCentre);
    Cancel(1, kCentre);
    Send();
    EXPECT_EQ(seen, (Log{"began@270", "moved", "ended", "exit", "began@270", "cancel", "exit"}));
}

TEST_F(TouchWidgetTest, ScreenPositionsConvertThroughTheCanvas) {
    EXPECT_EQ(widget->Camera(), root->GetComponent<engine::Canvas>());
    EXPECT_EQ(widget->ParentCanvas(), root->GetComponent<engine::Canvas>());

    // The offset of (100, 50) pixels from the element's centre becomes (200, 100) local units.
    Vec2 local = widget->ConvertPosToTransform(kCentre + Vec2{100.f, 50.f});
    EXPECT_FLOAT_EQ(local.x, 200.f) << "half a canvas unit per pixel";
    EXPECT_FLOAT_EQ(local.y, 100.f);

    // Local units grow with the element's scale, so at scale 2 the same offset is halved to (100,
    // 50).
    element->GetTransform()->SetLocalScale(2.f);
    local = widget->ConvertPosToTransform(kCentre + Vec2{100.f, 50.f});
    EXPECT_FLOAT_EQ(local.x, 100.f);
    EXPECT_FLOAT_EQ(local.y, 50.f);

    engine::GameObject* holder = engine::GameObject::Create("Holder", root);
    // A scale of 0 cannot be inverted, so the conversion needs a fixed answer instead of a
    // division by zero.
    holder->GetTransform()->SetLocalScale(0.f);
    Vec2 none = widget->ConvertPosToTransform(kCentre + Vec2{100.f, 50.f}, holder->GetTransform());
    EXPECT_EQ(none, Vec2{}) << "a degenerate rectangle gives (0, 0)";

    // World positions are canvas units measured from the corner and not from the element: 270 * 2
    // = 540 and 480 * 2 = 960. The element's scale plays no part.
    Vec2 world = widget->ConvertTo2DWorldPosition(kCentre);
    EXPECT_FLOAT_EQ(world.x, 540.f);
    EXPECT_FLOAT_EQ(world.y, 960.f);

    auto* loose = engine::GameObject::Create("Loose")->AddComponent<RecordingTouch>();
    EXPECT_EQ(loose->Camera(), nullptr) << "an element on no canvas has no camera";
}

// ---- swipes ----

class SwipeTest : public TouchFixture<tavik::GestureControl> {
protected:
    void SetUp() override {
        // The base has to run first, because it creates the widget that the next line subscribes
        // to.
        TouchFixture::SetUp();
        widget->OnSwipe.Add([this](engine::Vec2Int d) { swipes.push_back(d); });
    }
    std::vector<engine::Vec2Int> swipes;
};

TEST_F(SwipeTest, DirectionComesFromTheLastMovementStep) {
    struct Case {
        const char* name;
        float threshold;
        std::vector<Vec2>
            offsets;  // screen pixels from the press; the threshold is in local units (2 per pixel)
        std::optional<engine::Vec2Int> expected;
    };
    // The step from the second-last to the last point decides. For "right" it is (20, 4) pixels,
    // so x wins. For a threshold of 20, the step from 30 to 40 is 10 pixels or 20 local units and
    // counts, while 30 to 39 gives 18 and does not. In the long first move the last step is 5
    // pixels back, or 10 units, which is too short.
    const Case cases[] = {
        {"right", 5.f, {{30, 0}, {50, 4}}, engine::Vec2Int{1, 0}},
        {"left", 5.f, {{-30, 0}, {-50, -4}}, engine::Vec2Int{-1, 0}},
        {"up", 5.f, {{0, 30}, {3, 50}}, engine::Vec2Int{0, 1}},
        {"down", 5.f, {{0, -30}, {-3, -50}}, engine::Vec2Int{0, -1}},
        {"equal |x| and |y| is judged on y", 5.f, {{-30, -30}, {-50, -50}}, engine::Vec2Int{0, -1}},
        {"exactly the threshold counts", 20.f, {{30, 0}, {40, 0}}, engine::Vec2Int{1, 0}},
        {"shorter than the threshold", 20.f, {{30, 0}, {39, 0}}, std::nullopt},
        {"a long first move does not count once a short step follows",
         20.f,
         {{60, 0}, {55, 0}},
         std::nullopt},
        {"single step", 5.f, {{0, 30}}, engine::Vec2Int{0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swipes.clear();
        widget->SetDistanceSensetive(c.threshold);
        Drag(0, c.offsets);
        if (c.expected) {
            // An assertion that stops the test here, as reading swipes[0] from an empty list would
            // be undefined.
            ASSERT_EQ(swipes.size(), 1u);
            EXPECT_EQ(swipes[0], *c.expected);
        } else {
            EXPECT_TRUE(swipes.empty());
        }
    }
}

TEST_F(SwipeTest, TouchWithoutMovementRaisesNothingWhateverCameBefore) {
    // Leaves a long last step behind. A tap that reused it would raise a second swipe.
    Drag(0, {{40, 0}});
    ASSERT_EQ(swipes.size(), 1u);
    // With a threshold of 0 a movement of length 0 would be long enough, so the threshold alone
    // cannot hold a tap back; the widget has to know that nothing moved.
    for (float threshold : {5.f, 0.f}) {
        widget->SetDistanceSensetive(threshold);
        Tap(0);
    }
    EXPECT_EQ(swipes.size(), 1u);
}

}  // namespace
