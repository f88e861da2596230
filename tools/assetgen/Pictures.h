#pragma once
// The game's pictures, each drawn on its own canvas with the rasteriser. The Add* functions append
// their group to the list; main.cpp writes each as <name>.png and describes them in pictures.json.
#include <optional>
#include <string>
#include <vector>

#include "Raster.h"

namespace tavik::assetgen {

// Nine-slice borders in pixels from each edge; all 0 for pictures that are not sliced.
struct Slice {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// Where the hexagon of a cell picture lies (pixels, y down from the top-left corner).
struct HexGeometry {
    float centreX = 0.f;
    float centreY = 0.f;
    float circumradius = 0.f;  // centre to a (left or right) corner
    float apothem = 0.f;       // centre to the middle of the flat top edge
    float cornerRadius = 0.f;
};

struct Picture {
    std::string name;  // file name without ".png"
    std::string use;   // one line for pictures.json
    Canvas canvas;
    Slice border{};
    std::optional<HexGeometry> hex{};
    // Part of the picture that is the body, without shadow or glow margins (insets in pixels).
    Slice body{};
};

using PictureList = std::vector<Picture>;

void AddCells(PictureList& out);  // figure cells, board cells, target cells and target marks
void AddUi(PictureList& out);     // buttons, panels, bars, toggles, backgrounds, wheel
void AddIcons(PictureList& out);  // white glyph icons and coloured item icons
void AddBrand(PictureList& out);  // logo mark, coin, stars, crown, glow
// The browser version's app icons at 192 and 512 pixels (Mirrun's game icon): not game pictures.
void AddWebIcons(PictureList& out);

void AddTutorial(PictureList& out);  // tutorial step pictures, hand pointer, progress dot
// The plates of the board outlines in gridsDir (board_<name>.json; not the 61-cell hexagon's).
void AddBoardPlates(PictureList& out, const std::string& gridsDir);

// Single pictures that other groups draw afresh for their compositions.
Picture ColouredCell(const char* name, uint32_t rgb);
Picture EmptyCell();
Picture TargetCell();
Picture TargetMark(int kind);

// Shared drawing helpers.
Sdf Rounded(Sdf inset, float r);  // same as Grow, for shapes drawn r smaller then rounded
// A white glyph with a soft dark shadow under it, for icons that sit on buttons.
void DrawGlyph(Canvas& c, const Sdf& glyph);

}  // namespace tavik::assetgen
