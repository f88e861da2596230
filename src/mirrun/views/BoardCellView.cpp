/*
 * Connects one board cell of the model to its picture. Init subscribes to the cell's events and
 * registers the view; hover changes then become animator triggers, and a placed cell's view is
 * moved to this position. Destruction undoes the subscriptions and the registration.
 */
#include "mirrun/views/BoardCellView.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mirrun/views/CellView.h"

namespace tavik::mirrun {

void BoardCellView::SetParts(engine::Animator* animator, engine::Text* text) {
    _animator = animator;
    _text = text;
}

void BoardCellView::Init(const std::shared_ptr<BoardCell>& cell) {
    if (!cell) {
        engine::Log::Error("BoardCellView.Init: cell is null");
        return;
    }
    _cell = cell;
    _onSelected = cell->OnRefreshSelected.Connect([this](bool s) { OnRefreshSelected(s); });
    _onConnect = cell->OnConnectCell.Connect([this](Cell& c) { OnConnectCell(c); });
    cell->SetView(this);
    // The label is written only here, so a text has to be given to SetParts before Init.
    if (engine::Text* text = _text.Get())
        text->SetText(engine::Format("{0}:{1}", cell->Index().x, cell->Index().y));
}

void BoardCellView::SetGhost(engine::Image* ghost) { _ghost = ghost; }

engine::Image* BoardCellView::GetGhost() const { return _ghost.Get(); }

void BoardCellView::SetGhostSprite(const std::string& sprite) {
    engine::Image* ghost = _ghost.Get();
    if (ghost && ghost->GetSprite().Path() != sprite) ghost->SetSprite(sprite);
}

void BoardCellView::OnRefreshSelected(bool selected) {
    if (selected == _isSelected) return;
    // Recorded before the animator is looked up, so IsSelected stays right without one.
    _isSelected = selected;
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // Both are reset first, or a trigger still pending from a quick earlier change could fire as
    // well.
    animator->ResetTrigger(SelectedTrigger);
    animator->ResetTrigger(UnselectedTrigger);
    animator->SetTrigger(selected ? SelectedTrigger : UnselectedTrigger);
}

void BoardCellView::OnConnectCell(Cell& cell) {
    auto* view = dynamic_cast<CellView*>(cell.View());
    if (!view) return;
    engine::RectTransform* rt = GetTransform();
    // The view goes under this view's parent, the space in which the anchored position is
    // measured.
    view->SetParent(rt->GetParent(), rt->AnchoredPosition());
}

void BoardCellView::OnDestroy() {
    _onSelected.Disconnect();
    _onConnect.Disconnect();
    // Another view may have registered on the cell since; its registration must stay.
    if (auto cell = _cell.lock())
        if (cell->View() == this) cell->SetView(nullptr);
}

}  // namespace tavik::mirrun
