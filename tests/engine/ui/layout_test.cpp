#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Provides a root with a Canvas, under which the boxes of a test are placed.
class Widgets : public enginetest::EngineTest {
protected:
    Widgets() {
        canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>();
    }
    // Sets the size through the size delta, which equals the real size as long as the two anchors
    // of an axis coincide.
    GameObject* Box(const char* name, GameObject* parent, Vec2 size) {
        GameObject* go = GameObject::Create(name, parent);
        go->GetTransform()->SetSizeDelta(size);
        return go;
    }
    GameObject* canvas;
};

TEST_F(Widgets, HorizontalLayoutPlacesChildrenInARow) {
    GameObject* row = Box("row", canvas, {500.f, 100.f});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10.f;
    // The first number is the left padding and the third the top one, as the expected positions
    // below show.
    h->padding = {20.f, 0.f, 5.f, 0.f};
    h->childAlignment = TextAnchor::MiddleCenter;
    GameObject* a = Box("a", row, {100.f, 40.f});
    GameObject* hidden = Box("hidden", row, {1000.f, 40.f});
    // Inactive children take no part. Counted in, this one would add 1000 units and another
    // spacing to the content.
    hidden->SetActive(false);
    GameObject* b = Box("b", row, {50.f, 60.f});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetTransform());
    // Content 100 + 10 + 50 = 160 centred in the 480 left after padding: starts at 20 + 160.
    Rect ra = a->GetTransform()->WorldBounds(), rb = b->GetTransform()->WorldBounds(),
         rr = row->GetTransform()->WorldBounds();
    EXPECT_NEAR(ra.x - rr.x, 180.f, 1e-3f);
    // The second box follows the first: 180 + 100 + 10.
    EXPECT_NEAR(rb.x - rr.x, 290.f, 1e-3f);
    // Vertically centred in the 95 below the top padding.
    EXPECT_NEAR((rr.y + rr.h) - (ra.y + ra.h), 5.f + (95.f - 40.f) / 2.f, 1e-3f);
    // Axis 0 is the width. The preferred size includes the padding: 20 + 100 + 10 + 50 = 180,
    // without regard to the 500 the row really has.
    EXPECT_NEAR(h->PreferredSize(0), 20.f + 160.f, 1e-3f);

    // Controlled sizes with force-expand share the free width.
    h->childControlWidth = true;
    // From here the group sets the widths itself. They start from the preferred widths of the
    // LayoutElements added below, no longer from the size deltas given to Box.
    h->childForceExpandWidth = true;
    h->childAlignment = TextAnchor::UpperLeft;
    a->AddComponent<LayoutElement>()->preferredWidth = 100.f;
    b->AddComponent<LayoutElement>()->preferredWidth = 50.f;
    Frame();                                                         // the layout step runs every frame
    EXPECT_NEAR(a->GetTransform()->Size().x, 100.f + 160.f, 1e-3f);  // (480 - 10 - 150) / 2 each
    EXPECT_NEAR(b->GetTransform()->Size().x, 50.f + 160.f, 1e-3f);
    // The widths 260 and 210 and the gap of 10 fill the 480 completely, so the first box begins
    // right at the left padding.
    EXPECT_NEAR(a->GetTransform()->WorldBounds().x - rr.x, 20.f, 1e-3f);
}

