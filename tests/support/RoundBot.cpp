/*
 * Plays a round without a screen: it tries the pocket's figures on the board's cells, picks the
 * move that completes the most lines and drops the figure through its touch methods. Init must
 * come first; it keeps plain pointers to the round's objects and gives a view to each figure added
 * from then on. Those views belong to the bot and hold the positions that stand in for a figure on
 * screen. Step makes one move and PlayUntilEnd repeats it.
 */
#include "support/RoundBot.h"

#include <algorithm>
#include <unordered_set>

#include "mirrun/rules/HexBoardExtensions.h"

namespace roundtest {

using tavik::HexBoardExtensions;
using tavik::mirrun::BoardCell;
using tavik::mirrun::Figure;

// Shifts all cells by one offset, so the shape is kept and its first cell lands exactly on start.
// A figure without cells ends up with no positions.
void BotFigureView::PlaceFirstCellOver(engine::Vec2Int start) {
    _positions.clear();
    const auto& cells = _figure->Cells();
    if (cells.empty()) return;
    engine::Vec2 move = HexBoardExtensions::GetCellPosition(kBotCellSize, start) -
                        HexBoardExtensions::GetCellPosition(kBotCellSize, cells.front()->Index());
    for (const auto& c : cells)
        _positions.push_back(HexBoardExtensions::GetCellPosition(kBotCellSize, c->Index()) + move);
}

void BotFigureView::PlaceOffBoard() { PlaceFirstCellOver({-1000, -1000}); }

// The round (and its pocket) may already be gone: a test that keeps a figure beyond both clears
// the figure's view itself.
RoundBot::~RoundBot() = default;

void RoundBot::Init(tavik::mirrun::Board& b, tavik::mirrun::Pocket& p,
                    const std::vector<std::shared_ptr<tavik::mirrun::Task>>* t, tavik::mirrun::Scores* s) {
    board = &b;
    pocket = &p;
    tasks = t;
    scores = s;
    ++initCalls;
    // Figures already in the pocket are only counted; the handler below sees later ones.
    figuresSeenAtInit = static_cast<int>(p.Figures().size());
    // The handler captures this, so the bot must stay at the same address while connected.
    _addedConnection = p.OnAddedFigure.Connect([this](Figure& figure) {
        auto view = std::make_unique<BotFigureView>(figure);
        figure.SetView(view.get());
        _views[figure.Id()] = std::move(view);
    });
}

BotFigureView* RoundBot::ViewOf(const Figure& figure) const {
    auto it = _views.find(figure.Id());
    return it == _views.end() ? nullptr : it->second.get();
}

// Moves the figure's view as a side effect, so the view is left at the last place tried. A figure
// without a view completes no lines.
int RoundBot::LinesCompletedBy(Figure& figure, engine::Vec2Int start) const {
    BotFigureView* view = ViewOf(figure);
    if (!view) return 0;
    view->PlaceFirstCellOver(start);
    std::vector<BoardCell*> cells = board->GetSelectedBoardCells(figure);
    std::unordered_set<const BoardCell*> covered(cells.begin(), cells.end());
    int lines = 0;
    for (const auto& line : board->Lines()) {
        bool full = true;
        // A cell counts as filled if it is taken already or would be covered by this figure.
        for (const BoardCell* c : line.Cells()) full = full && (!c->IsFree() || covered.count(c) != 0);
        if (full) ++lines;
    }
    return lines;
}

std::optional<BotMove> RoundBot::ChooseMove() const {
    if (!board || !pocket) return std::nullopt;
    std::optional<BotMove> best;
    for (const auto& figure : pocket->Figures()) {
        for (const auto& cell : board->Cells()) {
            if (!board->IsCanAddFigureForCell(cell->Index(), *figure)) continue;
            int lines = LinesCompletedBy(*figure, cell->Index());
            // The first legal move is taken even with 0 lines, and later ones must beat it: counts
            // of 0, 1, 1 keep the second move. The stored pointer does not keep the figure alive.
            if (!best || lines > best->lines) best = BotMove{figure.get(), cell->Index(), lines};
        }
    }
    return best;
}

void RoundBot::Drop(Figure& figure, engine::Vec2Int start) {
    // Holds a share of the figure until the end, because the drop may make the pocket let go of it
    // while its own method is still running.
    std::shared_ptr<Figure> keep = figure.shared_from_this();
    figure.TouchBegan({0.f, 0.f});
    // Placed after the touch begins and before it moves, so the move and the release both work
    // with the new positions.
    if (BotFigureView* view = ViewOf(figure)) view->PlaceFirstCellOver(start);
    figure.TouchMoved({0.f, 0.f});
    figure.TouchEnded();
}

void RoundBot::DropOffBoard(Figure& figure) {
    std::shared_ptr<Figure> keep = figure.shared_from_this();
    figure.TouchBegan({0.f, 0.f});
    if (BotFigureView* view = ViewOf(figure)) view->PlaceOffBoard();
    figure.TouchMoved({0.f, 0.f});
    figure.TouchEnded();
}

// False means there is no running game or no figure fits anywhere; nothing has been dropped then.
bool RoundBot::Step() {
    if (!_game || _game->GameState != tavik::GameStateType::Play) return false;
    std::optional<BotMove> move = ChooseMove();
    if (!move) return false;
    Drop(*move->figure, move->start);
    return true;
}

int RoundBot::PlayUntilEnd(int maxDrops) {
    // The limit is tested before Step, so a maxDrops of 0 drops nothing. A result below maxDrops
    // means Step found no further move.
    int drops = 0;
    while (drops < maxDrops && Step()) ++drops;
    return drops;
}

}  // namespace roundtest
