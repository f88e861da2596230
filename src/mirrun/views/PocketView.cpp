/*
 * Lays out the figures waiting in the pocket, either as a packed row or, when SetSlots gave a
 * count above zero, as a tray of slots. Figures enter through the pocket's OnAddedFigure event,
 * leave through RemoveFigure when picked up and come back through AddedFigure; these paths end in
 * RefreshPositions, which moves the views and resizes the content. In tray mode _figureViews and
 * _slots are parallel lists in ascending slot order and must change together. SetParts has to
 * precede Init, which measures figures with the cell size.
 */
#include "mirrun/views/PocketView.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/rules/HexBoardExtensions.h"
#include "mirrun/views/FigureView.h"
#include "util/RectTransformExtension.h"

namespace tavik::mirrun {

void PocketView::SetParts(engine::RectTransform* contentRt, float space, engine::Prefab figureTemplate,
                          engine::Vec2 cellSize) {
    _contentRt = contentRt;
    _space = space;
    _figureTemplate = std::move(figureTemplate);
    _cellSize = cellSize;
}

// Encloses the whole cell rectangles, not just their centres. A single 160 by 139 cell reaches 80
// to each side and 69.5 up and down, which gives 160 by 139 again; no cells give a zero size.
engine::Vec2 PocketView::FigureSize(const Figure& figure, engine::Vec2 cellSize) {
    if (figure.Cells().empty()) return {};
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    for (const auto& cell : figure.Cells()) {
        const engine::Vec2 p = HexBoardExtensions::GetCellPosition(cellSize, cell->Index());
        left = std::min(left, p.x - cellSize.x * 0.5f);
        right = std::max(right, p.x + cellSize.x * 0.5f);
        bottom = std::min(bottom, p.y - cellSize.y * 0.5f);
        top = std::max(top, p.y + cellSize.y * 0.5f);
    }
    return {right - left, top - bottom};
}

void PocketView::SetSlots(int count, float maxScale) {
    _slotCount = std::max(0, count);
    _trayMaxScale = maxScale > 0.f ? maxScale : TrayMaxScale;
}

void PocketView::Init(Pocket& pocket, std::shared_ptr<const MirrunGameConfig> config) {
    _gameConfig = std::move(config);
    _pocket = &pocket;
    _onAdded = pocket.OnAddedFigure.Connect([this](Figure& f) { OnAddedFigure(f); });
    _figureViews.clear();
    _slots.clear();
    _lastSlot = -1;
    _trayScale = 0.f;
    _largestFigure = {};
    if (_gameConfig)
        for (const HexBoardConfig& grid : _gameConfig->Figures()) {
            // The figure is built just to be measured. Width and height are maximised separately,
            // so 100 by 300 and 200 by 150 give 200 by 300, a size neither figure has.
            const engine::Vec2 size = FigureSize(*Figure::Create(0, grid), _cellSize);
            _largestFigure = {std::max(_largestFigure.x, size.x), std::max(_largestFigure.y, size.y)};
        }
}

// Gives the preferred slot when it is free, otherwise the lowest free one: with 0 and 2 taken, a
// preference of 2 or -1 leads to 1. With all configured slots taken the result lies past the
// count, and RefreshTray then divides the tray into more slots.
int PocketView::FreeSlot(int preferred) const {
    auto taken = [this](int slot) { return std::find(_slots.begin(), _slots.end(), slot) != _slots.end(); };
    if (preferred >= 0 && !taken(preferred)) return preferred;
    int slot = 0;
    while (taken(slot)) ++slot;
    return slot;
}

// Puts the view before the first entry with an equal or higher slot, at the same index in both
// lists: slot 1 goes between 0 and 2.
void PocketView::Insert(FigureView* view, int slot) {
    size_t at = 0;
    while (at < _slots.size() && _slots[at] < slot) ++at;
    _figureViews.insert(_figureViews.begin() + static_cast<std::ptrdiff_t>(at),
                        engine::Ref<FigureView>(view));
    _slots.insert(_slots.begin() + static_cast<std::ptrdiff_t>(at), slot);
}

int PocketView::IndexOf(const FigureView* view) const {
    for (size_t i = 0; i < _figureViews.size(); ++i)
        if (_figureViews[i].Raw() == view) return static_cast<int>(i);
    return -1;
}

void PocketView::OnAddedFigure(Figure& figure) {
    engine::RectTransform* content = _contentRt.Get();
    if (!content || !_gameConfig) {
        engine::Log::Error("PocketView.OnAddedFigure: not initialised");
        return;
    }
    engine::GameObject* go = _figureTemplate.Instantiate(content);
    FigureView* view = go ? go->GetComponent<FigureView>() : nullptr;
    if (!view) {
        engine::Log::Error("PocketView.OnAddedFigure: the figure template has no FigureView");
        return;
    }
    view->Init(figure, *_gameConfig);
    if (_slotCount > 0) {
        // The slot the round gave it (a restored round's figures keep theirs), else the first free.
        Insert(view, FreeSlot(_pocket ? _pocket->SlotOf(figure.Id()) : -1));
    } else {
        _figureViews.emplace_back(view);
    }
    RefreshPositions(AddDuration);
}

void PocketView::RemoveFigure(Figure& figure) {
    auto* view = dynamic_cast<FigureView*>(figure.View());
    const int index = IndexOf(view);
    if (index < 0) return;
    _lastIndex = index;
    _figureViews.erase(_figureViews.begin() + index);
    if (_slotCount > 0) {
        _lastSlot = _slots[static_cast<size_t>(index)];
        _slots.erase(_slots.begin() + index);
    }
    RefreshPositions(MoveDuration);
}

void PocketView::AddedFigure(Figure& figure) {
    auto* view = dynamic_cast<FigureView*>(figure.View());
    if (!view || IndexOf(view) >= 0) return;
    if (_slotCount > 0) {
        Insert(view, FreeSlot(_lastSlot));
        view->SetParent(_contentRt.Get());
        RefreshPositions(MoveDuration);
        return;
    }
    if (_lastIndex >= 0 && _lastIndex < static_cast<int32_t>(_figureViews.size()))
        _figureViews.insert(_figureViews.begin() + _lastIndex, engine::Ref<FigureView>(view));
    else
        _figureViews.emplace_back(view);
    // Moved under the content before the positions are refreshed, so the glide runs in the
    // content's space from where the figure was let go.
    view->SetParent(_contentRt.Get());
    RefreshPositions(MoveDuration);
}

void PocketView::RefreshPositions(float duration) {
    // Views destroyed behind our back (scene teardown, a placed figure) leave the row.
    if (_slotCount > 0) {
        // Runs backwards because erasing shifts the later entries, and removes from both lists at
        // once to keep them parallel.
        for (size_t i = _figureViews.size(); i-- > 0;)
            if (!_figureViews[i].IsValid()) {
                _figureViews.erase(_figureViews.begin() + static_cast<std::ptrdiff_t>(i));
                _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(i));
            }
        RefreshTray(duration);
        return;
    }
    std::erase_if(_figureViews, [](const engine::Ref<FigureView>& v) { return !v.IsValid(); });
    float h = 0.f;
    for (const auto& v : _figureViews) h = std::max(h, v->GetTransform()->Size().y);
    // With a space of 10 and widths of 100 and 60, the centres land at 60 and 150 and the row ends
    // at 190, with the space kept at both ends.
    float x = _space;
    for (const auto& v : _figureViews) {
        const engine::Vec2 size = v->GetTransform()->Size();
        v->SetAnchoredPosition({x + size.x * 0.5f, h * 0.5f}, duration);
        x += size.x + _space;
    }
    ResizeContentContainer({x, h}, duration);
}

