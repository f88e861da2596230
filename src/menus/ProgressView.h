#pragma once
// ProgressView: a horizontal bar made of coloured segments, one per value, each as wide as its
// share of the sum. ProgressPieceView: one segment, a full-width image cut down by the left and
// right padding of a rectangular mask; after its first set-up, changes slide the edges at
// `changeSpeed` layout units per second (default 100).
//
//   bar->Refresh({green, gold, red}, {1, 1, 2});   // on a 400-wide bar: 0-100, 100-200, 200-400
//
// Segments are made from the segment template (a prefab whose root carries a ProgressPieceView)
// under the bar area; segments beyond a shorter new list are left as they are. A sum of zero shows
// empty segments. Main thread only.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Image;
class RectMask;
class RectTransform;
}  // namespace engine

namespace tavik::menus {

class ProgressPieceView : public engine::Component {
public:
    void Setup(engine::RectMask* rectMask, engine::Image* image) {
        _rectMask = engine::Ref<engine::RectMask>(rectMask);
        _image = engine::Ref<engine::Image>(image);
    }
    void SetChangeSpeed(float unitsPerSecond) { _changeSpeed = unitsPerSecond; }

    void Init(engine::Color color, int value, float x, float sum, engine::Vec2 size);
    // Applies the current left and right paddings to the mask (top and bottom unchanged).
    void RefreshView();

    float TargetLeft() const { return _needLeft; }
    float TargetRight() const { return _needRight; }
    float CurrentLeft() const { return _currenLeft; }
    float CurrentRight() const { return _currentRight; }

protected:
    void Update() override;

private:
    engine::Ref<engine::RectMask> _rectMask;
    engine::Ref<engine::Image> _image;
    float _changeSpeed = 100.f;
    bool _isInit = false;
    float _needLeft = 0.f, _needRight = 0.f;
    float _currenLeft = 0.f, _currentRight = 0.f;
};

class ProgressView : public engine::Component {
public:
    // The segment template and the bar area the segments are made in (its rectangle is the bar).
    void Setup(engine::Prefab pieceTemplate, engine::RectTransform* area, std::vector<engine::Color> colors,
               std::vector<int> values, bool initOnStart) {
        _pieceTemplate = std::move(pieceTemplate);
        _area = engine::Ref<engine::RectTransform>(area);
        _colors = std::move(colors);
        _values = std::move(values);
        _initOnStart = initOnStart;
    }

    // Segment i shows values[i] in colors[i] (the last colour repeats when there are fewer colours).
    void Refresh(const std::vector<engine::Color>& colors, const std::vector<int>& values);
    const std::vector<engine::Ref<ProgressPieceView>>& Pieces() const { return _piecesViews; }

protected:
    void Start() override;

private:
    engine::Prefab _pieceTemplate;
    engine::Ref<engine::RectTransform> _area;
    std::vector<engine::Color> _colors;
    std::vector<int> _values;
    bool _initOnStart = false;
    std::vector<engine::Ref<ProgressPieceView>> _piecesViews;
};

}  // namespace tavik::menus
