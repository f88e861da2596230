#pragma once
// Named slots and the design-time layout tools. The tools arrange the children of their own
// object, in child order, when the scene's author calls them; the ground plane of a 3-D scene
// (x, depth) is this engine's screen plane (x, y), and a turn about the vertical axis is the
// rectangle's rotation.
//
// RTWithId: a rectangle with a name (Id). ParentRTWithId: when it starts, takes the first RTWithId
// of the open scenes with its own id (Target()); ReparentRT(rt) moves rt under this object keeping
// its world position, then over 0.5 s scales it to fit (min of the width and height ratios) and
// moves its anchored position to (0, 0).
//
// LayoutCircle.Refresh: child i of n at angle a = 360 / n * i + addedAngle degrees, local position
//   (radius sin a, radius cos a); with lookToCenter its rotation becomes a - 180.
// LayoutGrid.Refresh: with c = size.x columns, child i at (offset.x (i mod c), offset.y (i div c));
//   c = 0 puts every child in one row.
// LayoutRotate: Reset turns every child to 0; RandomRotate gives each an angle drawn uniformly
//   between minAngle and maxAngle (the z component: a flat rectangle turns about z only).
// LayoutGridCreate: Clear destroys the children, last first; GeneratePositions moves child i to
//   position i of GeneratePositions(n): Line spaces them from min to max; otherwise random sets
//   (SimmetricX / SimmetricZ add the mirror of each draw) are drawn until every two positions are
//   at least minDistanceBetween apart, at most 10000 times ("Bad generation" is logged and the last
//   set used).
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace tavik {

class RTWithId : public engine::Component {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }

private:
    std::string _id;
};

class ParentRTWithId : public engine::Component {
public:
    static constexpr float kDuration = 0.5f;
    void SetId(std::string id) { _id = std::move(id); }
    RTWithId* Target() const { return _target.Get(); }
    void ReparentRT(engine::RectTransform* rt);

protected:
    void Start() override;

private:
    std::string _id;
    engine::Ref<RTWithId> _target;
};

class LayoutCircle : public engine::Component {
public:
    float _radius = 5.f;
    bool _lookToCenter = false;
    float _addedAngle = 0.f;
    void Refresh();
};

class LayoutGrid : public engine::Component {
public:
    engine::Vec2 _offset{1.f, 1.f};
    engine::Vec2Int _size{};
    void Refresh();
};

class LayoutRotate : public engine::Component {
public:
    engine::Vec3 _minAngle{};
    engine::Vec3 _maxAngle{};
    void Reset();
    void RandomRotate();
};

enum class LayoutGenerationType { None = 0, SimmetricX = 1, SimmetricZ = 2, Line = 3 };

class LayoutGridCreate : public engine::Component {
public:
    LayoutGenerationType _generationType = LayoutGenerationType::None;
    engine::Vec2 _minPosition{};
    engine::Vec2 _maxPosition{};
    engine::Vec2Int _countRandom{};
    float _minDistanceBetween = 1.f;

    LayoutGenerationType GenerationType() const { return _generationType; }
    engine::Vec2Int CountRandom() const { return _countRandom; }
    void Clear();
    void GeneratePositions();
    // The positions for n children (a symmetric type may give one more than asked).
    std::vector<engine::Vec2> GeneratePositions(int n) const;
};

}  // namespace tavik
