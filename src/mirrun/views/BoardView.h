#pragma once
// BoardView: builds one board cell view per board cell and a cell view for every board cell that
// is occupied at the start, fits them into its cell rectangle, and is the parent under which
// dragged figures move.
//
// The cell rectangle (`cellsParent`) carries a BoardCellSpace marker: board cell (x, y) has its
// centre at HexBoardExtensions::GetCellPosition(cellSize, (x, y)) + Origin in the rectangle's
// lower-left-based space, whatever the board's shape, so the positions a figure view reports
// map back to the board cells they are drawn over. Whenever the rectangle's parent changes size
// (a window turned or resized), the cells are fitted into it again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/input/PointerEvents.h"
#include "mirrun/rules/Board.h"

namespace engine {
class RectTransform;
}

namespace tavik::mirrun {

class BoardCellView;
class MirrunGameConfig;

class BoardView final : public engine::Component {
public:
    // The plate's tint in the high-contrast look (PlayerLooks).
    static constexpr engine::Color HighContrastPlateTint{0.55f, 0.55f, 0.6f, 1.f};

    // Scene references: board cell template, the cell rectangle, the cell view template for cells
    // on the board at the start, and the size of one cell of both templates.
    void SetParts(engine::Prefab boardCellTemplate, engine::RectTransform* cellsParent,
                  engine::Prefab figureCellTemplate, engine::Vec2 cellSize);

    // Optional: each board cell's hover marks (an Animator over "Ghost" and "Highlight" children),
    // made at each cell's place after all the cells and given to its BoardCellView (set before
    // Init).
    void SetMarks(engine::Prefab marks) { _marksTemplate = std::move(marks); }
    // Optional picture drawn behind the cells, sized to the board (set before Init). When the
    // configuration lists plates per board outline, the board gets its outline's picture instead
    // of the template's, or no plate when its outline has none.
    void SetPlate(engine::Prefab plate) { _plate = std::move(plate); }
    // How far a plate reaches beyond the board's cell box, on each side, in cell units (the cell
    // template is 160 x 139).
    static constexpr engine::Vec2 kPlateMargin{53.f, 78.5f};

    // Builds the views (the board must outlive this view's use of it: the round owns both).
    void Init(Board& board, const MirrunGameConfig& config);
    // Makes the cell rectangle the parent of the figure's view (it grows to board size).
    void AddedFigure(Figure& figure);

    engine::RectTransform* CellsParent() const { return _cellsParent.Get(); }
    engine::Vec2 CellSize() const { return _cellSize; }
    // Board cell views in the board's cell order.
    const std::vector<engine::Ref<BoardCellView>>& BoardCellViews() const { return _boardCellViews; }
    Board* GetBoard() const { return _board; }
    // World (canvas) position of the centre of the board cell with that index.
    engine::Vec2 CellWorldPosition(engine::Vec2Int index) const;
    // The same centre where FigureView::GetCellsPositions reports it while the figure is over the
    // board: the cell rectangle's lower-left-based space less the BoardCellSpace origin.
    engine::Vec2 CellSpacePosition(engine::Vec2Int index) const;
    // The board cell whose centre is nearest to a world point, when the point lies within half a
    // cell's height of that centre (inside the hexagon, give or take its corners); null otherwise.
    BoardCell* CellAtWorld(engine::Vec2 world) const;
    // Lights `cells` with their hover marks (the ghost showing `sprite`) for `seconds` of game
    // time, then puts out those that no drag has marked meanwhile. A new call replaces the last.
    void ShowDrop(const std::vector<BoardCell*>& cells, const std::string& sprite, float seconds);
    // The board cells ShowDrop lit and has not put out yet.
    const std::vector<engine::Vec2Int>& ShownDrop() const { return _shownDrop; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void AddPlate(const std::vector<engine::Vec2Int>& outline, const MirrunGameConfig& config);
    // Scales the cells to fit the board's area, at most to full size, counting the plate's margin
    // around them when a plate is drawn (a tall board's plate stays off the hint row under it).
    void FitCells();
    // At each hover check: the board cells' ghosts show the checked figure's cell picture.
    void OnCheckFigure(const Figure& figure);
    BoardCellView* ViewOf(engine::Vec2Int index) const;
    void PutOutDrop();

    engine::Prefab _boardCellTemplate;
    engine::Ref<engine::RectTransform> _cellsParent;
    engine::Prefab _figureCellTemplate;
    engine::Vec2 _cellSize{160.f, 139.f};
    engine::Prefab _plate;
    engine::Prefab _marksTemplate;
    Board* _board = nullptr;
    std::vector<engine::Ref<BoardCellView>> _boardCellViews;
    std::vector<std::string> _cellSprites;  // figure cell pictures, by figure id (wrapping)
    int32_t _ghostFigureId = -1;            // the figure the ghosts show
    engine::Connection _onCheckFigure;
    engine::Vec2 _fittedIn{-1.f, -1.f};  // the parent size the cells were last fitted into
    bool _plated = false;                // a plate is drawn around the cells
    std::vector<engine::Vec2Int> _shownDrop;
};

// A tap surface over the board: while listening, a tap on it reports its world position (the
// hint that waits for a board cell). While not listening it takes no pointer at all, so it never
// stands in the way of a drag.
class BoardTapArea final : public engine::Component, public engine::IPointerClickHandler {
public:
    std::function<void(engine::Vec2 world)> OnTap;
    void SetListening(bool listening);
    bool IsListening() const;
    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void Awake() override;
};

}  // namespace tavik::mirrun
