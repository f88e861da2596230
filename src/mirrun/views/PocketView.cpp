#include "mirrun/views/PocketView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/views/FigureView.h"
#include "util/RectTransformExtension.h"

namespace tavik::mirrun {

void PocketView::SetParts(engine::RectTransform* contentRt, float space, engine::Prefab figureTemplate) {
    _contentRt = contentRt;
    _space = space;
    _figureTemplate = std::move(figureTemplate);
}

void PocketView::Init(Pocket& pocket, std::shared_ptr<const MirrunGameConfig> config) {
    _gameConfig = std::move(config);
    _onAdded = pocket.OnAddedFigure.Connect([this](Figure& f) { OnAddedFigure(f); });
    _figureViews.clear();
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
    _figureViews.emplace_back(view);
    RefreshPositions(AddDuration);
}

void PocketView::RemoveFigure(Figure& figure) {
    auto* view = dynamic_cast<FigureView*>(figure.View());
    const int index = IndexOf(view);
    if (index < 0) return;
    _lastIndex = index;
    _figureViews.erase(_figureViews.begin() + index);
    RefreshPositions(MoveDuration);
}

void PocketView::AddedFigure(Figure& figure) {
    auto* view = dynamic_cast<FigureView*>(figure.View());
    if (!view || IndexOf(view) >= 0) return;
    if (_lastIndex >= 0 && _lastIndex < static_cast<int32_t>(_figureViews.size()))
        _figureViews.insert(_figureViews.begin() + _lastIndex, engine::Ref<FigureView>(view));
    else
        _figureViews.emplace_back(view);
    view->SetParent(_contentRt.Get());
    RefreshPositions(MoveDuration);
}

void PocketView::RefreshPositions(float duration) {
    // Views destroyed behind our back (scene teardown, a placed figure) leave the row.
    std::erase_if(_figureViews, [](const engine::Ref<FigureView>& v) { return !v.IsValid(); });
    float h = 0.f;
    for (const auto& v : _figureViews) h = std::max(h, v->GetTransform()->Size().y);
    float x = _space;
    for (const auto& v : _figureViews) {
        const engine::Vec2 size = v->GetTransform()->Size();
        v->SetAnchoredPosition({x + size.x * 0.5f, h * 0.5f}, duration);
        x += size.x + _space;
    }
    ResizeContentContainer({x, h}, duration);
}

void PocketView::ResizeContentContainer(engine::Vec2 size, float duration) {
    engine::RectTransform* content = _contentRt.Get();
    if (!content) return;
    engine::Tweens::Kill(content);
    const engine::Vec2 previous = content->Size();
    content->SetSize(size);
    RectTransformExtension::ResizeInParent(content, 0.f, MaxScale, duration);
    content->SetSize(previous);
    if (duration <= 0.f)
        content->SetSize(size);
    else
        engine::Tweens::SizeTo(content, size, duration);
}

void PocketView::OnDestroy() { _onAdded.Disconnect(); }

}  // namespace tavik::mirrun
