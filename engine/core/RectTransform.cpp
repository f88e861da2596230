/*
 * Lays out a tree of rectangles and caches the results. Setters store an input and mark the
 * subtree stale; reading the rectangle, matrix or version goes through Recompute, which brings the
 * ancestors up to date first and does nothing while the node is clean. The cached matrix maps a
 * node's own space, with its pivot at the origin, to canvas units, and the corner, bounds and hit
 * tests build on it. WorldRotation and LossyScale bypass the cache and walk up the parents. Tree
 * calls are forwarded to the game object, which holds the hierarchy.
 */
#include "engine/core/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace {
// Shared by all transforms, so no two recomputes get the same stamp, even on different nodes. The
// increment is not atomic, so recomputing belongs on one thread.
uint64_t g_geometryStamp = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
}  // namespace

// Example: this scales by 2 and moves x by 10, o moves x by 3. Then tx = 2 * 3 + 10 = 16, the same
// as taking the origin to 3 first and then to 16.
Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
    Matrix2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Matrix2D Matrix2D::Inverse() const {
    float det = a * d - b * c;
    // The limit is on the determinant, not on a single scale: a uniform scale of 0.0000005 gives
    // 2.5e-13 and counts as singular. Callers that must tell this case from a real identity test
    // the determinant themselves.
    if (std::fabs(det) < 1e-12f) return Matrix2D{};
    float inv = 1.f / det;
    Matrix2D m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // Uses the inverted linear part set just above. For scale 2 and tx 10, m.a is 0.5 and m.tx is
    // -5, so 16 maps back to 16 * 0.5 - 5 = 3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Matrix2D Matrix2D::TRS(Vec2 t, float degrees, Vec2 s) {
    Matrix2D m;
    // Without rotation b and c keep their default of exactly 0, and the trigonometry is skipped.
    if (degrees == 0.f) {
        m.a = s.x;
        m.d = s.y;
    } else {
        float r = degrees * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        // Scale acts before rotation: at 90 degrees with scale (2, 1), the point (1, 0) becomes
        // (2, 0) and then about (0, 2).
        m.a = cs * s.x;
        m.b = sn * s.x;
        m.c = -sn * s.y;
        m.d = cs * s.y;
    }
    m.tx = t.x;
    m.ty = t.y;
    return m;
}

void RectTransform::MarkDirty() {
    if (_dirty) return;  // a dirty node's subtree is dirty already
    _dirty = true;
    GameObject* go = GetGameObject();
    if (!go) return;
    for (size_t i = 0; i < go->ChildCount(); ++i) go->GetChild(i)->GetTransform()->MarkDirty();
}

// The parent's rectangle is in the parent's pivot-centred space, so its x and y are usually
// negative. A root's cached values keep the canvas size they were computed with until the root is
// marked dirty.
Rect RectTransform::ParentRect() const {
    if (RectTransform* p = GetParent()) return p->GetRect();
    detail::World* w = detail::CurrentWorld();
    Vec2 size = w ? w->canvasSize : Vec2{1080.f, 1920.f};
    return Rect{0.f, 0.f, size.x, size.y};
}

void RectTransform::Recompute() const {
    if (!_dirty) return;
    RectTransform* parent = GetParent();
    // Parent first: its matrix is read directly below, and a clean node must not sit under a stale
    // parent, or the early exit in MarkDirty would skip nodes that need marking.
    if (parent) parent->Recompute();
    Rect pr = ParentRect();
    // Example: anchors 0 to 1 in a parent 400 wide with a size delta of -20 give 380. With equal
    // anchors the span is 0 and the size delta is the size.
    Vec2 size{(_anchorMax.x - _anchorMin.x) * pr.w + _sizeDelta.x,
              (_anchorMax.y - _anchorMin.y) * pr.h + _sizeDelta.y};
    _rect = Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    Vec2 local = LocalPosition();
    Matrix2D m = Matrix2D::TRS(local, _localRotation, _localScale);
    _world = parent ? parent->_world * m : m;
    _dirty = false;
    _version = ++g_geometryStamp;
}

Rect RectTransform::GetRect() const {
    Recompute();
    return _rect;
}

