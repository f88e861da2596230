// The plates behind the boards of other outlines than the 61-cell hexagon: one picture per grid
// file assets/grids/board_<name>.json (besides board_hex5.json, whose plate is BoardPlate), named
// board_plate_<name>. A plate is the union of the board's cells, each grown by a margin, so it
// follows the outline and shows the holes; it is drawn in the style of the hexagon's plate.
//
// Geometry, so the board view can lay a plate over any board the same way: drawn at half the
// cells' picture scale (cells 80 x 69.5 apart-units, as the view's 160 x 139 halved), the picture
// is the board's cell box (the box around every cell picture) halved, plus 26.5 px left and right
// and 39.25 px above and below; the view draws it twice as large, centred on the cell box.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Palette.h"
#include "Pictures.h"

namespace tavik::assetgen {

namespace {

// The view's cell size halved: column step 0.75 w, row step h, odd columns half a row higher.
constexpr float kCellW = 80.f;
constexpr float kCellH = 69.5f;
constexpr float kMarginX = 26.5f;
constexpr float kMarginY = 39.25f;
// As the hexagon's plate: 0.45 cell circumradii around the cells.
constexpr float kCellR = 39.5f;
constexpr float kGrow = 0.45f * kCellR;

// A union that rounds the notches between neighbouring cells of the outline (polynomial smooth
// minimum over kSmooth pixels), so the plate's edge runs smoothly along the zigzag of the cells.
constexpr float kSmooth = 16.f;
float SmoothMin(float a, float b) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / kSmooth, 0.f, 1.f);
    return b + (a - b) * h - kSmooth * h * (1.f - h);
}

struct Cell {
    int x = 0;
    int y = 0;
    bool operator<(const Cell& o) const { return x != o.x ? x < o.x : y < o.y; }
};

// The board cells ("fill" and "test" positions) of a grid file; empty when it does not read.
std::vector<Cell> ReadBoardCells(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::vector<Cell> cells;
    if (!j.is_object() || !j.contains("Types") || !j.contains("Size") || !j.contains("Cells")) return cells;
    std::set<std::string> codes;
    for (const auto& t : j["Types"])
        if (t.value("Name", "") == "fill" || t.value("Name", "") == "test")
            codes.insert(t.value("Value", ""));
    const int rows = j["Size"].value("y", 0);
    const auto& list = j["Cells"];
    for (size_t i = 0; rows > 0 && i < list.size(); ++i)
        if (list[i].is_string() && codes.count(list[i].get<std::string>()))
            cells.push_back({static_cast<int>(i) / rows, static_cast<int>(i) % rows});
    return cells;
}

Picture PlateFor(const std::string& name, const std::vector<Cell>& cells) {
    // The view's cell box: every cell picture's rectangle around its centre.
    auto centreX = [](int x) { return kCellW * 0.75f * x + kCellW * 0.5f; };
    auto centreY = [](int x, int y) { return kCellH * y + kCellH * 0.5f * (x & 1) + kCellH * 0.5f; };
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Cell& c : cells) {
        left = std::min(left, centreX(c.x) - kCellW * 0.5f);
        right = std::max(right, centreX(c.x) + kCellW * 0.5f);
        bottom = std::min(bottom, centreY(c.x, c.y) - kCellH * 0.5f);
        top = std::max(top, centreY(c.x, c.y) + kCellH * 0.5f);
    }
    const int w = static_cast<int>(std::lround(right - left + 2.f * kMarginX));
    const int h = static_cast<int>(std::lround(top - bottom + 2.f * kMarginY));
    Picture pic{.name = "board_plate_" + name,
                .use = "plate behind the " + name +
                       " board; draw at 2x, centred on the board's cell box (26.5 x 39.25 px beyond it)",
                .canvas = Canvas(w, h)};

    // Picture pixels, y down from the top-left corner.
    const std::set<Cell> set(cells.begin(), cells.end());
    auto toPicture = [&](int x, int y) {
        return P{kMarginX + centreX(x) - left, kMarginY + (top - centreY(x, y))};
    };
    const Sdf cellShape = Hexagon({0.f, 0.f}, kCellR + 0.5f, 0.f);
    // The union looked up near the point only: the cells within two columns and rows of it.
    const Sdf plateCells = [&, cellShape](P p) {
        const int column =
            static_cast<int>(std::lround((p.x - kMarginX + left - kCellW * 0.5f) / (kCellW * 0.75f)));
        float d = 1e9f;
        for (int x = column - 2; x <= column + 2; ++x) {
            const float yf = (top - (p.y - kMarginY) - kCellH * 0.5f * (x & 1) - kCellH * 0.5f) / kCellH;
            const int row = static_cast<int>(std::lround(yf));
            for (int y = row - 2; y <= row + 2; ++y) {
                if (!set.count({x, y})) continue;
                const P c = toPicture(x, y);
                d = SmoothMin(d, cellShape({p.x - c.x, p.y - c.y}));
            }
        }
        return d;
    };
    const Sdf plate = Grow(plateCells, kGrow);
    Canvas& c = pic.canvas;
    c.Shadow(plate, {0.f, 6.f}, 10.f, Hex(0x05061A, 0.45f));
    c.FillBevel(plate, Hex(palette::PanelInset, 0.72f),
                {.width = 10.f,
                 .light = 0.12f,
                 .shade = 0.35f,
                 .gradTop = 0.f,
                 .gradBottom = 0.f,
                 .edgeDark = 0.f,
                 .sunken = true});
    c.Fill(Outline(Grow(plate, -1.5f), 1.5f), Hex(palette::PanelRim, 0.55f));
    pic.body = {.left = static_cast<int>(kMarginX),
                .bottom = static_cast<int>(kMarginY),
                .right = static_cast<int>(kMarginX),
                .top = static_cast<int>(kMarginY)};
    return pic;
}

}  // namespace

void AddBoardPlates(PictureList& out, const std::string& gridsDir) {
    std::vector<std::pair<std::string, std::string>> boards;  // name, path
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(gridsDir, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("board_", 0) != 0 || entry.path().extension() != ".json" || file == "board_hex5.json")
            continue;
        boards.emplace_back(file.substr(6, file.size() - 6 - 5), entry.path().string());
    }
    std::sort(boards.begin(), boards.end());
    for (const auto& [name, path] : boards) {
        const std::vector<Cell> cells = ReadBoardCells(path);
        if (!cells.empty()) out.push_back(PlateFor(name, cells));
    }
}

}  // namespace tavik::assetgen
