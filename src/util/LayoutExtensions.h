#pragma once
// Rectangle and scroll-list helpers (canvas units; y up, so rows below a top edge have negative y).
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Prefab.h"

namespace engine {
class Component;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace tavik {

class WidgetExtensions {
public:
    // The component's rectangle (every object of this engine has one); null for null.
    static engine::RectTransform* RectTransform(const engine::Component* component);
};

class TransformExtensions {
public:
    // Position = the bottom-left world corner, size = top-right corner - bottom-left corner.
    static engine::Rect GetWorldRect(const engine::RectTransform* rt);
    // Whether a local position lies in the rectangle: left and bottom edges inside, right and top
    // edges outside.
    static bool PositionInRt(const engine::RectTransform* rt, engine::Vec2 position);
    // Destroys every child object (at the end of the frame).
    static void RemoveChildren(engine::RectTransform* tr);
    // Takes every child off at once, the last child first, and destroys it (this engine destroys
    // objects at the end of the frame; the parent has no children from this call on).
    static void RemoveChildrenForEditor(engine::RectTransform* tr);
};

class ScrollRectExtensions {
public:
    // Lays the content's children out in `countColumns` columns of the first child's size, with
    // equal whole-unit gaps, from the top edge down, and sets the content's height to hold them.
    // Nothing without children or columns.
    static void VerticalLayout(engine::ScrollRect* scrollRect, int countColumns);
    static engine::Vec2 GetPosition(int row, int column, float border, engine::Vec2 cellPivot,
                                    engine::Vec2 cellSize);
    // Not provided: logs "ScrollRectExtensions: NEED CODE".
    static void HorizontalLayout(engine::ScrollRect* scrollRect, int countRows);
};

class ScrollExtensions {
public:
    // `count` copies of `cell` in the content, row by row in `columns` columns (anchored at the
    // content's top-left corner, centred pivots), rows spaceY apart below startSpaceY; the content
    // becomes tall enough for every row, a last row that is not full included. Returns the copies.
    static std::vector<engine::GameObject*> AddedVerticalCells(engine::ScrollRect* scrollRect,
                                                               const engine::Prefab& cell, int count,
                                                               int columns, float startSpaceY, float spaceY);
};

}  // namespace tavik