// Needs only the parent's rectangle, so Recompute can call it while this node is still dirty.
// Example: parent x -200 and width 400, anchors 0 to 0.5, pivot 0.5: the reference is 0.25, giving
// -200 + 100 = -100, and an anchored position of 10 makes it -90.
Vec2 RectTransform::LocalPosition() const {
    Rect pr = ParentRect();
    Vec2 ref{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
             _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return Vec2{pr.x + ref.x * pr.w, pr.y + ref.y * pr.h} + _anchoredPosition;
}

// The anchor part is the same before and after, so moving the anchored position by the difference
// lands exactly on p, up to rounding.
void RectTransform::SetLocalPosition(Vec2 p) {
    Vec2 current = LocalPosition();
    SetAnchoredPosition(_anchoredPosition + (p - current));
}

const Matrix2D& RectTransform::LocalToWorld() const {
    Recompute();
    return _world;
}

Vec2 RectTransform::WorldPosition() const { return LocalToWorld().Apply(Vec2{0.f, 0.f}); }

void RectTransform::SetWorldPosition(Vec2 p) {
    RectTransform* parent = GetParent();
    Vec2 local = parent ? parent->WorldToLocal().Apply(p) : p;
    SetLocalPosition(local);
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float RectTransform::WorldRotation() const {
    float r = 0.f;
    for (const RectTransform* t = this; t; t = t->GetParent()) r += t->_localRotation;
    return r;
}

Vec2 RectTransform::LossyScale() const {
    Vec2 s{1.f, 1.f};
    for (const RectTransform* t = this; t; t = t->GetParent()) s = s.Scale(t->_localScale);
    return s;
}

void RectTransform::GetWorldCorners(std::array<Vec2, 4>& out) const {
    const Matrix2D& m = LocalToWorld();
    // LocalToWorld has just refreshed _rect too, so it can be read directly.
    Rect r = _rect;
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

Rect RectTransform::WorldBounds() const {
    std::array<Vec2, 4> c;
    GetWorldCorners(c);
    // Starting from a corner rather than zero keeps the canvas origin out of the bounds. Taking
    // minimum and maximum over all four corners also covers rotation and mirroring: a 100 by 100
    // square turned by 45 degrees gives about 141 by 141.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y);
        y1 = std::fmax(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Matrix2D& m = LocalToWorld();
    // Inverse would return the identity here, and the world point would be tested as if it were
    // local, giving hits on a rectangle with no area.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    return _rect.Contains(m.Inverse().Apply(world));
}

// At a canvas scale of 2, pixel 200 is unit 100. The scale is a divisor, so it must not be zero.
Vec2 RectTransform::ScreenToWorld(Vec2 screen) {
    detail::World* w = detail::CurrentWorld();
    float s = w ? w->canvasScale : 1.f;
    return screen / s;
}

Vec2 RectTransform::WorldToScreen(Vec2 world) {
    detail::World* w = detail::CurrentWorld();
    float s = w ? w->canvasScale : 1.f;
    return world * s;
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    const Matrix2D& m = LocalToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) {
        local = {};
        return false;
    }
    local = m.Inverse().Apply(ScreenToWorld(screen));
    return true;
}

// As in the other setters, an equal value leaves the caches and the version untouched, so repeated
// assignments cost no layout work.
void RectTransform::SetAnchorMin(Vec2 v) {
    if (v != _anchorMin) {
        _anchorMin = v;
        MarkDirty();
    }
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (v != _anchorMax) {
        _anchorMax = v;
        MarkDirty();
    }
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void RectTransform::SetPivot(Vec2 v) {
    if (v != _pivot) {
        _pivot = v;
        MarkDirty();
    }
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v != _anchoredPosition) {
        _anchoredPosition = v;
        MarkDirty();
    }
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v != _sizeDelta) {
        _sizeDelta = v;
        MarkDirty();
    }
}
void RectTransform::SetLocalScale(Vec2 v) {
    if (v != _localScale) {
        _localScale = v;
        MarkDirty();
    }
}
void RectTransform::SetLocalRotation(float degrees) {
    if (degrees != _localRotation) {
        _localRotation = degrees;
        MarkDirty();
    }
}

// Solves the size formula of Recompute for the size delta: for 300 in a parent 400 wide with
// anchors 0.25 to 0.75, it is 300 - 200 = 100. With spread anchors the size still follows later
// changes of the parent.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    Vec2 sd = _sizeDelta;
    if (axis == Axis::Horizontal)
        sd.x = size - (_anchorMax.x - _anchorMin.x) * pr.w;
    else
        sd.y = size - (_anchorMax.y - _anchorMin.y) * pr.h;
    SetSizeDelta(sd);
}

void RectTransform::SetSize(Vec2 size) {
    Rect pr = ParentRect();
    SetSizeDelta(
        Vec2{size.x - (_anchorMax.x - _anchorMin.x) * pr.w, size.y - (_anchorMax.y - _anchorMin.y) * pr.h});
}

// The pivot is left alone. With anchors 0 to 1 the reference point lies at the pivot's own
// fraction of the parent, so zero offsets fill the parent for any pivot.
void RectTransform::StretchToParent() {
    SetAnchors({0.f, 0.f}, {1.f, 1.f});
    SetSizeDelta({0.f, 0.f});
    SetAnchoredPosition({0.f, 0.f});
}

RectTransform* RectTransform::GetParent() const {
    GameObject* go = GetGameObject();
    return go && go->GetParent() ? go->GetParent()->GetTransform() : nullptr;
}

size_t RectTransform::ChildCount() const { return GetGameObject() ? GetGameObject()->ChildCount() : 0; }

RectTransform* RectTransform::GetChild(size_t index) const {
    GameObject* c = GetGameObject() ? GetGameObject()->GetChild(index) : nullptr;
    return c ? c->GetTransform() : nullptr;
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    if (GameObject* go = GetGameObject())
        go->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

int RectTransform::GetSiblingIndex() const {
    return GetGameObject() ? GetGameObject()->GetSiblingIndex() : 0;
}
void RectTransform::SetSiblingIndex(int index) {
    if (GameObject* go = GetGameObject()) go->SetSiblingIndex(index);
}
void RectTransform::SetAsLastSibling() {
    if (GameObject* go = GetGameObject()) go->SetAsLastSibling();
}
void RectTransform::SetAsFirstSibling() {
    if (GameObject* go = GetGameObject()) go->SetAsFirstSibling();
}

// Recomputing first gives a pending change its new stamp; otherwise a cache would compare equal
// and keep old data.
uint64_t RectTransform::GeometryVersion() const {
    Recompute();
    return _version;
}

}  // namespace engine
