#pragma once
// Automatic layout, rebuilt every frame in the layout step (after LateUpdate, before drawing) and
// on demand with LayoutRebuilder::ForceRebuildLayoutImmediate.
//
// HorizontalLayoutGroup / VerticalLayoutGroup place the active children of their object in a row
// or column, in sibling order: padding inside the rectangle, `spacing` between children, the block
// aligned by childAlignment. With childControlWidth/Height the group sets the children's sizes from
// their layout sizes (min, preferred, flexible; childForceExpand gives every child a flexible share
// of the free space); otherwise the children keep their sizes. Children are re-anchored to the
// group's upper-left corner. A child with a LayoutElement whose ignoreLayout is set is left alone.
//
// Layout sizes of an object: the largest of what its LayoutElement, Text, Image and layout group
// report; 0 if none reports anything. A Text reports a preferred size, and with shrinkToFit a
// minimum width too.
// ContentSizeFitter sets its own object's size to its layout size (min or preferred) per axis.
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

// Overrides of an object's layout sizes; a negative value means "not set".
class LayoutElement final : public Component {
public:
    LayoutElement() { AddKind(kKindLayoutElement); }
    bool ignoreLayout = false;
    float minWidth = -1.f, minHeight = -1.f;
    float preferredWidth = -1.f, preferredHeight = -1.f;
    float flexibleWidth = -1.f, flexibleHeight = -1.f;
};

class LayoutGroup : public Component {
public:
    LayoutGroup() { AddKind(kKindLayoutGroup); }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Applies the layout to the children now.
    virtual void SetLayout() = 0;
    // Sizes of the group's content along an axis (0 = horizontal, 1 = vertical).
    virtual float MinSize(int axis) = 0;
    virtual float PreferredSize(int axis) = 0;
    virtual float FlexibleSize(int axis) = 0;

protected:
    void OnEnable() override;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void SetLayout() override;
    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    float FlexibleSize(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    void Sizes(int axis, float& min, float& preferred, float& flexible);
    void SetAlongAxis(int axis);
    bool _vertical;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class ContentSizeFitter final : public Component {
public:
    ContentSizeFitter() { AddKind(kKindSizeFitter); }
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
    void SetLayout();

protected:
    void OnEnable() override;
};

class LayoutUtility {
public:
    // axis 0 = horizontal, 1 = vertical; inactive objects and ignoreLayout report 0.
    static float GetMinSize(RectTransform* rt, int axis);
    static float GetPreferredSize(RectTransform* rt, int axis);
    static float GetFlexibleSize(RectTransform* rt, int axis);
};

class LayoutRebuilder {
public:
    // Applies fitters and layout groups of `rt` and everything below it now, parents first.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
};

}  // namespace engine
