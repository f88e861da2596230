/*
 * Measures rectangles, removes child objects and arranges the content of a scroll list in columns,
 * keeping no state between calls. VerticalLayout places children that are already there, while
 * AddedVerticalCells creates its own; both run down from the content's top edge with negative y
 * and then set the content's height. GetPosition is VerticalLayout's cell formula on its own, with
 * row and column counted from 0.
 */
#include "util/LayoutExtensions.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace tavik {

engine::RectTransform* WidgetExtensions::RectTransform(const engine::Component* component) {
    return component ? component->GetTransform() : nullptr;
}

engine::Rect TransformExtensions::GetWorldRect(const engine::RectTransform* rt) {
    if (!rt) return {};
    std::array<engine::Vec2, 4> corners{};
    rt->GetWorldCorners(corners);
    // Only two opposite corners are read, so the result is the bounding box only for a rectangle
    // that is not turned.
    return engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

bool TransformExtensions::PositionInRt(const engine::RectTransform* rt, engine::Vec2 position) {
    if (!rt) return false;
    const engine::Vec2 size = rt->Size();
    const engine::Vec2 pivot = rt->Pivot();
    // The local origin lies at the pivot: a width of 100 with pivot 0.5 covers -50 <= x < 50.
    // Leaving out the right and top edges keeps a point on a shared border from belonging to two
    // neighbours.
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    return position.x >= left && position.x < left + size.x && position.y >= bottom &&
           position.y < bottom + size.y;
}

void TransformExtensions::RemoveChildren(engine::RectTransform* tr) {
    if (!tr) return;
    // Destruction waits for the end of the frame, so the child count and the indexes hold still
    // during the loop. The children still count as such until then; to refill the parent in the
    // same frame, use RemoveChildrenForEditor.
    for (size_t i = 0; i < tr->ChildCount(); ++i) engine::Object::Destroy(tr->GetChild(i)->GetGameObject());
}

void TransformExtensions::RemoveChildrenForEditor(engine::RectTransform* tr) {
    if (!tr) return;
    // The loop ends only because each pass detaches a child; Destroy alone would leave the count
    // unchanged.
    while (tr->ChildCount() > 0) {
        engine::GameObject* last = tr->GetChild(tr->ChildCount() - 1)->GetGameObject();
        // Detached at once, so the parent is empty now; the object itself goes at the end of the frame.
        last->GetTransform()->SetParent(nullptr, false);
        engine::Object::Destroy(last);
    }
}

void ScrollRectExtensions::VerticalLayout(engine::ScrollRect* scrollRect, int countColumns) {
    engine::RectTransform* content = scrollRect ? scrollRect->GetContent() : nullptr;
    if (!content || content->ChildCount() == 0 || countColumns <= 0) return;
    const engine::Vec2 cell = content->GetChild(0)->Size();
    const float w = cell.x, h = cell.y;
    // The width left over is shared by the gaps between the columns and at both sides, and the
    // fraction is cut: content 330 wide with three cells of 100 gives 30 / 4 = 7.5, so 7. Cells
    // too wide for the content can make the gap negative, and they overlap.
    const float gap = float(int((content->Size().x - w * countColumns) / float(countColumns + 1)));
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        engine::RectTransform* child = content->GetChild(i);
        // c counts from 0 but r from 1: child 4 in three columns gets c = 1, r = 2.
        const int c = int(i) % countColumns, r = int(i) / countColumns + 1;
        const engine::Vec2 pivot = child->Pivot();
        // The offsets are meant from the content's top-left corner. The anchors are not set here,
        // so the children must already have theirs there.
        child->SetAnchoredPosition(
            {gap * float(c + 1) + (pivot.x + float(c)) * w, -(gap * float(r) + h * (float(r) - pivot.y))});
        // Overwritten for each child, so the last one's row decides: gap 7, height 100 and r = 2
        // give 21 + 200 = 221.
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           gap * float(r + 1) + h * float(r));
    }
}

engine::Vec2 ScrollRectExtensions::GetPosition(int row, int column, float border, engine::Vec2 cellPivot,
                                               engine::Vec2 cellSize) {
    // With border 10, cells of 100 by 100 and a centred pivot, row 1, column 0 gives (60, -170).
    return {float(column + 1) * border + (cellPivot.x + float(column)) * cellSize.x,
            -(float(row + 1) * border + (float(row + 1) - cellPivot.y) * cellSize.y)};
}

void ScrollRectExtensions::HorizontalLayout(engine::ScrollRect*, int) {
    engine::Log::Error("ScrollRectExtensions: NEED CODE");
}

std::vector<engine::GameObject*> ScrollExtensions::AddedVerticalCells(engine::ScrollRect* scrollRect,
                                                                      const engine::Prefab& cell, int count,
                                                                      int columns, float startSpaceY,
                                                                      float spaceY) {
    std::vector<engine::GameObject*> out;
    engine::RectTransform* content = scrollRect ? scrollRect->GetContent() : nullptr;
    if (!content || count <= 0 || columns <= 0) return out;
    float top = -startSpaceY;
    int rows = 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = cell.Instantiate(content->GetGameObject());
        if (!go) continue;
        engine::RectTransform* t = go->GetTransform();
        // Read before the anchors change and written back afterwards, so that the copy keeps the
        // template's size.
        const engine::Vec2 size = t->Size();
        // Unlike in VerticalLayout, the fraction is kept.
        const float gap = (content->Size().x - size.x * float(columns)) / float(columns + 1);
        const int c = i % columns;
        t->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        t->SetPivot({0.5f, 0.5f});
        t->SetSizeDelta(size);
        t->SetAnchoredPosition({gap + float(c) * (size.x + gap) + size.x / 2.f, top - size.y / 2.f});
        // A row is counted when it begins, while top moves down only when a row is full. Five
        // cells in three columns therefore count two rows.
        if (c == 0) ++rows;
        if (c == columns - 1) top -= size.y + spaceY;
        out.push_back(go);
    }
    const float h = out.empty() ? 0.f : out.front()->GetTransform()->Size().y;
    // Each row brings its spaceY, the last included: start 10, height 100, spacing 5 and two rows
    // give 220. With no copies, only startSpaceY remains.
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                       startSpaceY + (h + spaceY) * float(rows));
    return out;
}

}  // namespace tavik
