/*
 * Measures UI rectangles and places the children of row and column groups. LayoutSize gathers an
 * object's minimum, preferred or flexible size from its components; when it meets a layout group
 * it asks the group, which measures its own children the same way, so sizes flow up the tree.
 * Placement flows down: a group divides its current size among its children. Axis 0 is horizontal
 * and axis 1 vertical throughout. Groups and fitters register with the live UiWorld when enabled,
 * and RebuildLayouts runs fitters from the deepest up, groups from the top down, then the fitters
 * once more.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

// Measuring and placing both filter children through this, so they agree on which ones count. A
// disabled LayoutElement does not exclude its object.
bool Ignored(RectTransform* rt) {
    if (!rt || !rt->GetGameObject()->ActiveInHierarchy()) return true;
    for (auto& c : rt->GetGameObject()->Components())
        if (c->HasKind(kKindLayoutElement) && c->IsEnabled() &&
            static_cast<LayoutElement*>(c.get())->ignoreLayout)
            return true;
    return false;
}

enum class SizeKind { Min, Preferred, Flexible };

// The largest value among the enabled components wins: a LayoutElement preferring 80 beside a Text
// preferring 120 gives 120. An ignored object measures 0.
float LayoutSize(RectTransform* rt, int axis, SizeKind kind) {
    if (Ignored(rt)) return 0.f;
    float v = 0.f;
    for (auto& c : rt->GetGameObject()->Components()) {
        Component* comp = c.get();
        if (!comp->IsEnabled()) continue;
        if (comp->HasKind(kKindLayoutElement)) {
            auto* le = static_cast<LayoutElement*>(comp);
            float x = kind == SizeKind::Min         ? (axis == 0 ? le->minWidth : le->minHeight)
                      : kind == SizeKind::Preferred ? (axis == 0 ? le->preferredWidth : le->preferredHeight)
                                                    : (axis == 0 ? le->flexibleWidth : le->flexibleHeight);
            // A negative value means the element has no say on this size, while 0 is a real value.
            if (x >= 0.f) v = std::max(v, x);
        } else if (comp->HasKind(kKindText)) {
            auto* t = static_cast<Text*>(comp);
            // Text reports a minimum just for width, and just when it may shrink on one line: a
            // preferred width of 200 with minShrink 0.5 gives 100. Otherwise its minimum stays 0.
            if (kind == SizeKind::Preferred)
                v = std::max(v, axis == 0 ? t->PreferredWidth() : t->PreferredHeight());
            else if (kind == SizeKind::Min && axis == 0 && t->shrinkToFit && !t->wrap)
                v = std::max(v, t->PreferredWidth() * std::clamp(t->minShrink, 0.f, 1.f));
        } else if (comp->HasKind(kKindImage)) {
            auto* img = static_cast<Image*>(comp);
            // A sliced image is meant to stretch, so its picture size does not count as a
            // preference.
            if (kind == SizeKind::Preferred && img->type != Image::Type::Sliced) {
                Vec2 s = img->PreferredSize();
                v = std::max(v, axis == 0 ? s.x : s.y);
            }
        } else if (comp->HasKind(kKindLayoutGroup)) {
            auto* g = static_cast<LayoutGroup*>(comp);
            v = std::max(v, kind == SizeKind::Min         ? g->MinSize(axis)
                            : kind == SizeKind::Preferred ? g->PreferredSize(axis)
                                                          : g->FlexibleSize(axis));
        }
    }
    // Keeps preferred at or above minimum, which the interpolation between the two in SetAlongAxis
    // relies on.
    if (kind == SizeKind::Preferred) v = std::max(v, LayoutSize(rt, axis, SizeKind::Min));
    return v;
}

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Rewrites the child's anchors and its position on this axis; the other axis keeps its anchored
// position. Without setSize the passed size is ignored and the child's current one is used to
// place the pivot.
void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize) {
    // Anchored at the parent's upper-left corner; `pos` runs right (axis 0) or down (axis 1).
    child->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    Vec2 sd = child->SizeDelta();
    if (setSize) {
        if (axis == 0)
            sd.x = size;
        else
            sd.y = size;
        child->SetSizeDelta(sd);
    } else {
        size = Get(child->Size(), axis);
    }
    // The anchored position refers to the pivot, so the pivot's share of the size is added. At pos
    // 10 with a pivot of 0.5, a width of 100 gives x = 60 and a height of 40 gives y = -30, as y
    // runs up.
    Vec2 ap = child->AnchoredPosition();
    Vec2 pivot = child->Pivot();
    if (axis == 0)
        ap.x = pos + size * pivot.x;
    else
        ap.y = -pos - size * (1.f - pivot.y);
    child->SetAnchoredPosition(ap);
}

struct ChildSizes {
    float min = 0.f;
    float preferred = 0.f;
    float flexible = 0.f;
};

// A child's sizes along `axis` as a layout group sees them: its layout sizes when the group
// controls that axis, else its current size (and no flexibility); `expand` makes it at least 1
// flexible.
ChildSizes ChildAxisSizes(RectTransform* c, int axis, bool control, bool expand) {
    ChildSizes cs;
    if (control) {
        cs.min = LayoutUtility::GetMinSize(c, axis);
        cs.preferred = LayoutUtility::GetPreferredSize(c, axis);
        cs.flexible = LayoutUtility::GetFlexibleSize(c, axis);
    } else {
        // Equal minimum and preferred sizes mean the group's interpolation cannot change this
        // child's share.
        cs.min = cs.preferred = Get(c->Size(), axis);
        cs.flexible = 0.f;
    }
    if (expand) cs.flexible = std::max(cs.flexible, 1.f);
    return cs;
}

}  // namespace

float LayoutUtility::GetMinSize(RectTransform* rt, int axis) { return LayoutSize(rt, axis, SizeKind::Min); }
float LayoutUtility::GetPreferredSize(RectTransform* rt, int axis) {
    return LayoutSize(rt, axis, SizeKind::Preferred);
}
float LayoutUtility::GetFlexibleSize(RectTransform* rt, int axis) {
    return LayoutSize(rt, axis, SizeKind::Flexible);
}

void LayoutGroup::OnEnable() {
    detail::UiWorld* w = detail::LiveUiWorld();
    // Disabling does not remove the entry at once; RebuildLayouts drops it later. A group switched
    // off and on between two rebuilds is still listed, and the search keeps it from being added
    // twice.
    if (w && std::find(w->layoutGroups.begin(), w->layoutGroups.end(), Ref<LayoutGroup>(this)) ==
                 w->layoutGroups.end())
        w->layoutGroups.emplace_back(this);
}

void ContentSizeFitter::OnEnable() {
    detail::UiWorld* w = detail::LiveUiWorld();
    if (w &&
        std::find(w->fitters.begin(), w->fitters.end(), Ref<ContentSizeFitter>(this)) == w->fitters.end())
        w->fitters.emplace_back(this);
}

// Along the group's direction the children's sizes add up; across it the largest counts. Three
// children preferring 50 with spacing 10 and padding 5 on both sides give 150 + 20 + 10 = 180.
// Without children the result is the padding alone, and flexible sizes take neither padding nor
// spacing.
void HorizontalOrVerticalLayoutGroup::Sizes(int axis, float& min, float& preferred, float& flexible) {
    // True for the vertical axis of a column and for the horizontal axis of a row.
    bool main = (axis == 1) == _vertical;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    min = preferred = flexible = 0.f;
    int n = 0;
    RectTransform* rt = GetTransform();
    for (size_t i = 0; i < rt->ChildCount(); ++i) {
        RectTransform* c = rt->GetChild(i);
        if (Ignored(c)) continue;
        ChildSizes cs = ChildAxisSizes(c, axis, control, expand);
        if (main) {
            min += cs.min;
            preferred += cs.preferred;
            flexible += cs.flexible;
        } else {
            min = std::max(min, cs.min);
            preferred = std::max(preferred, cs.preferred);
            flexible = std::max(flexible, cs.flexible);
        }
        ++n;
    }
    if (main && n > 1) {
        min += spacing * static_cast<float>(n - 1);
        preferred += spacing * static_cast<float>(n - 1);
    }
    min += pad;
    preferred += pad;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) {
    float a, b, c;
    Sizes(axis, a, b, c);
    return a;
}
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) {
    float a, b, c;
    Sizes(axis, a, b, c);
    return b;
}
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) {
    float a, b, c;
    Sizes(axis, a, b, c);
    return c;
}

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis) {
    RectTransform* rt = GetTransform();
    float size = Get(rt->Size(), axis);
    bool main = (axis == 1) == _vertical;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float padStart = axis == 0 ? padding.left : padding.top;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // The alignment value is read as a 3x3 grid, row by row: 5 gives column 2 and row 1, so right
    // and middle.
    int a = static_cast<int>(childAlignment);
    // Alignment along this axis: 0 start (left / top), 0.5 middle, 1 end (right / bottom).
    float align = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;

    std::vector<RectTransform*> kids;
    for (size_t i = 0; i < rt->ChildCount(); ++i)
        if (RectTransform* c = rt->GetChild(i); !Ignored(c)) kids.push_back(c);
    // Reverses the placing order alone; the totals from Sizes do not depend on order.
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());

    if (!main) {
        float inner = size - pad;
        for (RectTransform* c : kids) {
            ChildSizes cs = ChildAxisSizes(c, axis, control, expand);
            // Across the direction a child grows up to its preferred size, or fills the inner
            // space when flexible. With an inner size of 80, a child with minimum 10 and preferred
            // 50 gets 50, or 80 when flexible. The minimum wins even if it overflows, and the
            // upper bound is kept at or above it because std::clamp requires that.
            float s = control ? std::clamp(inner, cs.min,
                                           cs.flexible > 0.f ? std::max(size, cs.min)
                                                             : std::max(cs.preferred, cs.min))
                              : Get(c->Size(), axis);
            float pos = padStart + (inner - s) * align;
            SetChildAlongAxis(c, axis, pos, s, control);
        }
        return;
    }

    float totalMin, totalPref, totalFlex;
    Sizes(axis, totalMin, totalPref, totalFlex);
    float pos = padStart;
    // The totals already include padding, so they compare directly with the full size. Spare space
    // shifts the whole run of children only when no child is flexible; otherwise the flexible ones
    // take it up below.
    if (totalFlex == 0.f && totalPref < size) pos += (size - totalPref) * align;
    float minMaxLerp = 0.f;
    // Between the two totals the children grow in step: totals of 100 and 200 in a size of 150
    // give 0.5, so a child with minimum 20 and preferred 60 gets 40. Below the total minimum the
    // factor stays 0 and the children overflow. Equal totals are skipped to avoid dividing by
    // zero.
    if (totalMin != totalPref) minMaxLerp = std::clamp((size - totalMin) / (totalPref - totalMin), 0.f, 1.f);
    float flexMul = 0.f;
    // Space beyond the preferred total is shared by flexible weight: 100 spare over weights 1 and
    // 3 gives 25 per unit, so 25 and 75.
    if (size > totalPref && totalFlex > 0.f) flexMul = (size - totalPref) / totalFlex;
    for (RectTransform* c : kids) {
        ChildSizes cs = ChildAxisSizes(c, axis, control, expand);
        float s = cs.min + (cs.preferred - cs.min) * minMaxLerp + cs.flexible * flexMul;
        if (control) {
            SetChildAlongAxis(c, axis, pos, s, true);
        } else {
            // The child keeps its size and is aligned inside its slot, which force-expand can make
            // larger: 60 wide in a slot of 100, centred, starts 20 in.
            float actual = Get(c->Size(), axis);
            SetChildAlongAxis(c, axis, pos + (s - actual) * align, actual, false);
        }
        // Advances by the slot and not by the child's own size, so the following children keep
        // their shares.
        pos += s + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    if (!IsActiveAndEnabled()) return;
    // Widths are set before heights, so the second call measures children that already have their
    // new widths.
    SetAlongAxis(0);
    SetAlongAxis(1);
}

// Sizes the object's own rectangle from what its components ask for, one axis at a time; an
// Unconstrained axis is left as it is.
void ContentSizeFitter::SetLayout() {
    if (!IsActiveAndEnabled()) return;
    RectTransform* rt = GetTransform();
    for (int axis = 0; axis < 2; ++axis) {
        Fit fit = axis == 0 ? horizontalFit : verticalFit;
        if (fit == Fit::Unconstrained) continue;
        float s = fit == Fit::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                      : LayoutUtility::GetPreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, s);
    }
}

namespace {
// Handles an object before its children: its fitters set its own size, its groups then divide that
// size, and the nested groups reached afterwards work with the space they were given. Inactive
// branches are skipped. It walks the tree itself and does not need the UiWorld lists.
void RebuildTree(GameObject* go) {
    if (!go->ActiveInHierarchy()) return;
    for (size_t i = 0; i < go->Components().size(); ++i)
        if (Component* c = go->Components()[i].get(); c->HasKind(kKindSizeFitter))
            static_cast<ContentSizeFitter*>(c)->SetLayout();
    for (size_t i = 0; i < go->Components().size(); ++i)
        if (Component* c = go->Components()[i].get(); c->HasKind(kKindLayoutGroup))
            static_cast<LayoutGroup*>(c)->SetLayout();
    for (size_t i = 0; i < go->ChildCount(); ++i) RebuildTree(go->GetChild(i));
}

// Counts the object and its ancestors, so a root has depth 1.
int Depth(const GameObject* go) {
    int d = 0;
    for (; go; go = go->GetParent()) ++d;
    return d;
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!rt) return;
    // Children first sizes the nested content, then this level places it; a second pass settles
    // parents whose fitters depend on children that were just sized.
    RebuildTree(rt->GetGameObject());
    RebuildTree(rt->GetGameObject());
}

namespace detail {

void UiWorld::RebuildLayouts() {
    using Item = LayoutItem;
    auto& groups = layoutGroups;
    // Drops destroyed and inactive entries first, since the code below dereferences the references
    // without checking. A dropped component gets back on the list through its OnEnable.
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [](const Ref<LayoutGroup>& g) { return !g || !g->IsActiveAndEnabled(); }),
                 groups.end());
    fitters.erase(
        std::remove_if(fitters.begin(), fitters.end(),
                       [](const Ref<ContentSizeFitter>& f) { return !f || !f->IsActiveAndEnabled(); }),
        fitters.end());
    if (groups.empty() && fitters.empty()) return;
    // Children's fitters first (deepest first) so parents see final sizes; then groups top-down.
    std::vector<Item>& items = layoutScratch;
    // The scratch list is a member, so its storage is reused between rebuilds. It holds one kind
    // of component at a time, which the static_casts below depend on.
    items.clear();
    for (auto& f : fitters) items.push_back({f.Get(), Depth(f->GetGameObject()), true});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (auto& it : items) static_cast<ContentSizeFitter*>(it.c)->SetLayout();
    items.clear();
    for (auto& g : groups) items.push_back({g.Get(), Depth(g->GetGameObject()), false});
    // Parents come before nested groups, because a group may resize its children and a nested
    // group has to divide its final size. Groups at equal depth run in no fixed order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    for (auto& it : items) static_cast<LayoutGroup*>(it.c)->SetLayout();
    // Fitters on objects placed by groups (e.g. a fitted child of a row) settle once more.
    for (auto& f : fitters) f->SetLayout();
}

}  // namespace detail
}  // namespace engine