// A label that may shrink: a row squeezes it down to its minimum width (preferred x minShrink)
// and the text is drawn at the scale that fits what it got. Without a backend a character is
// 0.5 em wide, so "ABCDEFGHIJ" at 40 is 200 wide.
TEST_F(Widgets, AShrinkingLabelFitsTheWidthItsRowGivesIt) {
    struct Case {
        float rowWidth;
        float labelWidth;
        float scale;
    } cases[] = {
        {400.f, 200.f, 1.f},    // room enough: full size
        {300.f, 190.f, 0.95f},  // 300 - 2 x 20 margin - 60 icon - 10 spacing
        {200.f, 140.f, 0.7f},   // narrower than its minimum: held at minShrink, overflowing
    };
    for (const Case& c : cases) {
        GameObject* row = Box("row", canvas, {c.rowWidth, 100.f});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->padding = {20.f, 20.f, 0.f, 0.f};
        h->spacing = 10.f;
        h->childControlWidth = true;
        GameObject* icon = Box("icon", row, {60.f, 60.f});
        icon->AddComponent<LayoutElement>()->minWidth = 60.f;
        auto* text = Box("label", row, {10.f, 50.f})->AddComponent<Text>();
        text->SetText("ABCDEFGHIJ");
        text->wrap = false;
        text->shrinkToFit = true;
        LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetTransform());
        EXPECT_NEAR(h->MinSize(0), 40.f + 60.f + 10.f + 140.f, 1e-3f);
        EXPECT_NEAR(text->GetTransform()->Size().x, c.labelWidth, 1e-3f) << c.rowWidth;
        EXPECT_NEAR(text->FitScale(), c.scale, 1e-4f) << c.rowWidth;
        // A wrapping text breaks its lines instead.
        text->wrap = true;
        EXPECT_EQ(text->FitScale(), 1.f);
        GameObject::Destroy(row);
        Frame();
    }
}

TEST_F(Widgets, ContentSizeFitterFollowsTheGroup) {
    GameObject* col = Box("col", canvas, {100.f, 10.f});
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    v->spacing = 5.f;
    // The fitter takes its height from the group on the same object: three items of 30 and two
    // gaps of 5 make 100, replacing the 10 given above.
    col->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 3; ++i) Box("item", col, {100.f, 30.f});
    Frame();
    EXPECT_NEAR(col->GetTransform()->Size().y, 100.f, 1e-3f);
    // The third item begins 2 * (30 + 5) = 70 below the top, and its centre is 15 further down.
    // The sign is negative because y points up.
    EXPECT_NEAR(col->GetChild(2)->GetTransform()->AnchoredPosition().y, -(70.f + 15.f), 1e-3f);
}

TEST_F(Widgets, ScrollDragIsClampedAndKeepsInertia) {
    GameObject* view = Box("view", canvas, {200.f, 200.f});
    view->AddComponent<Image>();  // takes the pointer
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Box("content", view, {200.f, 600.f});
    RectTransform* crt = content->GetTransform();
    // The content hangs from the top edge with its pivot there, so its anchored y is the distance
    // scrolled: 0 at the top and 600 - 200 = 400 at the bottom. The width follows the view, hence
    // a size delta of 0 in x.
    crt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    crt->SetPivot({0.5f, 1.f});
    crt->SetSizeDelta({0.f, 600.f});
    crt->SetAnchoredPosition({0.f, 0.f});
    scroll->SetContent(crt);
    Frame();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f, 1e-4f);  // showing the top

    // Drag up by 100 units (the window is at half scale), release, and let it glide.
    Vec2 c = view->GetTransform()->WorldPosition() * 0.5f;
    input.pointers = {{PointerInput::Phase::Down, 0, c}};
    Frame();
    // One move per frame, 50 px in all. The frames in between give the scroll view a movement over
    // time, from which the speed after release can come.
    for (int i = 1; i <= 5; ++i) {
        input.pointers = {{PointerInput::Phase::Move, 0, c + Vec2{0.f, 10.f * static_cast<float>(i)}}};
        Frame();
    }
    // The drag starts at the 10 px threshold (20 units), from where the content follows the finger.
    EXPECT_NEAR(crt->AnchoredPosition().y, 80.f, 1e-3f);
    input.pointers = {{PointerInput::Phase::Up, 0, c + Vec2{0.f, 50.f}}};
    Frame();
    EXPECT_GT(scroll->Velocity().y, 0.f);
    float before = crt->AnchoredPosition().y;
    Frames(5);
    EXPECT_GT(crt->AnchoredPosition().y, before);
    // Long enough for the glide to die out; the speed must reach exactly zero and not just become
    // small.
    Frames(300);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0.f);
    EXPECT_LE(crt->AnchoredPosition().y, 400.f + 1e-3f);  // never past the bottom of the content

    // Dragging far beyond the end stops at the edge.
    input.pointers = {{PointerInput::Phase::Down, 0, c}};
    Frame();
    // Two moves within one frame: the first passes the threshold and starts the drag, the second
    // goes far beyond the end. The content has to stop at 400 in that same frame, with no stretch
    // past the edge.
    input.pointers = {{PointerInput::Phase::Move, 0, c + Vec2{0.f, 20.f}},
                      {PointerInput::Phase::Move, 0, c + Vec2{0.f, 900.f}}};
    Frame();
    EXPECT_NEAR(crt->AnchoredPosition().y, 400.f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-4f);
    input.pointers = {{PointerInput::Phase::Up, 0, c}};
    Frame();
    scroll->SetVerticalNormalizedPosition(0.5f);
    // The normalized position runs from 1 at the top to 0 at the bottom, so 0.5 is half of the
    // 400. It applies at once, without a frame.
    EXPECT_NEAR(crt->AnchoredPosition().y, 200.f, 1e-3f);
}

