#pragma once
// PocketView: lays the pocket's figures out in a row and scales the row to fit its parent, never
// above half size (pocket figures are never drawn larger than half their board size).
//
// Ownership: the figure views are children of the row container (while in the row) or of the
// board's cell rectangle (while dragged); this view keeps checked references to those in the row.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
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
    static constexpr float AddDuration = 0.2f;     // a new figure joins the row
    static constexpr float MoveDuration = 0.3f;    // a figure leaves or comes back
    static constexpr float MaxScale = 0.5f;

    // Scene references: the row container, the gap before, between and after the figures, and
    // the figure view template.
    void SetParts(engine::RectTransform* contentRt, float space, engine::Prefab figureTemplate);

    // Stores both (the configuration is shared) and listens to the pocket's OnAddedFigure.
    void Init(Pocket& pocket, std::shared_ptr<const MirrunGameConfig> config);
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

    engine::Ref<engine::RectTransform> _contentRt;
    float _space = 40.f;
    engine::Prefab _figureTemplate;
    std::shared_ptr<const MirrunGameConfig> _gameConfig;
    engine::Connection _onAdded;
    std::vector<engine::Ref<FigureView>> _figureViews;
    int32_t _lastIndex = 0;
};

}  // namespace tavik::mirrun
