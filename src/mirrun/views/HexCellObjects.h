#pragma once
// Cell pictures created by HexBoardExtensions::AddedCells on engine objects: the geometry's
// ICellObject / ICellContainer implemented over a RectTransform and a Prefab.
//
// Convention of every created copy (so a position names the centre of the cell, measured from
// the container's lower-left corner): anchors at the container's lower-left corner (0, 0) and the
// pivot at the copy's centre (0.5, 0.5). The container's size is set only with `changeSize`.
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Prefab.h"
#include "mirrun/rules/HexBoardExtensions.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace tavik {

// Creates one copy of `cellTemplate` per index under `container`, each sized `cellSize` and placed
// at HexBoardExtensions::GetCellPosition(cellSize, index). Entry i of the result belongs to
// indexes[i]; an entry is null where the prefab failed to build. With `changeSize` the container
// is sized to just enclose the cells from its lower-left corner (half a cell for no index).
std::vector<engine::GameObject*> AddedHexCells(std::span<const CellIndex> indexes,
                                               const engine::Prefab& cellTemplate, engine::Vec2 cellSize,
                                               engine::RectTransform* container, bool changeSize);

// Gives `rt` the cell convention above (anchors (0, 0), pivot (0.5, 0.5)) and the size.
void SetCellConvention(engine::RectTransform* rt, engine::Vec2 cellSize);

}  // namespace tavik
