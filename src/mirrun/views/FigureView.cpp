/*
 * Draws a figure as a group of cell views and turns finger or key input into the figure's touch
 * events. Both kinds of input share _touching, _finger and EndTouch, while _keyTouch makes the
 * pointer handlers stand aside. A key touch runs from BeginKeyTouch through MoveKeyTouch calls to
 * EndKeyTouch or CancelKeyTouch. During a hold, LateUpdate reports the figure again whenever its
 * cell positions have changed. The round may place or destroy the figure inside one of these
 * events, so the code checks for that before moving the view afterwards.
 */
#include "mirrun/views/FigureView.h"

#include "core/persistence/PlayerLooks.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/views/CellView.h"
#include "mirrun/views/HexCellObjects.h"
#include "mirrun/views/ShiftPositionRt.h"
#include "util/RectTransformExtension.h"

namespace tavik::mirrun {

// Has to run before Init, which builds the cells from this template and size.
void FigureView::SetParts(engine::Prefab cellTemplate, engine::Vec2 cellSize, ShiftPositionRt* shift) {
    _cellTemplate = std::move(cellTemplate);
    _cellSize = cellSize;
    _shiftPositionRt = shift;
}

void FigureView::Init(Figure& figure, const MirrunGameConfig& config) {
    _figure = figure.weak_from_this();
    figure.SetView(this);
    engine::RectTransform* rt = GetTransform();
    GetGameObject()->SetName(engine::Format("Figure_{0}", figure.Id()));

    std::vector<CellIndex> indexes;
    indexes.reserve(figure.Cells().size());
    for (const auto& c : figure.Cells()) indexes.push_back(c->Index());
    std::vector<engine::GameObject*> created = AddedHexCells(indexes, _cellTemplate, _cellSize, rt, true);

    const std::string sprite = config.GetCellSprite(figure.Id(), PlayerLooks::ColorBlind());
    _cellsViews.clear();
    for (size_t i = 0; i < created.size(); ++i) {
        CellView* view = created[i] ? created[i]->GetComponent<CellView>() : nullptr;
        if (view) view->Init(*figure.Cells()[i], sprite, config);
        // A missing view is stored as null rather than skipped, so an index here still matches the
        // same index in the figure's cells.
        _cellsViews.emplace_back(view);
    }
    RectTransformExtension::ResizeForContent(rt);
}

void FigureView::SetParent(engine::RectTransform* parent) {
    // Both tweens stop before the parent changes, as their targets belong to the old place. Only
    // the scale is started again here; the caller sets the new position through
    // SetAnchoredPosition.
    _tweenerPosition.Kill();
    _tweenerPosition = {};
    _tweenerScale.Kill();
    _tweenerScale = {};
    engine::RectTransform* rt = GetTransform();
    rt->SetParent(parent, true);
    rt->SetAsLastSibling();
    _tweenerScale = engine::Tweens::ScaleTo(rt, 1.f, ScaleDuration);
}

void FigureView::SetAnchoredPosition(engine::Vec2 position, float animationDuration) {
    _tweenerPosition.Kill();
    _tweenerPosition = {};
    engine::RectTransform* rt = GetTransform();
    if (animationDuration > 0.f)
        _tweenerPosition = engine::Tweens::MoveAnchored(rt, position, animationDuration);
    else
        rt->SetAnchoredPosition(position);
}

std::vector<engine::Vec2> FigureView::GetCellsPositions() const {
    // The figure's final layout: every cell at its place in the unscaled figure, around the
    // figure's pivot as it is drawn now. While the figure still grows to board size after the
    // pick-up (or shrinks on its way back) the drawn cells sit closer together than the board's
    // cells; mapping those would put a shrunken figure on the board.
    std::vector<engine::Vec2> out;
    out.reserve(_cellsViews.size());
    const engine::RectTransform* rt = GetTransform();
    engine::RectTransform* parent = rt->GetParent();
    engine::Vec2 base{};
    if (parent) {
        const engine::Vec2 size = parent->Size();
        const engine::Vec2 pivot = parent->Pivot();
        // Shifts the origin from the parent's pivot to its corner: a 600 by 800 parent with a
        // centred pivot adds (300, 400), so a figure at local (-100, 50) maps to (200, 450). A
        // parent with a BoardCellSpace then has that origin taken off.
        base = {size.x * pivot.x, size.y * pivot.y};
        if (auto* space = parent->GetGameObject()->GetComponent<BoardCellSpace>()) base -= space->Origin;
    }
    const engine::Vec2 pivotInParent = rt->LocalPosition() + base;
    for (const auto& ref : _cellsViews) {
        CellView* view = ref.Get();
        if (!view || view->GetTransform()->GetParent() != rt) {
            // A cell view that is gone or has left the figure maps nowhere (the board refuses
            // the drop).
            out.push_back({-1e9f, -1e9f});
            // The far-off entry still fills its slot, because MoveKeyTouch picks its cell by index
            // in this result.
            continue;
        }
        const engine::RectTransform* crt = view->GetTransform();
        const engine::Rect r = crt->GetRect();
        // Adds the middle of the cell's rectangle to its local position, so the result is the
        // cell's centre wherever its pivot lies. The figure's own scale is left out on purpose.
        const engine::Vec2 centre = crt->LocalPosition() + engine::Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        out.push_back(pivotInParent + centre);
    }
    return out;
}

void FigureView::Destroy() { engine::Object::Destroy(GetGameObject()); }

// Puts the view at the pointer and then applies the shift again, as the move has just overwritten
// the shifted place. The start position has to be refreshed first, so that the offset counts from
// the new place.
void FigureView::PlaceAtWorld(engine::Vec2 world) {
    GetTransform()->SetWorldPosition(world);
    if (ShiftPositionRt* shift = _shiftPositionRt.Get()) {
        shift->RefreshStartPosition();
        shift->ApplyOffset();
    }
}

void FigureView::OnTouchedBegan(engine::PointerEventData& e) {
    if (_keyTouch) return;
    _putBack = false;
    TouchWidget::OnTouchedBegan(e);
    std::shared_ptr<Figure> figure = _figure.lock();
    // With the figure gone, _touching stays false, and the later moves and the end of this touch
    // do nothing.
    if (!figure) return;
    _touching = true;
    // An empty list differs from the positions of a figure with cells, so the next LateUpdate
    // reports them even if nothing has moved.
    _checkedPositions.clear();
    const engine::Vec2 p = ConvertTo2DWorldPosition(e.position);
    _finger = p;
    if (ShiftPositionRt* shift = _shiftPositionRt.Get()) shift->Run();
    figure->TouchBegan(p);
    // The round may have placed or dropped the figure from inside the event.
    if (!GetGameObject()->IsDestroying()) PlaceAtWorld(p);
}

void FigureView::OnTouchedMoved(engine::PointerEventData& e) {
    if (_keyTouch) return;
    TouchWidget::OnTouchedMoved(e);
    std::shared_ptr<Figure> figure = _figure.lock();
    if (!figure || !_touching) return;
    const engine::Vec2 p = ConvertTo2DWorldPosition(e.position);
    _finger = p;
    // Sent before the view is moved, so the handlers still see the previous place; LateUpdate
    // reports the new one.
    figure->TouchMoved(p);
    if (!GetGameObject()->IsDestroying()) PlaceAtWorld(p);
}

void FigureView::OnTouchedEnded(engine::PointerEventData& e) {
    if (_keyTouch) return;
    TouchWidget::OnTouchedEnded(e);
    EndTouch();
}

void FigureView::OnTouchedCancel(engine::PointerEventData& e) {
    if (_keyTouch) return;
    TouchWidget::OnTouchedCancel(e);
    // Only the cancel of the followed finger ends the drag; another finger's cancel is ignored.
    if (e.pointerId == _touchPointerId) EndTouch();
}

// Refuses while a finger or another key touch holds the figure. The flags are set before
// TouchBegan, whose handlers may already end the touch; true therefore only means that it began,
// and the caller has to check whether it still holds.
bool FigureView::BeginKeyTouch() {
    std::shared_ptr<Figure> figure = _figure.lock();
    if (!figure || !IsInteractable() || !IsActiveAndEnabled() || IsTouched() || _touching ||
        GetGameObject()->IsDestroying())
        return false;
    _keyTouch = true;
    _touching = true;
    _putBack = false;
    _checkedPositions.clear();
    // Taken before TouchBegan, whose handlers may move the figure; CancelKeyTouch returns it here.
    _keyHome = GetTransform()->WorldPosition();
    _finger = _keyHome;
    SetKeyLook(true);
    figure->TouchBegan(_keyHome);
    return true;
}

void FigureView::MoveKeyTouch(size_t cell, engine::Vec2 position, float duration) {
    if (!_keyTouch || GetGameObject()->IsDestroying()) return;
    std::shared_ptr<Figure> figure = _figure.lock();
    const std::vector<engine::Vec2> cells = GetCellsPositions();
    if (!figure || cell >= cells.size()) return;
    // Moves the whole figure by what the chosen cell lacks: with that cell at (120, 80) and a
    // wanted position of (200, 80), the figure goes 80 to the right. Both values are read at the
    // same moment, so this also holds when a new step interrupts a glide.
    SetAnchoredPosition(GetTransform()->AnchoredPosition() + (position - cells[cell]), duration);
    _finger = GetTransform()->WorldPosition();
    figure->TouchMoved(_finger);
}

void FigureView::EndKeyTouch() {
    if (!_keyTouch) return;
    // Jumps to the end of the glide, so that the drop is judged at the cell aimed at and not
    // halfway to it.
    _tweenerPosition.Complete();
    _tweenerPosition = {};
    _keyTouch = false;
    SetKeyLook(false);
    EndTouch();
}

void FigureView::CancelKeyTouch() {
    if (!_keyTouch) return;
    _tweenerPosition.Kill();
    _tweenerPosition = {};
    // Released far from any board cell, so the round refuses it whatever the layout; then shown
    // where it was picked up, where the pocket's glide back starts (a tween reads its start value
    // at its first step).
    GetTransform()->SetWorldPosition(_keyHome + engine::Vec2{0.f, -100000.f});
    _keyTouch = false;
    // Set before EndTouch, so it already holds while the TouchEnded handlers run. It stays set
    // until the next touch begins.
    _putBack = true;
    SetKeyLook(false);
    EndTouch();
    if (!GetGameObject()->IsDestroying()) GetTransform()->SetWorldPosition(_keyHome);
}

void FigureView::SetKeyLook(bool keyHeld) {
    auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>();
    // A figure never held by keys needs no group, so none is added just to set full opacity.
    if (!group && !keyHeld) return;
    if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(keyHeld ? KeyAlpha : 1.f);
}

void FigureView::EndTouch() {
    if (!_touching) return;
    // Cleared before the event goes out, so a second end arriving from inside it returns early and
    // TouchEnded is sent once per touch.
    _touching = false;
    if (ShiftPositionRt* shift = _shiftPositionRt.Get()) shift->Finish();
    if (std::shared_ptr<Figure> figure = _figure.lock()) figure->TouchEnded();
}

void FigureView::LateUpdate() {
    if (!_touching || GetGameObject()->IsDestroying()) return;
    std::shared_ptr<Figure> figure = _figure.lock();
    if (!figure) return;
    std::vector<engine::Vec2> now = GetCellsPositions();
    // Catches movement without new input, such as the glide of a key step. A figure at rest sends
    // nothing.
    if (now == _checkedPositions) return;
    _checkedPositions = std::move(now);
    figure->TouchMoved(_finger);
}

void FigureView::OnDestroy() {
    // Clears the registration only if it is still this view's, so a newer view of the same figure
    // keeps its own.
    if (auto figure = _figure.lock())
        if (figure->View() == this) figure->SetView(nullptr);
}

}  // namespace tavik::mirrun
