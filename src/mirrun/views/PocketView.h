#pragma once
// PocketView: lays the pocket's figures out and scales them to fit its parent.
//
// Two layouts. The row (SetSlots(0)): the figures side by side with `space` around them, the row
// scaled to fit, never above half size. The tray (SetSlots(n), the round screen uses 3): n evenly
// spaced slots across the whole parent; each figure keeps its slot while others are taken
// (a refused figure goes back to its own slot). All figures share one scale, the largest (up to
// `maxScale` of their board size) at which the widest and the tallest figure of the round's whole
// set of shapes fit a slot's well with FigureMargin to spare; so no figure ever reaches a well's
// edge and the scale never changes between refills. Either way a picked figure grows to board
// size.
//
// Ownership: the figure views are children of the row container (while in the row) or of the
// board's cell rectangle (while dragged); this view keeps checked references to those in the row.
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "mirrun/rules/Figure.h"

namespace engine {
class RectTransform;
}

namespace tavik::mirrun {

class FigureView;
class MirrunGameConfig;

class PocketView final : public engine::Component {
public:
    static constexpr float AddDuration = 0.2f;    // a new figure joins the row
    static constexpr float MoveDuration = 0.3f;   // a figure leaves or comes back
    static constexpr float MaxScale = 0.5f;       // the row's largest scale
    static constexpr float TrayMaxScale = 0.62f;  // the tray's
    // A slot's well in the tray: its share of the width less SlotGap, the height less SlotInset
    // above and below; a figure at rest keeps FigureMargin from every edge of it (tray units).
    static constexpr float SlotGap = 36.f;
    static constexpr float SlotInset = 20.f;
    static constexpr float FigureMargin = 22.f;

    // Scene references: the row container, the gap before, between and after the figures, and
    // the figure view template.
    void SetParts(engine::RectTransform* contentRt, float space, engine::Prefab figureTemplate,
                  engine::Vec2 cellSize = {160.f, 139.f});
    // The tray with `count` slots (0: the row) and its largest scale.
    void SetSlots(int count, float maxScale = TrayMaxScale);
    int SlotCount() const { return _slotCount; }
    // The slot each view in FigureViews() sits in (tray), in the same order.
    const std::vector<int>& Slots() const { return _slots; }

    // Stores both (the configuration is shared) and listens to the pocket's OnAddedFigure; measures
    // the configuration's figure shapes for the tray's scale.
    void Init(Pocket& pocket, std::shared_ptr<const MirrunGameConfig> config);
    // The largest width and the largest height among the configuration's figures at board size.
    engine::Vec2 LargestFigureSize() const { return _largestFigure; }
    // The size of a figure of these cells drawn with `cellSize` cells (what FigureView makes).
    static engine::Vec2 FigureSize(const Figure& figure, engine::Vec2 cellSize);
    // A new figure entered the pocket: a view is created, appended and the row re-laid (0.2 s).
    void OnAddedFigure(Figure& figure);
    // The figure leaves the row (dragged): remembers its slot, re-lays the row (0.3 s).
    void RemoveFigure(Figure& figure);
    // The figure comes back to the slot it was taken from (or the end), re-lays the row (0.3 s).
    void AddedFigure(Figure& figure);
    void RefreshPositions(float duration);
    void ResizeContentContainer(engine::Vec2 size, float duration);

    const std::vector<engine::Ref<FigureView>>& FigureViews() const { return _figureViews; }
    int32_t LastIndex() const { return _lastIndex; }
    engine::RectTransform* ContentRt() const { return _contentRt.Get(); }

protected:
    void OnDestroy() override;

private:
    int IndexOf(const FigureView* view) const;
    int FreeSlot(int preferred) const;
    void Insert(FigureView* view, int slot);
    void RefreshTray(float duration);
    float TrayScale(engine::Vec2 area, int slots) const;
    void ResizeContent(engine::Vec2 size, float maxScale, float duration);

    engine::Ref<engine::RectTransform> _contentRt;
    float _space = 40.f;
    engine::Prefab _figureTemplate;
    std::shared_ptr<const MirrunGameConfig> _gameConfig;
    Pocket* _pocket = nullptr;  // the round's; lives as long as the round scene
    engine::Connection _onAdded;
    std::vector<engine::Ref<FigureView>> _figureViews;
    int32_t _lastIndex = 0;
    int _slotCount = 0;
    float _trayMaxScale = TrayMaxScale;
    std::vector<int> _slots;  // tray: the slot of each view in _figureViews (ascending)
    int _lastSlot = -1;       // tray: the slot of the figure last taken out
    float _trayScale = 0.f;   // tray: the figures' scale, for the area below
    engine::Vec2 _trayArea;   // the area the scale was chosen for
    engine::Vec2 _cellSize{160.f, 139.f};
    engine::Vec2 _largestFigure;
};

}  // namespace tavik::mirrun
