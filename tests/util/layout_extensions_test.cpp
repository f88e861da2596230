// Rectangle helpers on live rectangles: fitting by scale, fitting around children, edges of a
// rectangle, and the scroll-list grids.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "util/LayoutExtensions.h"
#include "util/RectTransformExtension.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Checks the rectangle helpers by building small trees of fixed boxes and comparing the resulting
// positions, sizes and scales with numbers worked out by hand. Box pins both anchors to the
// parent's lower left corner, so a size delta is the size itself and positions are plain offsets.
// The helpers change the rectangles they are given, so the order of calls within a test matters.
class LayoutExtensionsTest : public enginetest::EngineTest {
protected:
    // The pivot keeps its default, the centre, so a box 10 wide at x 20 spans 15 to 25.
    static GameObject* Box(const char* name, GameObject* parent, Vec2 size, Vec2 pos = {}) {
        GameObject* go = GameObject::Create(name, parent);
        engine::RectTransform* t = go->GetTransform();
        t->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        t->SetSizeDelta(size);
        t->SetAnchoredPosition(pos);
        return go;
    }
};

TEST_F(LayoutExtensionsTest, FittingInsideAParentAndAroundChildren) {
    GameObject* parent = Box("Parent", nullptr, {100.f, 100.f});
    GameObject* wide = Box("Wide", parent, {200.f, 100.f});
    // The smaller ratio wins so that both sides fit: 100 / 200 = 0.5 against 100 / 100 = 1. The
    // helper both returns it and sets it as the scale.
    EXPECT_EQ(tavik::RectTransformExtension::ResizeRTinRT(wide->GetTransform(), parent->GetTransform(), 0.1f,
                                                          2.f, 0.f),
              (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(wide->GetTransform()->LocalScale(), (Vec2{0.5f, 0.5f}));

    GameObject* holder = Box("Holder", nullptr, {0.f, 0.f});
    GameObject* a = Box("A", holder, {10.f, 10.f}, {0.f, 0.f});
    GameObject* b = Box("B", holder, {10.f, 10.f}, {20.f, 0.f});
    // The children span x from -5 to 25 and y from -5 to 5, which gives 30 by 10. Both then move
    // by (5, 5), so that the span starts at the holder's corner.
    tavik::RectTransformExtension::ResizeForContent(holder->GetTransform());
    EXPECT_EQ(holder->GetTransform()->Size(), (Vec2{30.f, 10.f}));
    EXPECT_EQ(a->GetTransform()->AnchoredPosition(), (Vec2{5.f, 5.f}));
    EXPECT_EQ(b->GetTransform()->AnchoredPosition(), (Vec2{25.f, 5.f}));
}

TEST_F(LayoutExtensionsTest, LeftAndBottomEdgesAreInsideRightAndTopOutside) {
    GameObject* go = Box("R", nullptr, {100.f, 50.f});  // pivot at the centre
    engine::RectTransform* rt = go->GetTransform();
    struct Case {
        Vec2 p;
        bool inside;
    };
    for (const Case& c : {Case{{-50.f, -25.f}, true}, Case{{49.9f, 24.9f}, true}, Case{{50.f, 0.f}, false},
                          Case{{0.f, 25.f}, false}, Case{{-50.1f, 0.f}, false}})
        EXPECT_EQ(tavik::TransformExtensions::PositionInRt(rt, c.p), c.inside) << c.p.x << "," << c.p.y;
    const engine::Rect world = tavik::TransformExtensions::GetWorldRect(rt);
    EXPECT_EQ(world.w, 100.f);
    EXPECT_EQ(world.h, 50.f);
}

TEST_F(LayoutExtensionsTest, ScrollGridsPlaceCellsInColumnsFromTheTop) {
    GameObject* scroll = Box("Scroll", nullptr, {300.f, 300.f});
    auto* rect = scroll->AddComponent<engine::ScrollRect>();
    GameObject* content = Box("Content", scroll, {330.f, 0.f});
    rect->SetContent(content->GetTransform());
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = Box("Cell", content, {100.f, 40.f});
        cell->GetTransform()->SetPivot({0.f, 1.f});
    }
    tavik::ScrollRectExtensions::VerticalLayout(rect, 2);  // gap (330 - 200) / 3 -> 43
    engine::RectTransform* c = content->GetTransform();
    EXPECT_EQ(c->GetChild(0)->AnchoredPosition(), (Vec2{43.f, -43.f}));
    // A gap, a cell and another gap: 43 + 100 + 43 = 186. With the pivot at a cell's upper left
    // corner the offsets are plain sums, and y runs negative downwards: -(43 + 40 + 43) = -126 for
    // the second row.
    EXPECT_EQ(c->GetChild(1)->AnchoredPosition(), (Vec2{186.f, -43.f}));
    EXPECT_EQ(c->GetChild(2)->AnchoredPosition(), (Vec2{43.f, -126.f}));
    EXPECT_EQ(c->Size().y, 43.f * 3.f + 40.f * 2.f);
    tavik::ScrollRectExtensions::VerticalLayout(rect, 0);  // no columns: nothing, and no division by zero
    // Row comes before column, both from zero: x is 3 gaps plus 2.5 widths, y is 2 gaps plus 1.5
    // heights, the halves being the pivot's share.
    EXPECT_EQ(tavik::ScrollRectExtensions::GetPosition(1, 2, 10.f, {0.5f, 0.5f}, {100.f, 40.f}),
              (Vec2{30.f + 250.f, -(20.f + 60.f)}));

    engine::LogCapture logs;
    tavik::ScrollRectExtensions::HorizontalLayout(rect, 2);
    EXPECT_TRUE(logs.Contains("ScrollRectExtensions: NEED CODE"));
}

TEST_F(LayoutExtensionsTest, AddedCellsFillRowsAndTheContentHoldsTheLastPartialRow) {
    GameObject* scroll = Box("Scroll", nullptr, {300.f, 300.f});
    auto* rect = scroll->AddComponent<engine::ScrollRect>();
    GameObject* content = Box("Content", scroll, {320.f, 0.f});
    rect->SetContent(content->GetTransform());
    engine::Prefab cell("Cell", [](GameObject& go) { go.GetTransform()->SetSizeDelta({100.f, 50.f}); });
    // Three cells leave 320 - 300 = 20 for four gaps. With centred pivots the first cell lies at 5
    // + 50 = 55 and -(20 + 25) = -45, and a row step is 50 + 10 = 60.
    auto cells = tavik::ScrollExtensions::AddedVerticalCells(rect, cell, 5, 3, 20.f, 10.f);  // gap 5
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0]->GetTransform()->AnchoredPosition(), (Vec2{55.f, -45.f}));
    EXPECT_EQ(cells[2]->GetTransform()->AnchoredPosition(), (Vec2{265.f, -45.f}));
    EXPECT_EQ(cells[3]->GetTransform()->AnchoredPosition(), (Vec2{55.f, -105.f}));
    // Five cells in three columns need two rows, the second counted whole.
    EXPECT_EQ(content->GetTransform()->Size().y, 20.f + 2.f * 60.f);
}

}  // namespace
