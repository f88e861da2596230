#pragma once
// A figure the player drags from the pocket onto the board, and the containers of figures.
//
// Ownership: figures are always held by std::shared_ptr (Figure::Create). The pocket holds the
// figures offered to the player until the round removes them; whoever else needs one across
// frames (the round view animating it back, a touch handler) keeps a shared_ptr or weak_ptr
// taken with shared_from_this() / weak_from_this(). A figure holds its cells; after a successful
// drop the board cells hold them as well. The figure's view is not owned (see ViewInterfaces.h).
//
// Events pass the figure by reference, valid for the call.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "mirrun/rules/BoardConfig.h"
#include "mirrun/rules/Cell.h"
#include "mirrun/rules/ViewInterfaces.h"

namespace tavik::mirrun {

class Figure : public std::enable_shared_from_this<Figure> {
    struct Key {};

public:
    // Builds the cells from the "fill" positions of the figure grid, in grid order (so the first
    // cell is the lowest cell of the leftmost filled column). With `withTarget`, one cell chosen
    // uniformly at random (engine::Random::Shared()) gets a target of `targetId`. A grid without a
    // "fill" position is an authoring error: it is logged and gives a figure that never fits.
    static std::shared_ptr<Figure> Create(int32_t id, const HexBoardConfig& figureGrid,
                                          bool withTarget = false, int32_t targetId = 0);
    Figure(Key, int32_t id, const HexBoardConfig& figureGrid, bool withTarget, int32_t targetId);
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;

    // Serial number given by the round; the views also pick the cell picture with it.
    int32_t Id() const { return _id; }
    const std::vector<std::shared_ptr<Cell>>& Cells() const { return _cells; }

    IFigureView* View() const { return _view; }
    void SetView(IFigureView* view) { _view = view; }
    // Destroys the view (and whatever is still inside it) and forgets it. Nothing without a view.
    void Destroy();

    // Raise the matching events with this figure.
    void TouchBegan(engine::Vec2 position) { OnTouchBegan.Invoke(*this, position); }
    void TouchMoved(engine::Vec2 position) { OnTouchMoved.Invoke(*this, position); }
    void TouchEnded() { OnTouchEnded.Invoke(*this); }

    // Offsets of every cell from the first cell (first entry (0, 0)) for a placement whose first
    // cell lies in board column `column`. Odd columns sit half a cell higher, so a placement moved
    // by an odd number of columns moves the cells in columns of the other parity than the first
    // cell's one row more or less. The drop mapping, the shape check and the fit test all place a
    // figure through this one function, so they cannot disagree on its shape. Empty for a figure
    // without cells.
    const std::vector<engine::Vec2Int>& CellOffsetsAt(int64_t column) const;

    engine::Event<Figure&, engine::Vec2> OnTouchBegan;  // the user pressed the figure
    engine::Event<Figure&, engine::Vec2> OnTouchMoved;  // the user moved it
    engine::Event<Figure&> OnTouchEnded;                // released, or the touch was cancelled

private:
    int32_t _id = 0;
    std::vector<std::shared_ptr<Cell>> _cells;
    // Prepared once: the offsets for an even and for an odd column shift.
    std::vector<engine::Vec2Int> _offsets;
    std::vector<engine::Vec2Int> _offsetsOddShift;
    IFigureView* _view = nullptr;
};

// A list of figures with an event when one is added.
class FiguresContainer {
public:
    FiguresContainer() = default;
    FiguresContainer(const FiguresContainer&) = delete;
    FiguresContainer& operator=(const FiguresContainer&) = delete;
    virtual ~FiguresContainer() = default;

    const std::vector<std::shared_ptr<Figure>>& Figures() const { return _figures; }
    bool IsEmpty() const { return _figures.empty(); }
    // Appends the figure (the container now holds it), then raises OnAddedFigure. A null figure
    // is logged and ignored.
    void AddedFigure(std::shared_ptr<Figure> figure);
    // Removes the figure silently; nothing if it is not here.
    void RemoveFigure(const Figure& figure);

    engine::Event<Figure&> OnAddedFigure;

protected:
    std::vector<std::shared_ptr<Figure>> _figures;
};

// The figures offered to the player, each with the place (slot) it was given in the pocket: the
// round gives a refill's figures the slots 0, 1, 2 ... in order; a figure keeps its slot while the
// others are taken.
class Pocket : public FiguresContainer {
public:
    // The slot of the figure with that id: set before the figure is added (so OnAddedFigure's
    // listeners see it); slots of figures no longer in the pocket are forgotten.
    void SetSlot(int32_t figureId, int32_t slot);
    // The slot given to the figure with that id, or -1.
    int32_t SlotOf(int32_t figureId) const;

private:
    std::vector<std::pair<int32_t, int32_t>> _slots;  // (figure id, slot)
};

}  // namespace tavik::mirrun