float PocketView::TrayScale(engine::Vec2 area, int slots) const {
    // The whole set's largest sizes; without a configured set, the figures on hand.
    engine::Vec2 largest = _largestFigure;
    if (!(largest.x > 0.f && largest.y > 0.f))
        for (const auto& v : _figureViews) {
            const engine::Vec2 size = v->GetTransform()->Size();
            largest = {std::max(largest.x, size.x), std::max(largest.y, size.y)};
        }
    const float inner = 2.f * FigureMargin;
    const float wellWidth = area.x / static_cast<float>(std::max(slots, 1)) - SlotGap - inner;
    const float wellHeight = area.y - 2.f * SlotInset - inner;
    // The tighter side wins: a largest figure of 300 by 200 in a well of 150 by 140 allows 0.5 and
    // 0.7, so 0.5 is used unless the maximum is lower. A well too small to leave a positive scale
    // yields the maximum instead.
    float scale = _trayMaxScale;
    if (largest.x > 0.f) scale = std::min(scale, wellWidth / largest.x);
    if (largest.y > 0.f) scale = std::min(scale, wellHeight / largest.y);
    return scale > 0.f ? scale : _trayMaxScale;
}

void PocketView::RefreshTray(float duration) {
    engine::RectTransform* content = _contentRt.Get();
    engine::RectTransform* parent = content ? content->GetParent() : nullptr;
    if (!parent) return;
    const engine::Vec2 area = parent->Size();
    int slots = _slotCount;
    for (int s : _slots) slots = std::max(slots, s + 1);
    // One scale for all figures, chosen for the area, so a refill, taking a figure out or putting
    // it back zooms nothing.
    if (!(_trayScale > 0.f) || !(area == _trayArea)) {
        _trayScale = TrayScale(area, slots);
        _trayArea = area;
    }
    const float scale = _trayScale;
    // The content fills the tray exactly at that scale, so slot k is centred at (k + 0.5) / n of
    // the tray's width whatever the figures.
    const engine::Vec2 size{area.x / scale, area.y / scale};
    // For a 900 by 200 tray, scale 0.5 and three slots, the content is 1800 by 400 and a slot is
    // 600 wide; centres at 300, 900 and 1500 show at 150, 450 and 750.
    const float slotWidth = size.x / static_cast<float>(slots);
    for (size_t i = 0; i < _figureViews.size(); ++i)
        _figureViews[i]->SetAnchoredPosition(
            {(static_cast<float>(_slots[i]) + 0.5f) * slotWidth, size.y * 0.5f}, duration);
    ResizeContent(size, _trayMaxScale, duration);
}

void PocketView::ResizeContentContainer(engine::Vec2 size, float duration) {
    ResizeContent(size, MaxScale, duration);
}

void PocketView::ResizeContent(engine::Vec2 size, float maxScale, float duration) {
    engine::RectTransform* content = _contentRt.Get();
    if (!content) return;
    // A size animation left from an earlier refresh would keep writing over the sizes set below.
    engine::Tweens::Kill(content);
    const engine::Vec2 previous = content->Size();
    // The final size is in place while ResizeInParent runs; the previous one is then restored as
    // the start of the size animation.
    content->SetSize(size);
    RectTransformExtension::ResizeInParent(content, 0.f, maxScale, duration);
    content->SetSize(previous);
    if (duration <= 0.f)
        content->SetSize(size);
    else
        engine::Tweens::SizeTo(content, size, duration);
}

// The handler captures this view, so the pocket must not call it afterwards.
void PocketView::OnDestroy() { _onAdded.Disconnect(); }

}  // namespace tavik::mirrun
