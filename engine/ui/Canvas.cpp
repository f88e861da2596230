/*
 * Keeps the list of enabled canvases in the live UI world and computes what objects inherit from
 * those above them. Canvases add and remove themselves as they are enabled and disabled, while
 * size and scale are passed through to LiveWorld. Group values are not cached: each query walks up
 * the parents again, so a changed group takes effect at the next query.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LiveWorld.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {
Color g_clearColor = Color::Black();
}

void Canvas::Awake() {
    // Only a root canvas is stretched; a nested one keeps the layout it was given.
    if (IsRootCanvas()) GetTransform()->StretchToParent();
}

void Canvas::OnEnable() {
    if (detail::UiWorld* ui = detail::LiveUiWorld()) ui->canvases.emplace_back(this);
}

void Canvas::OnDisable() {
    if (detail::UiWorld* ui = detail::LiveUiWorld()) {
        auto& v = ui->canvases;
        // Entries whose canvas is gone are dropped in the same pass, so they do not pile up.
        v.erase(
            std::remove_if(v.begin(), v.end(), [&](const Ref<Canvas>& c) { return c.Raw() == this || !c; }),
            v.end());
    }
}

void Canvas::SetSortingOrder(int order) { _sortingOrder = order; }

bool Canvas::IsRootCanvas() const { return GetGameObject() && GetGameObject()->GetParent() == nullptr; }

Vec2 Canvas::Size() { return LiveWorld::CanvasSize(); }
float Canvas::ScaleFactor() { return LiveWorld::CanvasScale(); }
void Canvas::SetReferenceResolution(Vec2 resolution) { LiveWorld::SetReferenceResolution(resolution); }
Vec2 Canvas::ReferenceResolution() { return LiveWorld::ReferenceResolution(); }

void Canvas::SetClearColor(Color color) { g_clearColor = color; }
Color Canvas::ClearColor() { return g_clearColor; }

void detail::UiWorld::Clear() {
    events.Clear();
    canvases.clear();
    animators.clear();
    layoutGroups.clear();
    fitters.clear();
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

// ---- CanvasGroup ----

void CanvasGroup::SetAlpha(float a) { alpha = a < 0.f ? 0.f : (a > 1.f ? 1.f : a); }

namespace {
// Calls `f` on the enabled groups from `obj` upwards. The stop flag is tested only after an
// object's components are done, so other groups on that same object still count.
template <typename F>
void ForEachGroup(const GameObject* obj, F&& f) {
    for (const GameObject* g = obj; g; g = g->GetParent()) {
        bool stop = false;
        for (auto& c : g->Components()) {
            if (!c->HasKind(kKindCanvasGroup)) continue;
            auto* group = static_cast<CanvasGroup*>(c.get());
            if (!group->IsEnabled()) continue;
            f(*group);
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
    float a = 1.f;
    // Alpha 0.5 under a parent with 0.5 gives 0.25; if the lower group has ignoreParentGroups, the
    // result is 0.5.
    ForEachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* obj) {
    bool v = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* obj) {
    bool v = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

// ---- Graphic ----

bool Graphic::HitTest(Vec2 world) const { return GetTransform()->ContainsWorldPoint(world); }

// ---- RectMask ----

Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that merely touch count as empty: x 0..10 and x 10..15 give x0 = x1 = 10. The
    // size is set to zero so that callers do not see a negative one.
    if (x1 <= x0 || y1 <= y0) return Rect{x0, y0, 0.f, 0.f};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect RectMask::ClipRect() const {
    RectTransform* rt = GetTransform();
    Rect r = rt->GetRect();
    r.x += padding.left;
    r.y += padding.bottom;
    // Padding wider than the rectangle gives zero: 100 units with 60 on both sides would otherwise
    // be -20.
    r.w = std::max(0.f, r.w - padding.left - padding.right);
    r.h = std::max(0.f, r.h - padding.bottom - padding.top);
    const Matrix2D& m = rt->LocalToWorld();
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y})};
    // The result is the axis-aligned box around the four transformed corners, so a rotated mask
    // clips less tightly than its outline. A 100 x 100 square turned by 45 degrees yields a box of
    // about 141 x 141.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
