/*
 * Draws a bar of proportional segments by masking full-width images. ProgressView::Refresh sums
 * the values, creates segments as needed and hands each one its offset; the segment turns that
 * into target paddings, and its Update slides the current paddings towards them.
 */
#include "menus/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace tavik::menus {

void ProgressPieceView::Init(engine::Color color, int value, float x, float sum, engine::Vec2 size) {
    GetGameObject()->SetActive(true);
    if (engine::Image* image = _image.Get()) image->SetColor(color);
    const float width = size.x;
    if (sum > 0.f && std::isfinite(sum)) {
        // With values 1, 1, 2 on a 400-wide bar, the second segment has x = 1 and sum = 4: left
        // padding 100, right padding 400 - 200 = 200, so 100 to 200 stays visible.
        _needLeft = x / sum * width;
        _needRight = width - (static_cast<float>(value) + x) / sum * width;
    } else {
        // Nothing to share out: an empty segment at the left edge.
        _needLeft = 0.f;
        _needRight = width;
    }
    // The first set-up jumps straight to the targets; later ones leave the movement to Update.
    if (!_isInit) {
        _isInit = true;
        _currenLeft = _needLeft;
        _currentRight = _needRight;
        RefreshView();
    }
}

void ProgressPieceView::RefreshView() {
    if (engine::RectMask* mask = _rectMask.Get()) {
        mask->padding.left = _currenLeft;
        mask->padding.right = _currentRight;
    }
}

void ProgressPieceView::Update() {
    if (_currenLeft == _needLeft && _currentRight == _needRight) return;
    const float step = _changeSpeed * engine::Time::DeltaTime();
    // Landing exactly on the target prevents overshoot and lets the equality test above stop the
    // work. With a step of 2, a distance of 5 becomes 3, then 1, then 0.
    auto approach = [step](float& current, float target) {
        const float distance = target - current;
        if (std::fabs(distance) <= step)
            current = target;
        else
            current += distance > 0.f ? step : -step;
    };
    approach(_currenLeft, _needLeft);
    approach(_currentRight, _needRight);
    RefreshView();
}

void ProgressView::Start() {
    if (_initOnStart) Refresh(_colors, _values);
}

void ProgressView::Refresh(const std::vector<engine::Color>& colors, const std::vector<int>& values) {
    engine::RectTransform* area = _area.Get();
    if (!area) return;
    const engine::Vec2 size = area->Size();
    float sum = 0.f;
    for (int v : values) sum += static_cast<float>(v);
    float x = 0.f;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i >= _piecesViews.size()) _piecesViews.emplace_back();
        // Empty for a new slot and for a segment that has been destroyed; both are built here.
        if (!_piecesViews[i]) {
            ProgressPieceView* piece = _pieceTemplate.InstantiateAs<ProgressPieceView>(area->GetGameObject());
            if (!piece) return;  // a template without a segment component (logged by the prefab)
            _piecesViews[i] = engine::Ref<ProgressPieceView>(piece);
        }
        const engine::Color color =
            colors.empty() ? engine::Color{0.f, 0.f, 0.f, 0.f} : colors[std::min(i, colors.size() - 1)];
        _piecesViews[i]->Init(color, values[i], x, sum, size);
        // The running total is the left edge of the next segment, in value units.
        x += static_cast<float>(values[i]);
    }
}

}  // namespace tavik::menus