TEST_F(Widgets, AnimatorTriggersTransitionsAndExitTimes) {
    GameObject* menu = Box("menu", canvas, {100.f, 100.f});
    auto* group = menu->AddComponent<CanvasGroup>();
    auto ctrl = std::make_shared<AnimatorController>();
    // The state added first is the one the animator starts in.
    ctrl->AddState({.name = "idle"});
    ctrl->AddState(
        {.name = "show",
         .clip = {.duration = 0.4f,
                  .tracks = {{.property = AnimProperty::Alpha, .from = {0.f}, .to = {1.f}},
                             {.property = AnimProperty::Scale, .from = {0.5f, 0.5f}, .to = {1.f, 1.f}}}}});
    ctrl->AddState({.name = "shown"});
    ctrl->AddTransition({.from = "", .to = "show", .trigger = "show"});
    // Needs no trigger: it is taken when the clip of "show" has played through its 0.4 s.
    ctrl->AddTransition({.from = "show", .to = "shown", .hasExitTime = true});
    auto* anim = menu->AddComponent<Animator>();
    anim->SetController(ctrl);
    Frame(0.1f);
    EXPECT_EQ(anim->CurrentStateName(), "idle");
    anim->SetTrigger("show");
    // The frame that takes the trigger enters "show" at time 0, so alpha is 0 here and the 0.1 s
    // do not count towards the clip.
    Frame(0.1f);
    EXPECT_EQ(anim->CurrentStateName(), "show");
    EXPECT_FALSE(anim->IsTriggerSet("show"));  // consumed
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    Frame(0.2f);
    // 0.2 of 0.4 s is half the clip: alpha is halfway from 0 to 1, and the scale is halfway from
    // 0.5 to 1, which is 0.75.
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(menu->GetTransform()->LocalScale().x, 0.75f, 1e-4f);
    Frame(0.2f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    // The clip reached its end in the frame before; this further frame gives the exit transition
    // time to happen.
    Frame(0.1f);
    EXPECT_EQ(anim->CurrentStateName(), "shown");
    // Reset before it is consumed: nothing happens.
    anim->SetTrigger("show");
    anim->ResetTrigger("show");
    Frame(0.1f);
    EXPECT_EQ(anim->CurrentStateName(), "shown");
    // An unknown state name is reported through the result.
    EXPECT_FALSE(anim->Play("missing"));
}

TEST_F(Widgets, AnimatorRaisesClipEvents) {
    GameObject* go = Box("cell", canvas, {10.f, 10.f});
    auto ctrl = std::make_shared<AnimatorController>();
    // The event time is a fraction of the clip and not seconds: 0.5 of 0.2 s is 0.1 s. Taken as
    // seconds, it would lie beyond the end and never be raised.
    ctrl->AddState({.name = "pulse",
                    .clip = {.duration = 0.2f, .loop = true, .events = {{.time = 0.5f, .name = "half"}}}});
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(ctrl);
    int count = 0;
    anim->AnimationEvent().Add([&](const std::string& name) { count += name == "half" ? 1 : 0; });
    Frames(4, 0.05f);  // 0.2 s: one passage of the middle
    EXPECT_EQ(count, 1);
    // Steps of 0.1 s are half a clip long, so the animator must notice events passed between two
    // frames, across the loop point too, and raise each passage once.
    Frames(4, 0.1f);  // two more loops
    EXPECT_EQ(count, 3);
}

}  // namespace
