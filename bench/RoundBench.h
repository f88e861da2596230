#pragma once
// What the round-frame benchmarks share: a busy board (half of it occupied) and the three-line
// clear that sends 25 cells flying at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/rules/HexGrids.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/CellView.h"
#include "mirrun/views/RoundPrefabs.h"

namespace tavik::mirrun::bench {

inline std::shared_ptr<MirrunGameConfig> Config() {
    auto config = std::make_shared<MirrunGameConfig>();
    // Half the board starts occupied (every other column), so the board is busy.
    std::vector<engine::Vec2Int> fill, test;
    for (engine::Vec2Int i : HexGrids::MakeHexagonBoard(5).GetIndexesForName(BoardConfig::FillName))
        ((i.x == 1 || i.x == 7) ? test : fill).push_back(i);
    config->_board = HexGrids::MakeGrid(fill, test);
    config->_figures = HexGrids::StandardFigureShapes();
    for (const char* c : {"red", "orange", "yellow", "green", "teal", "blue", "purple", "pink"})
        config->_cellSprites.push_back(std::string("pictures/cell_") + c + ".png");
    config->_cellTargetSprite = "pictures/cell_target.png";
    return config;
}

// Fills columns 3, 4 and 5 with viewed cells and clears them at once, as a three-line drop does.
inline void ClearThreeLines(MirrunGame& game, BoardView& boardView, const RoundPrefabs& prefabs,
                            const MirrunGameConfig& config) {
    Board& board = game.GetBoard();
    for (const auto& bc : board.Cells()) {
        const int x = bc->Index().x;
        if ((x < 3 || x > 5) || !bc->IsFree()) continue;
        auto cell = Cell::Create();
        engine::GameObject* go = prefabs.figureCell.Instantiate(boardView.CellsParent());
        go->GetTransform()->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        go->GetComponent<CellView>()->Init(*cell, config.GetCellSprite(x), config);
        bc->SetCell(cell);
    }
    int cleared = 0;
    for (const BoardLine& line : board.Lines()) {
        if (cleared == 3 || !line.IsComplete() || line.Lenght() < 7) continue;
        const int x = line.Cells().front()->Index().x;
        if (x < 3 || x > 5 || line.Cells().back()->Index().x != x) continue;
        line.Complete();
        ++cleared;
    }
    if (Scores* s = game.GetScores()) {
        s->Combo = 2;
        s->OnIncrease.Invoke(270);
    }
}

}  // namespace tavik::mirrun::bench
