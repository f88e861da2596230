/*
 * Builds a figure's cells and two offset tables once, in the constructor, and manages the lists
 * that hold figures. CellOffsetsAt later only picks one of the tables by the parity of the column
 * shift. A container finds a figure to remove by its address, while the pocket keeps slots in a
 * separate list matched by id. SetSlot also drops the slots of figures not in the list, so each
 * figure must be added before SetSlot runs for the next one, or its slot is lost.
 */
#include "mirrun/rules/Figure.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace tavik::mirrun {

void Target::MoveTo(ITaskView& taskView) {
    if (_view) _view->MoveTo(taskView);
}

std::shared_ptr<Figure> Figure::Create(int32_t id, const HexBoardConfig& figureGrid, bool withTarget,
                                       int32_t targetId) {
    return std::make_shared<Figure>(Key{}, id, figureGrid, withTarget, targetId);
}

Figure::Figure(Key, int32_t id, const HexBoardConfig& figureGrid, bool withTarget, int32_t targetId)
    : _id(id) {
    const std::vector<engine::Vec2Int> indexes = figureGrid.GetIndexesForName(BoardConfig::FillName);
    _cells.reserve(indexes.size());
    for (engine::Vec2Int index : indexes) {
        _cells.push_back(Cell::Create(index));
        _cells.back()->SetFigureId(id);
    }
    if (_cells.empty()) {
        engine::Log::Error(engine::Format("Figure: figure grid of figure {0} has no \"fill\" cell", id));
        return;
    }
    if (withTarget) {
        const int32_t k = engine::Random::Shared().Range(0, static_cast<int32_t>(_cells.size()));
        _cells[static_cast<size_t>(k)]->AddedTarget(targetId);
    }
    // Grid indexes are bounded by the grid size, so these differences cannot overflow.
    const engine::Vec2Int first = indexes.front();
    _offsets.reserve(indexes.size());
    _offsetsOddShift.reserve(indexes.size());
    for (engine::Vec2Int index : indexes) {
        const engine::Vec2Int d = index - first;
        _offsets.push_back(d);
        // Corrects the row for the half-cell rise of odd columns. With the first cell in column 0,
        // a cell in column 1 gets +1 row; with the first cell in column 1, a cell in column 2 gets
        // -1; equal parity gives 0.
        _offsetsOddShift.push_back({d.x, d.y + (index.x & 1) - (first.x & 1)});
    }
}

const std::vector<engine::Vec2Int>& Figure::CellOffsetsAt(int64_t column) const {
    if (_cells.empty()) return _offsets;
    const int64_t shift = column - _cells.front()->Index().x;
    // A shift to the left is negative and -3 % 2 is -1 in C++, so the test is against 0, not 1.
    return shift % 2 != 0 ? _offsetsOddShift : _offsets;
}

void Figure::Destroy() {
    // The field is cleared before the view is called, so a nested Destroy finds null and does
    // nothing.
    IFigureView* view = std::exchange(_view, nullptr);
    if (view) view->Destroy();
}

void FiguresContainer::AddedFigure(std::shared_ptr<Figure> figure) {
    if (!figure) {
        engine::Log::Error("FiguresContainer.AddedFigure: figure is null");
        return;
    }
    // Taken before the move below, which leaves the parameter null.
    Figure& added = *figure;
    _figures.push_back(std::move(figure));
    // A listener may remove the figure again; the local reference keeps it alive for the call.
    std::shared_ptr<Figure> keep = added.shared_from_this();
    OnAddedFigure.Invoke(added);
}

void FiguresContainer::RemoveFigure(const Figure& figure) {
    auto it = std::find_if(_figures.begin(), _figures.end(),
                           [&](const std::shared_ptr<Figure>& f) { return f.get() == &figure; });
    if (it != _figures.end()) _figures.erase(it);
}

void Pocket::SetSlot(int32_t figureId, int32_t slot) {
    std::erase_if(_slots, [this, figureId](const std::pair<int32_t, int32_t>& e) {
        return e.first == figureId || std::none_of(_figures.begin(), _figures.end(),
                                                   [&e](const auto& f) { return f && f->Id() == e.first; });
    });
    _slots.emplace_back(figureId, slot);
}

int32_t Pocket::SlotOf(int32_t figureId) const {
    for (const auto& e : _slots)
        if (e.first == figureId) return e.second;
    return -1;
}

}  // namespace tavik::mirrun
