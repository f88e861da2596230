/*
 * Arranges the children of a component's own object in a circle, a grid, a line or at random, and
 * fits a rectangle into a named slot. The layout components act only when called and store no
 * results, so child order decides which child goes where, and a new call overwrites the last
 * placement. ParentRTWithId looks its target up once, in Start; ReparentRT does not use that
 * target but the component's own rectangle.
 */
#include "util/LayoutTools.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "util/LayoutExtensions.h"
#include "util/TweenRoutine.h"

namespace tavik {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
// Bounds the redrawing, so a spacing that cannot fit into the area still comes to an end.
constexpr int kMaxAttempts = 10000;
}  // namespace

void ParentRTWithId::Start() {
    for (RTWithId* candidate : engine::GameObject::FindObjectsOfType<RTWithId>(true)) {
        if (candidate->Id() == _id) {
            // With duplicate ids the first one found wins; without a match the target is left as
            // it was.
            _target = candidate;
            break;
        }
    }
}

void ParentRTWithId::ReparentRT(engine::RectTransform* rt) {
    engine::RectTransform* own = GetTransform();
    if (!rt || !own) return;
    rt->SetParent(own, true);
    const engine::Vec2 mine = own->Size(), theirs = rt->Size();
    float s = 1.f;
    // A side of 0 would be a divisor, so such a rectangle goes to scale 1. A 200 by 200 rectangle
    // in a 100 by 50 slot gets min(0.5, 0.25) = 0.25.
    if (theirs.x > 0.f && theirs.y > 0.f) s = std::min(mine.x / theirs.x, mine.y / theirs.y);
    StartRoutine(TweenRoutine::LocalScaleTo(rt, {s, s}, kDuration));
    StartRoutine(TweenRoutine::MoveTo(rt, {0.f, 0.f}, kDuration));
}

void LayoutCircle::Refresh() {
    engine::RectTransform* t = GetTransform();
    const size_t n = t->ChildCount();
    for (size_t i = 0; i < n; ++i) {
        // Sine goes to x and cosine to y, so angle 0 is at the top and angles run clockwise: child
        // 1 of 4 is at 90 degrees, (radius, 0). Without children the loop never divides by n.
        const float a = 360.f / float(n) * float(i) + _addedAngle;
        engine::RectTransform* child = t->GetChild(i);
        child->SetLocalPosition({_radius * std::sin(a * kDegToRad), _radius * std::cos(a * kDegToRad)});
        if (_lookToCenter) child->SetLocalRotation(a - 180.f);
    }
}

void LayoutGrid::Refresh() {
    engine::RectTransform* t = GetTransform();
    const int c = _size.x;
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        const int k = int(i);
        // With three columns, child 4 lands at one offset in x and one in y. As y points up, rows
        // run downwards only with a negative offset.y. The test on c also avoids a remainder by 0.
        const engine::Vec2 p = c > 0 ? engine::Vec2{_offset.x * float(k % c), _offset.y * float(k / c)}
                                     : engine::Vec2{_offset.x * float(k), 0.f};
        t->GetChild(i)->SetLocalPosition(p);
    }
}

void LayoutRotate::Reset() {
    engine::RectTransform* t = GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i) t->GetChild(i)->SetLocalRotation(0.f);
}

void LayoutRotate::RandomRotate() {
    engine::RectTransform* t = GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i)
        t->GetChild(i)->SetLocalRotation(engine::Random::Shared().Range(_minAngle.z, _maxAngle.z));
}

// The children are detached at once, so new ones can be added and positioned in the same frame
// without the old ones being counted.
void LayoutGridCreate::Clear() { TransformExtensions::RemoveChildrenForEditor(GetTransform()); }

void LayoutGridCreate::GeneratePositions() {
    engine::RectTransform* t = GetTransform();
    const std::vector<engine::Vec2> positions = GeneratePositions(int(t->ChildCount()));
    // The list can be one longer than the child count for a mirrored type; the surplus position is
    // ignored.
    for (size_t i = 0; i < t->ChildCount() && i < positions.size(); ++i)
        t->GetChild(i)->SetLocalPosition(positions[i]);
}

std::vector<engine::Vec2> LayoutGridCreate::GeneratePositions(int n) const {
    std::vector<engine::Vec2> out;
    if (n <= 0) return out;
    if (_generationType == LayoutGenerationType::Line) {
        // Dividing by n, not n - 1, means the maximum itself is not reached: four children from 0
        // to 8 stand at 0, 2, 4 and 6.
        for (int k = 0; k < n; ++k)
            out.push_back(_minPosition + (_maxPosition - _minPosition) * (float(k) / float(n)));
        return out;
    }
    engine::Random& random = engine::Random::Shared();
    const float minDistance2 = _minDistanceBetween * _minDistanceBetween;
    // One pair too close discards the whole set, so each attempt starts from an empty list.
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        out.clear();
        // i advances in the body because a draw adds one or two positions; n = 3 with a mirrored
        // type yields 4.
        for (int i = 0; i < n;) {
            const engine::Vec2 p{random.Range(_minPosition.x, _maxPosition.x),
                                 random.Range(_minPosition.y, _maxPosition.y)};
            out.push_back(p);
            ++i;
            if (_generationType == LayoutGenerationType::SimmetricX) {
                // The mirror lies across x = 0, so a point must also keep clear of its own image:
                // with a minimum distance of 1, x has to be at least 0.5 from the axis.
                out.push_back({-p.x, p.y});
                ++i;
            } else if (_generationType == LayoutGenerationType::SimmetricZ) {
                out.push_back({p.x, -p.y});
                ++i;
            }
        }
        bool ok = true;
        for (size_t a = 0; a < out.size() && ok; ++a)
            for (size_t b = a + 1; b < out.size() && ok; ++b) {
                const engine::Vec2 d = out[a] - out[b];
                // Squares are compared, which spares the root; a pair at exactly the minimum
                // distance passes.
                ok = d.x * d.x + d.y * d.y >= minDistance2;
            }
        if (ok) return out;
        if (attempt == kMaxAttempts) engine::Log::Error("Bad generation");
    }
    return out;
}

}  // namespace tavik
