/*
 * Builds the visible board from the model and keeps it fitted to the space around it. Init creates
 * the cells, marks, starting pieces and plate under one rectangle, measures them and scales the
 * result; LateUpdate repeats only the scaling when the surrounding area changes size. Hover checks
 * and drop hints share the ghost pictures, with the last shown figure id deciding when they need
 * replacing. World positions and board cells are converted both ways through the origin stored on
 * the rectangle, and a separate tap surface reports world points that fit this conversion.
 */
#include "mirrun/views/BoardView.h"

#include "core/persistence/PlayerLooks.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/rules/HexBoardExtensions.h"
#include "mirrun/views/BoardCellView.h"
#include "mirrun/views/CellView.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/HexCellObjects.h"
#include "util/RectTransformExtension.h"

namespace tavik::mirrun {

void BoardView::SetParts(engine::Prefab boardCellTemplate, engine::RectTransform* cellsParent,
                         engine::Prefab figureCellTemplate, engine::Vec2 cellSize) {
    _boardCellTemplate = std::move(boardCellTemplate);
    _cellsParent = cellsParent;
    _figureCellTemplate = std::move(figureCellTemplate);
    _cellSize = cellSize;
}

// The order of the steps matters: cells, marks and starting pieces are made first, then the
// rectangle is resized around them, then the plate is sized from the rectangle, and the scale
// comes last because it depends on whether a plate was added.
void BoardView::Init(Board& board, const MirrunGameConfig& config) {
    _board = &board;
    engine::RectTransform* parent = _cellsParent.Get();
    if (!parent) {
        engine::Log::Error("BoardView.Init: cellsParent is null");
        return;
    }
    // The lists run in parallel: entry i of the created cells belongs to board cell i, and entry i
    // of the placed pieces to occupied[i]. Keep the order in which they are filled.
    std::vector<CellIndex> indexes;
    std::vector<CellIndex> occupiedIndexes;
    std::vector<Cell*> occupied;
    for (const auto& bc : board.Cells()) {
        indexes.push_back(bc->Index());
        if (Cell* c = bc->GetCell()) {
            occupiedIndexes.push_back(bc->Index());
            occupied.push_back(c);
        }
    }
    std::vector<engine::GameObject*> cellObjects =
        AddedHexCells(indexes, _boardCellTemplate, _cellSize, parent, true);
    _boardCellViews.clear();
    _onCheckFigure.Disconnect();
    // Forgetting the last figure makes the next hover check set the ghosts of the new views.
    _ghostFigureId = -1;
    _cellSprites = config.CellSprites(PlayerLooks::ColorBlind());
    _onCheckFigure = board.OnCheckFigure.Connect([this](Figure& f) { OnCheckFigure(f); });
    // The marks come after all the cells and before the placed ones, so they show over the empty
    // cells and under the cells of placed figures.
    std::vector<engine::GameObject*> marks;
    if (_marksTemplate.IsValid()) marks = AddedHexCells(indexes, _marksTemplate, _cellSize, parent, true);
    for (size_t i = 0; i < cellObjects.size(); ++i) {
        BoardCellView* view = cellObjects[i] ? cellObjects[i]->GetComponent<BoardCellView>() : nullptr;
        if (view && i < marks.size() && marks[i]) {
            // Must come before Init, which reads the text. The null text means that a cell with
            // marks shows no index label.
            view->SetParts(marks[i]->GetComponent<engine::Animator>(), nullptr);
            if (engine::GameObject* ghost = marks[i]->FindChild("Ghost"))
                view->SetGhost(ghost->GetComponent<engine::Image>());
        }
        if (view) view->Init(board.Cells()[i]);
        // A missing view is stored as an empty reference too, so positions in this list still
        // match the board's cell order.
        _boardCellViews.emplace_back(view);
    }
    std::vector<engine::GameObject*> placed =
        AddedHexCells(occupiedIndexes, _figureCellTemplate, _cellSize, parent, true);
    // Each in the picture of the figure it came with (a board's own cells: figure 0).
    for (size_t i = 0; i < placed.size(); ++i)
        if (CellView* view = placed[i] ? placed[i]->GetComponent<CellView>() : nullptr)
            view->Init(*occupied[i], config.GetCellSprite(occupied[i]->FigureId(), PlayerLooks::ColorBlind()),
                       config);

    const engine::Vec2 shift = RectTransformExtension::ResizeForContent(parent);
    engine::GameObject* go = parent->GetGameObject();
    BoardCellSpace* space = go->GetComponent<BoardCellSpace>();
    if (!space) space = go->AddComponent<BoardCellSpace>();
    // The shift from the resize is kept because cell positions computed from an index alone no
    // longer match the rectangle's own space without it.
    space->Origin = shift;
    _plated = false;
    if (_plate.IsValid() && !indexes.empty()) AddPlate(indexes, config);
    FitCells();
}

void BoardView::FitCells() {
    engine::RectTransform* parent = _cellsParent.Get();
    engine::RectTransform* area = parent ? parent->GetParent() : nullptr;
    if (!area) return;
    const engine::Vec2 margin =
        _plated ? engine::Vec2{2.f * kPlateMargin.x, 2.f * kPlateMargin.y} : engine::Vec2{};
    const engine::Vec2 cells = parent->Size();
    const float s =
        RectTransformExtension::FitScale({cells.x + margin.x, cells.y + margin.y}, area->Size(), 0.f, 1.f);
    // A tween still running on the rectangle could overwrite the scale set next.
    engine::Tweens::Kill(parent);
    parent->SetLocalScale(s);
    // LateUpdate compares against this size, so a change of area leads to one new fit and not one
    // per frame.
    _fittedIn = area->Size();
}

void BoardView::AddPlate(const std::vector<CellIndex>& outline, const MirrunGameConfig& config) {
    // With plates configured per outline, a board gets the plate of its outline, and a board of
    // an outline without one gets none (a plate of another shape would show cells that are not
    // there). Without that list, the template's plate serves every board.
    const std::string* sprite = nullptr;
    if (!config._boardPlates.empty()) {
        sprite = config.GetBoardPlate(outline);
        if (!sprite) {
            engine::Log::Info(engine::Format("BoardView: no plate for a board of {0} cells", outline.size()));
            // Leaves _plated false, so FitCells reserves no margin for a plate that is not there.
            return;
        }
    }
    engine::RectTransform* parent = _cellsParent.Get();
    engine::GameObject* plate = _plate.Instantiate(parent);
    if (!plate) return;
    if (sprite)
        if (auto* image = plate->GetComponent<engine::Image>()) image->SetSprite(*sprite);
    // The high-contrast look darkens the plate under its light empty cells.
    if (PlayerLooks::HighContrast())
        if (auto* image = plate->GetComponent<engine::Image>()) image->SetColor(HighContrastPlateTint);
    // Plates are drawn around the board's cell box with a margin of 53 x 78.5 units on each side
    // (the side-5 hexagon's plate is 1226 x 1408 around its 1120 x 1251 cells).
    engine::RectTransform* prt = plate->GetTransform();
    const engine::Vec2 size = parent->Size();
    // Anchored to the lower left corner with a centred pivot, half the rectangle's size puts the
    // plate's middle on the middle of the cells: a width of 1120 gives x = 560.
    prt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    prt->SetPivot({0.5f, 0.5f});
    prt->SetSizeDelta({size.x + 2.f * kPlateMargin.x, size.y + 2.f * kPlateMargin.y});
    prt->SetAnchoredPosition(size * 0.5f);
    // First among its siblings, the plate is drawn behind the cells, although it is created after
    // them.
    prt->SetAsFirstSibling();
    _plated = true;
}

void BoardView::OnCheckFigure(const Figure& figure) {
    if (figure.Id() == _ghostFigureId || _cellSprites.empty()) return;
    _ghostFigureId = figure.Id();
    const int64_t n = static_cast<int64_t>(_cellSprites.size());
    // The double remainder keeps the index in range for negative ids: with 5 pictures, id 7 gives
    // 2 and id -1 gives (-1 + 5) % 5 = 4. The empty list was ruled out above, so n is not 0.
    const std::string& sprite = _cellSprites[static_cast<size_t>(((int64_t(figure.Id()) % n) + n) % n)];
    for (const auto& ref : _boardCellViews)
        if (BoardCellView* v = ref.Get()) v->SetGhostSprite(sprite);
}

void BoardView::LateUpdate() {
    // Before the board is built there is nothing to fit.
    if (!_board) return;
    engine::RectTransform* parent = _cellsParent.Get();
    engine::RectTransform* area = parent ? parent->GetParent() : nullptr;
    if (!area) return;
    const engine::Vec2 size = area->Size();
    if (size == _fittedIn) return;
    FitCells();
}

void BoardView::OnDestroy() {
    _onCheckFigure.Disconnect();
    // Stops the delayed call that ShowDrop starts, which holds a plain pointer to this view.
    engine::Tweens::Kill(this);
}

void BoardView::AddedFigure(Figure& figure) {
    // A figure without a view, or with a view of another type, is left alone.
    if (auto* view = dynamic_cast<FigureView*>(figure.View())) view->SetParent(_cellsParent.Get());
}

engine::Vec2 BoardView::CellSpacePosition(engine::Vec2Int index) const {
    return HexBoardExtensions::GetCellPosition(_cellSize, index);
}

engine::Vec2 BoardView::CellWorldPosition(engine::Vec2Int index) const {
    engine::RectTransform* parent = _cellsParent.Get();
    if (!parent) return {};
    engine::Vec2 origin{};
    if (auto* space = parent->GetGameObject()->GetComponent<BoardCellSpace>()) origin = space->Origin;
    const engine::Vec2 size = parent->Size();
    const engine::Vec2 pivot = parent->Pivot();
    // Subtracting size times pivot turns a point measured from the lower left corner into one
    // measured from the pivot, as TransformPoint expects. With width 1120 and pivot 0.5, x = 100
    // becomes -460.
    return parent->TransformPoint(CellSpacePosition(index) + origin -
                                  engine::Vec2{size.x * pivot.x, size.y * pivot.y});
}

}  // namespace tavik::mirrun

