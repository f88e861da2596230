#pragma once
// Engine-internal: the walk over root canvases and their trees shared by drawing and pointer
// hit tests. Per object it works out the inherited canvas-group alpha, raycast blocking and mask
// clip, reading each object's components once.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiWorld.h"

namespace engine::detail {

struct UiState {
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

// Root canvases in drawing order (ascending sorting order, then enabling order). Compacts the list.
inline const std::vector<Ref<Canvas>>& SortedCanvases(UiWorld& ui) {
    auto& v = ui.canvases;
    v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<Canvas>& c) { return !c; }), v.end());
    // Insertion sort: stable, no allocation, and the list is short and nearly always sorted.
    for (size_t i = 1; i < v.size(); ++i) {
        Ref<Canvas> x = v[i];
        size_t j = i;
        while (j > 0 && v[j - 1]->SortingOrder() > x->SortingOrder()) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = x;
    }
    return v;
}

// Applies this object's groups and returns its own state; `childState` receives the state its
// children inherit (with this object's masks).
inline UiState EnterNode(const GameObject* go, const UiState& parent, UiState& childState) {
    UiState s = parent;
    bool hasMask = false;
    Rect mask;
    for (auto& c : go->Components()) {
        Component* comp = c.get();
        if (comp->HasKind(kKindCanvasGroup)) {
            auto* g = static_cast<CanvasGroup*>(comp);
            if (!g->IsEnabled()) continue;
            if (g->ignoreParentGroups) {
                s.alpha = g->alpha;
                s.blocksRaycasts = g->blocksRaycasts;
            } else {
                s.alpha *= g->alpha;
                s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            }
        } else if (comp->HasKind(kKindRectMask)) {
            auto* m = static_cast<RectMask*>(comp);
            if (!m->IsEnabled()) continue;
            Rect r = m->ClipRect();
            mask = hasMask ? IntersectRects(mask, r) : r;
            hasMask = true;
        }
    }
    childState = s;
    if (hasMask) {
        childState.clip = s.clipped ? IntersectRects(s.clip, mask) : mask;
        childState.clipped = true;
    }
    return s;
}

}  // namespace engine::detail
