/*
 * Checks the layout arithmetic of RectTransform, the scaling done by Canvas and the way
 * CanvasGroup settings combine along a chain of parents. The tests share one small scene, a canvas
 * holding a 400 x 300 panel, and read results back as world rectangles, corners or converted
 * points. A new window size reaches the canvas through input.screenSize followed by Frame().
 * Changes to anchors, scale, parent or reference resolution are read back with no frame between,
 * so the getters must reflect them at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineTestSupport.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

class RectMath : public enginetest::EngineTest {
protected:
    RectMath() {
        // 540 x 960 window: canvas 1080 x 1920 units, scale 0.5.
        Frame();
        canvasGo = GameObject::Create("canvas");
        canvasGo->AddComponent<Canvas>();
        panel = GameObject::Create("panel", canvasGo)->GetTransform();
        // With both anchors on the same point there is no span to stretch over, so the size delta
        // is the size itself.
        panel->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        panel->SetPivot({0.f, 0.f});
        panel->SetAnchoredPosition({100.f, 200.f});
        panel->SetSizeDelta({400.f, 300.f});
    }
    GameObject* canvasGo;
    RectTransform* panel;
};

TEST_F(RectMath, CanvasFillsTheWindowAtTheReferenceScale) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 0.5f);
    ExpectNear(Canvas::Size(), {1080.f, 1920.f});
    ExpectNear(canvasGo->GetTransform()->Size(), {1080.f, 1920.f});
    // The position is that of the pivot, here the centre: 1080 / 2 = 540 and 1920 / 2 = 960, with
    // the canvas's lower-left corner at the world origin.
    ExpectNear(canvasGo->GetTransform()->WorldPosition(), {540.f, 960.f});
    // A wider window keeps the height at the reference and widens the canvas.
    input.screenSize = {1000, 960};
    Frame();
    // The smaller ratio decides: 1000 / 1080 is about 0.93, 960 / 1920 is 0.5. The width in units
    // is then 1000 / 0.5 = 2000.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 0.5f);
    ExpectNear(Canvas::Size(), {2000.f, 1920.f});
    ExpectNear(canvasGo->GetTransform()->Size(), {2000.f, 1920.f});
}

TEST_F(RectMath, ReferenceResolutionSetsTheScale) {
    input.screenSize = {1920, 1080};
    Frame();
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1080.f / 1920.f);
    Canvas::SetReferenceResolution({1920.f, 1080.f});  // a landscape layout
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1.f);
    // No Frame() since the new reference was set: the setter itself must bring the canvas size up
    // to date.
    ExpectNear(canvasGo->GetTransform()->Size(), {1920.f, 1080.f});
    // One zero component rejects the whole pair, so the 5 is not taken over either.
    Canvas::SetReferenceResolution({0.f, 5.f});  // ignored
    EXPECT_EQ(Canvas::ReferenceResolution(), (Vec2{1920.f, 1080.f}));
}

TEST_F(RectMath, AnchorsPivotsAndSizesPlaceChildren) {
    struct Case {
        const char* name;
        // Anchors are fractions of the parent rect. The size is the anchor span plus sizeDelta,
        // and anchored shifts the pivot from its place between the anchors. For the insets case:
        // 400 - 20 = 380 wide, 300 - 40 = 260 high, centred on (300, 350), which puts the corner
        // at (110, 220).
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Lower-left corner, then width and height. In the last case the pivot is on the top edge
        // at 500 - 10 = 490, so y is 490 - 60 = 430.
        Rect expectWorld;  // world bounds
    };
    // The parent covers (100, 200)-(500, 500).
    const Case cases[] = {
        {"centre, centred pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 325, 100, 50}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220, 100, 50}},
        {"upper-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {400, 450, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 260}},
        {"stretched across, offset", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {100, 430, 400, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = GameObject::Create(c.name, panel)->GetTransform();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchored);
        rt->SetSizeDelta(c.sizeDelta);
        Rect b = rt->WorldBounds();
        EXPECT_NEAR(b.x, c.expectWorld.x, 1e-3f);
        EXPECT_NEAR(b.y, c.expectWorld.y, 1e-3f);
        EXPECT_NEAR(b.w, c.expectWorld.w, 1e-3f);
        EXPECT_NEAR(b.h, c.expectWorld.h, 1e-3f);
    }
}

TEST_F(RectMath, RotationAndScaleActAboutThePivotAndFollowTheParent) {
    RectTransform* rt = GameObject::Create("child", panel)->GetTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({100.f, 20.f});
    rt->SetLocalRotation(90.f);
    // Corners run clockwise from the lower-left of the unrotated rect: 0 lower-left, 1 upper-left,
    // 2 upper-right, 3 lower-right.
    std::array<Vec2, 4> c;
    rt->GetWorldCorners(c);
    ExpectNear(c[0], {100.f, 200.f});
    ExpectNear(c[3], {100.f, 300.f});  // the bottom edge now points up
    // Positive angles turn counter-clockwise: the upper-left corner, (0, 20) from the pivot, turns
    // to (-20, 0), and 100 - 20 = 80.
    ExpectNear(c[1], {80.f, 200.f});
    panel->SetLocalScale(2.f);  // the child follows (cached values are refreshed)
    rt->GetWorldCorners(c);
    // The child's pivot lies on the panel's own pivot and stays put, while its edge doubles: 200 +
    // 2 * 100 = 400.
    ExpectNear(c[3], {100.f, 400.f});
    ExpectNear(rt->LossyScale(), {2.f, 2.f});
    EXPECT_FLOAT_EQ(rt->WorldRotation(), 90.f);
    // Round trip through local space.
    Vec2 w = rt->TransformPoint({30.f, 5.f});
    ExpectNear(rt->InverseTransformPoint(w), {30.f, 5.f});
}

TEST_F(RectMath, ReparentingKeepsTheWorldRectOrTheLocalValues) {
    RectTransform* other = GameObject::Create("other", canvasGo)->GetTransform();
    other->SetAnchoredPosition({-300.f, 100.f});
    other->SetLocalScale(0.5f);
    other->SetLocalRotation(30.f);
    RectTransform* rt = GameObject::Create("moving", panel)->GetTransform();
    rt->SetAnchoredPosition({40.f, 60.f});
    rt->SetSizeDelta({80.f, 40.f});
    std::array<Vec2, 4> before, after;
    rt->GetWorldCorners(before);
    // With true the local values are recomputed to undo the new parent: rotation 0 - 30 = -30 and
    // scale 1 / 0.5 = 2.
    rt->SetParent(other, true);
    EXPECT_EQ(rt->GetParent(), other);
    rt->GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i], 1e-2f);
    EXPECT_NEAR(rt->LocalRotation(), -30.f, 1e-4f);
    ExpectNear(rt->LocalScale(), {2.f, 2.f});

    RectTransform* rt2 = GameObject::Create("moving2", panel)->GetTransform();
    rt2->SetAnchoredPosition({40.f, 60.f});
    // With false the local values are kept as they are, so the rect lands somewhere else in the
    // world.
    rt2->SetParent(other, false);
    ExpectNear(rt2->AnchoredPosition(), {40.f, 60.f});
    EXPECT_FLOAT_EQ(rt2->LocalRotation(), 0.f);
}

TEST_F(RectMath, ScreenPointsConvertThroughTheCanvasScaleAndSiblingOrderMoves) {
    Vec2 local;
    // Screen (60, 110) px = world (120, 220) = panel local (20, 20) (panel pivot at its lower-left).
    ASSERT_TRUE(panel->ScreenPointToLocalPoint({60.f, 110.f}, local));
    ExpectNear(local, {20.f, 20.f});
    ExpectNear(RectTransform::WorldToScreen({120.f, 220.f}), {60.f, 110.f});
    // A zero scale collapses the panel to a point and has no inverse, so the conversion has to
    // report failure.
    panel->SetLocalScale(0.f);
    EXPECT_FALSE(panel->ScreenPointToLocalPoint({60.f, 110.f}, local));

    GameObject* a = GameObject::Create("a", canvasGo);
    GameObject* b = GameObject::Create("b", canvasGo);
    // The panel was created first and holds index 0.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // A negative index is clamped to the front.
    a->SetSiblingIndex(-5);
    EXPECT_EQ(canvasGo->GetChild(0), a);
}

TEST_F(RectMath, CanvasGroupsCombineThroughAncestors) {
    GameObject* outer = GameObject::Create("outer", canvasGo);
    GameObject* inner = GameObject::Create("inner", outer);
    GameObject* leaf = GameObject::Create("leaf", inner);
    auto* g1 = outer->AddComponent<CanvasGroup>();
    auto* g2 = inner->AddComponent<CanvasGroup>();
    g1->alpha = 0.5f;
    g2->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
    g1->interactable = false;
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
    // This cuts the chain at inner: outer's alpha and its interactable flag no longer reach the
    // leaf.
    g2->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
    g2->SetEnabled(false);  // a disabled group counts as absent
    // The value is 0.5 again but now comes from outer, because inner's alpha and its
    // ignoreParentGroups are both out of play. The next check tells the two apart.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
    g1->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(leaf));
    // Groups act downwards only. The canvas sits above outer and has no group, so it gets the
    // default.
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(canvasGo));
}

}  // namespace