namespace tavik::mirrun {

BoardCell* BoardView::CellAtWorld(engine::Vec2 world) const {
    engine::RectTransform* parent = _cellsParent.Get();
    if (!_board || !parent) return nullptr;
    // The cell rectangle may be scaled to fit the screen: measure half a cell in world units.
    const engine::Vec2 a = parent->TransformPoint({0.f, 0.f});
    const engine::Vec2 b = parent->TransformPoint({0.f, _cellSize.y * 0.5f});
    // For a cell 139 high shown at half size, the reach is 139 * 0.5 * 0.5 = 34.75 world units.
    const float reach = (b - a).Length();
    BoardCell* best = nullptr;
    float bestDistance = reach;
    for (const auto& cell : _board->Cells()) {
        const float d = (CellWorldPosition(cell->Index()) - world).Length();
        // Starting from the reach rules out cells farther away. A point exactly at the limit still
        // counts, and of two equally near cells the later one in board order wins.
        if (d <= bestDistance) {
            bestDistance = d;
            best = cell.get();
        }
    }
    return best;
}

BoardCellView* BoardView::ViewOf(engine::Vec2Int index) const {
    // A view that has been destroyed, or whose board cell is gone, is passed over.
    for (const auto& ref : _boardCellViews)
        if (BoardCellView* v = ref.Get(); v && v->GetCell() && v->GetCell()->Index() == index) return v;
    return nullptr;
}

void BoardView::ShowDrop(const std::vector<BoardCell*>& cells, const std::string& sprite, float seconds) {
    // The earlier timer has to be cancelled first, or it would put out the new cells before their
    // time.
    engine::Tweens::Kill(this);
    PutOutDrop();
    for (BoardCell* cell : cells) {
        if (!cell) continue;
        BoardCellView* view = ViewOf(cell->Index());
        if (!view) continue;
        view->SetGhostSprite(sprite);
        // This lights the view only and leaves the model cell's selected state unchanged, which
        // lets PutOutDrop tell a hint from a real drag.
        view->OnRefreshSelected(true);
        _shownDrop.push_back(cell->Index());
    }
    // The next hover check shows its own figure's picture in the ghosts again.
    _ghostFigureId = -1;
    engine::Tweens::DelayedCall(this, seconds, [this] { PutOutDrop(); });
}

void BoardView::PutOutDrop() {
    for (engine::Vec2Int index : _shownDrop) {
        BoardCellView* view = ViewOf(index);
        BoardCell* cell = view ? view->GetCell() : nullptr;
        // A drag that marks the cell now keeps it lit.
        if (view && cell && !cell->IsSelected()) view->OnRefreshSelected(false);
    }
    _shownDrop.clear();
}

// The image is fully transparent and serves only as a surface for pointer hits. It starts with
// raycasts off, so the area does not listen until SetListening(true).
void BoardTapArea::Awake() {
    auto* hit = GetComponent<engine::Image>();
    if (!hit) hit = GetGameObject()->AddComponent<engine::Image>();
    hit->SetColor({1.f, 1.f, 1.f, 0.f});
    hit->raycastTarget = false;
}

void BoardTapArea::SetListening(bool listening) {
    // The image's raycast flag is itself the listening state; no second flag has to be kept in
    // step. Without an image the call has no effect.
    if (auto* hit = GetComponent<engine::Image>()) hit->raycastTarget = listening;
}

bool BoardTapArea::IsListening() const {
    auto* hit = GetComponent<engine::Image>();
    return hit && hit->raycastTarget;
}

void BoardTapArea::OnPointerClick(engine::PointerEventData& e) {
    // The handler is optional, and calling an empty std::function would throw.
    if (!IsListening() || !OnTap) return;
    // Reported in world space, the form CellAtWorld takes.
    OnTap(engine::RectTransform::ScreenToWorld(e.position));
}

}  // namespace tavik::mirrun
