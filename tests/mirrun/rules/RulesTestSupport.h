#pragma once
// Small helpers for the rules tests: a figure view that draws its figure over a chosen board cell,
// and an event recorder that writes one line per event into a shared list.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "mirrun/rules/Board.h"
#include "mirrun/rules/HexBoardExtensions.h"
#include "mirrun/rules/HexGrids.h"

namespace rules_test {

using engine::Vec2;
using engine::Vec2Int;
using tavik::HexBoardExtensions;

inline constexpr Vec2 kCellSize{100.f, 86.f};

// Draws the figure's cells as its grid would, moved so that the first cell's centre lies on the
// centre of board cell `start`, plus an optional extra shift in cell-space units.
class FakeFigureView : public tavik::mirrun::IFigureView {
public:
    explicit FakeFigureView(const tavik::mirrun::Figure& figure) : _figure(figure) {}

    void PlaceFirstCellOver(Vec2Int start, Vec2 shift = {}) {
        const auto& cells = _figure.Cells();
        _positions.clear();
        if (cells.empty()) return;
        const Vec2 move = HexBoardExtensions::GetCellPosition(kCellSize, start) -
                          HexBoardExtensions::GetCellPosition(kCellSize, cells.front()->Index()) + shift;
        for (const auto& c : cells)
            _positions.push_back(HexBoardExtensions::GetCellPosition(kCellSize, c->Index()) + move);
    }
    void SetPositions(std::vector<Vec2> positions) { _positions = std::move(positions); }

    Vec2 GetCellSize() const override { return kCellSize; }
    std::vector<Vec2> GetCellsPositions() const override { return _positions; }
    void Destroy() override {
        ++destroyed;
        if (events) events->push_back("destroy view");
    }

    int destroyed = 0;
    std::vector<std::string>* events = nullptr;  // where Destroy is recorded, if set

private:
    const tavik::mirrun::Figure& _figure;
    std::vector<Vec2> _positions;
};

// A figure with its view, placed with its first cell over `start`.
struct PlacedFigure {
    std::shared_ptr<tavik::mirrun::Figure> figure;
    std::unique_ptr<FakeFigureView> view;

    PlacedFigure(const tavik::HexBoardConfig& grid, Vec2Int start, int id = 0)
        : figure(tavik::mirrun::Figure::Create(id, grid)), view(std::make_unique<FakeFigureView>(*figure)) {
        figure->SetView(view.get());
        view->PlaceFirstCellOver(start);
    }
};

inline tavik::HexBoardConfig Grid(std::vector<Vec2Int> fill, std::vector<Vec2Int> test = {}) {
    return tavik::HexGrids::MakeGrid(fill, test);
}

// The 7-cell hexagon of side 2 around (1, 1).
inline tavik::HexBoardConfig SevenCellGrid(std::vector<Vec2Int> test = {}) {
    std::vector<Vec2Int> fill = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};
    std::erase_if(fill, [&](Vec2Int i) { return std::find(test.begin(), test.end(), i) != test.end(); });
    return tavik::HexGrids::MakeGrid(fill, test);
}

inline std::string Str(Vec2Int i) { return std::to_string(i.x) + "," + std::to_string(i.y); }

inline std::string LineText(const tavik::mirrun::BoardLine& line) {
    std::string s;
    for (const auto* c : line.Cells()) s += (s.empty() ? "" : " ") + Str(c->Index());
    return s;
}

// Records board, board cell and cell events as text lines, in the order they happen.
struct Recorder {
    std::vector<std::string> events;

    void WatchBoard(tavik::mirrun::Board& board) {
        board.OnCheckFigure.Add(
            [this](tavik::mirrun::Figure& f) { events.push_back("check " + std::to_string(f.Id())); });
        board.OnCompleteLines.Add([this](const std::vector<const tavik::mirrun::BoardLine*>& lines) {
            std::string s = "lines";
            for (const auto* l : lines) {
                s += " [" + LineText(*l);
                // The cells must still be occupied while listeners look at them.
                for (const auto* c : l->Cells())
                    if (c->IsFree()) s += " FREE";
                s += "]";
            }
            events.push_back(s);
        });
        board.OnNotCompleteLines.Add([this] { events.push_back("no lines"); });
    }
    void WatchCells(tavik::mirrun::Board& board, bool selection = true) {
        for (const auto& bc : board.Cells()) {
            tavik::mirrun::BoardCell* cell = bc.get();
            if (selection)
                cell->OnRefreshSelected.Add([this, cell](bool on) {
                    events.push_back("selected " + Str(cell->Index()) + (on ? " on" : " off"));
                });
            cell->OnConnectCell.Add([this, cell](tavik::mirrun::Cell& c) {
                events.push_back("connect " + Str(cell->Index()));
                // The figure cell must sit on the board cell before its view hears of it.
                if (cell->GetCell() != &c) events.push_back("connect before set");
                WatchCell(c, cell->Index());
            });
            if (cell->GetCell()) WatchCell(*cell->GetCell(), cell->Index());
        }
    }
    void WatchCell(tavik::mirrun::Cell& c, Vec2Int where) {
        c.OnComplete.Add([this, where] { events.push_back("complete " + Str(where)); });
    }
};

}  // namespace rules_test
