/*
 * Composes one large canvas that shows the generated pictures in use and then one by one.
 * ContactSheet paints the background, two bare boards and two mock phone screens, and finally a
 * grid of the whole list. The helpers look pictures up by name and blend them onto the shared
 * sheet through Canvas::OverScaled, so the order of calls is the stacking order: a later picture
 * covers an earlier one. A name that is not in the list is skipped silently, so a gap in a mock
 * screen points to a missing or renamed picture.
 */
#include "Preview.h"

#include <algorithm>
#include <cmath>

#include "Palette.h"

namespace tavik::assetgen {

namespace {

// Linear search in which the first of several equal names wins. The result points into the list,
// so it must not outlive it; null means no such name, and the callers test for that.
const Picture* Find(const PictureList& all, const std::string& name) {
    for (const Picture& p : all)
        if (p.name == name) return &p;
    return nullptr;
}

// Stretches the whole picture to w × h without keeping its proportions; the caller picks a size
// that suits the picture.
void Put(Canvas& sheet, const PictureList& all, const std::string& name, float x, float y, float w, float h) {
    if (const Picture* p = Find(all, name)) sheet.OverScaled(p->canvas, x, y, w, h);
}

// Draws a picture by its nine-slice borders into (x, y, w, h); `scale` sizes the borders.
void PutSliced(Canvas& sheet, const PictureList& all, const std::string& name, float x, float y, float w,
               float h, float scale) {
    const Picture* p = Find(all, name);
    if (!p) return;
    const Canvas& c = p->canvas;
    // Three columns and three rows need four cut positions each, in source pixels (sx, sy) and on
    // the sheet (dx, dy). A 100 wide picture with borders of 30, drawn 140 wide at x = 0 and scale
    // 0.5, is cut at 0, 30, 70, 100 and lands at 0, 15, 125, 140: the corners shrink by half while
    // the middle stretches from 40 to 110.
    const int sx[4] = {0, p->border.left, c.Width() - p->border.right, c.Width()};
    const int sy[4] = {0, p->border.top, c.Height() - p->border.bottom, c.Height()};
    const float dx[4] = {x, x + p->border.left * scale, x + w - p->border.right * scale, x + w};
    const float dy[4] = {y, y + p->border.top * scale, y + h - p->border.bottom * scale, y + h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border, or a target too small for its two borders, leaves a slice with no
            // area. It has to be skipped, because OverScaled divides by the target size.
            if (sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j] || dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j])
                continue;
            const Canvas part = c.Crop(sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]);
            sheet.OverScaled(part, dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
        }
}

// Appended to "cell_" to form picture names; Board picks with % 8, so that number must match the
// count here.
const char* kColours[] = {"red", "orange", "yellow", "green", "teal", "blue", "purple", "pink"};

// A 61-cell board (hexagon of side 5) with a few placed cells, targets and a hover. (ox, oy) is the
// top-left corner of the board's bounding box.
void Board(Canvas& sheet, const PictureList& all, float ox, float oy, float scale) {
    const float w = 160.f * scale, h = 139.f * scale;
    const float r = 79.f * scale;
    int n = 0;
    for (int q = -4; q <= 4; ++q) {
        // The limits on rr keep q + rr within -4..4 as well, which cuts the square of offsets down
        // to a hexagon: 9 cells in the column q = 0, then 8, 7, 6 and 5 on either side, 61 in all.
        for (int rr = std::max(-4, -q - 4); rr <= std::min(4, -q + 4); ++rr, ++n) {
            // Columns stand 1.5 r apart. The constant 6 r cancels q = -4, so the leftmost cell
            // starts exactly at ox.
            const float cx = ox + 4.f * 1.5f * r + 1.5f * r * q + w / 2.f;
            // Each step in q also moves a cell down by half its height, which makes neighbouring
            // columns interlock.
            const float cy = oy + 4.5f * h + h * (rr + q / 2.f);
            const float x = cx - w / 2.f, y = cy - h / 2.f;
            Put(sheet, all, "cell_empty", x, y, w, h);
            // A fixed scatter, so that every run draws the same board. As 7 and 11 share no
            // factor, 11 cells in a row take each k once: five coloured, one target, one
            // highlighted and four left empty. Cell 0 gives k = 3 and is red; cell 5 gives 38 % 11
            // = 5 and shows target_0.
            const int k = (n * 7 + 3) % 11;
            if (k < 5) {
                Put(sheet, all, std::string("cell_") + kColours[(n / 3) % 8], x, y, w, h);
            } else if (k == 5) {
                Put(sheet, all, "cell_target", x, y, w, h);
                const float m = w * 0.55f;
                Put(sheet, all, "target_" + std::to_string(n % 5), cx - m / 2.f, cy - m / 2.f, m, m);
            } else if (k == 6) {
                Put(sheet, all, "cell_highlight", x, y, w, h);
            }
        }
    }
}

// A small figure of hex cells at axial offsets, centred at (cx, cy).
void Figure(Canvas& sheet, const PictureList& all, const std::vector<std::pair<int, int>>& cells,
            const char* colour, float cx, float cy, float scale) {
    const float w = 160.f * scale, h = 139.f * scale, r = 79.f * scale;
    for (const auto& [q, rr] : cells) {
        const float x = cx + 1.5f * r * q - w / 2.f;
        // Same axial layout as Board, but (cx, cy) is the centre of the cell at offset (0, 0), not
        // of the figure's bounding box.
        const float y = cy + h * (rr + q / 2.f) - h / 2.f;
        Put(sheet, all, std::string("cell_") + colour, x, y, w, h);
    }
}

// The round screen as a 540 × 960 phone shows it (canvas 1080 × 1920 at half size).
void RoundScreen(Canvas& s, const PictureList& all, float ox, float oy) {
    Put(s, all, "background", ox, oy, 540.f, 960.f);
    Put(s, all, "button_round_grey", ox + 16.f, oy + 20.f, 56.f, 59.5f);
    Put(s, all, "icon_pause", ox + 26.f, oy + 26.f, 36.f, 36.f);
    PutSliced(s, all, "panel_inset", ox + 380.f, oy + 28.f, 140.f, 44.f, 0.5f);
    Put(s, all, "coin", ox + 382.f, oy + 28.f, 44.f, 44.f);
    // Targets in a well under a ribbon.
    PutSliced(s, all, "ribbon", ox + 130.f, oy + 16.f, 280.f, 60.f, 0.5f);
    PutSliced(s, all, "panel_inset", ox + 120.f, oy + 92.f, 300.f, 72.f, 0.5f);
    for (int i = 0; i < 3; ++i) {
        Put(s, all, "target_" + std::to_string(i * 2), ox + 150.f + 90.f * i, oy + 104.f, 48.f, 48.f);
        if (i == 1) Put(s, all, "icon_check", ox + 150.f + 90.f * i + 30.f, oy + 126.f, 28.f, 28.f);
    }
    if (const Picture* plate = Find(all, "board_plate")) {
        // At cell scale 0.44 the plate (drawn for scale 0.5) is 0.88 of its picture size.
        const float pw = plate->canvas.Width() * 0.88f, ph = plate->canvas.Height() * 0.88f;
        // The centre of the board drawn next, to within half a pixel. It repeats the 23, 200 and
        // 0.44 passed to Board, so change them together or the plate slips out from under the
        // cells.
        const float cx = ox + 23.f + 7.f * 79.f * 0.44f, cy = oy + 200.f + 4.5f * 139.f * 0.44f;
        s.OverScaled(plate->canvas, cx - pw / 2.f, cy - ph / 2.f, pw, ph);
    }
    Board(s, all, ox + 23.f, oy + 200.f, 0.44f);
    Figure(s, all, {{0, 0}, {1, 0}, {2, -1}}, "blue", ox + 90.f, oy + 800.f, 0.22f);
    Figure(s, all, {{0, 0}, {0, 1}, {1, 0}, {-1, 1}}, "pink", ox + 270.f, oy + 790.f, 0.22f);
    Figure(s, all, {{0, 0}}, "yellow", ox + 440.f, oy + 800.f, 0.22f);
    Put(s, all, "button_round_orange", ox + 160.f, oy + 870.f, 64.f, 68.f);
    Put(s, all, "hint_bulb", ox + 168.f, oy + 872.f, 48.f, 48.f);
    Put(s, all, "button_round_blue", ox + 316.f, oy + 870.f, 64.f, 68.f);
    Put(s, all, "hint_hammer", ox + 324.f, oy + 872.f, 48.f, 48.f);
}

// A win menu over the dimmed round, at the same half size.
void WinMenu(Canvas& s, const PictureList& all, float ox, float oy) {
    Put(s, all, "background", ox, oy, 540.f, 960.f);
    Board(s, all, ox + 23.f, oy + 200.f, 0.44f);
    const Picture* white = Find(all, "white");
    if (white) {
        // One pixel stretched over the screen makes the dimming layer. The shape function returns
        // -1 everywhere, so the pixel is wholly covered and keeps its alpha of 0.6. The picture
        // "white" is only looked up as a condition; its pixels are not used.
        Canvas dim(1, 1);
        dim.Fill([](P) { return -1.f; }, Hex(0x05061A, 0.6f));
        s.OverScaled(dim, ox, oy, 540.f, 960.f);
    }
    PutSliced(s, all, "panel", ox + 50.f, oy + 250.f, 440.f, 460.f, 0.5f);
    PutSliced(s, all, "ribbon", ox + 90.f, oy + 220.f, 360.f, 70.f, 0.5f);
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 96.f : 76.f;
        Put(s, all, i < 2 ? "star_small" : "star_empty", ox + 270.f + (i - 1) * 100.f - size / 2.f,
            oy + (i == 1 ? 310.f : 330.f), size, size);
    }
    PutSliced(s, all, "progress_back", ox + 110.f, oy + 450.f, 320.f, 26.f, 0.6f);
    // Inset by 4 on the left, top and bottom of the bar behind it; 200 of the 312 that would fit
    // shows a partly filled bar.
    PutSliced(s, all, "progress_fill_gold", ox + 114.f, oy + 454.f, 200.f, 18.f, 0.56f);
    Put(s, all, "coin", ox + 200.f, oy + 500.f, 48.f, 48.f);
    PutSliced(s, all, "button_green", ox + 130.f, oy + 580.f, 280.f, 80.f, 0.5f);
    Put(s, all, "icon_play", ox + 246.f, oy + 586.f, 48.f, 48.f);
    Put(s, all, "button_round_red", ox + 430.f, oy + 250.f, 56.f, 59.5f);
    Put(s, all, "icon_close", ox + 440.f, oy + 256.f, 36.f, 36.f);
    Put(s, all, "wheel", ox + 40.f, oy + 740.f, 200.f, 200.f);
    Put(s, all, "wheel_cap", ox + 118.f, oy + 818.f, 44.f, 44.f);
    Put(s, all, "wheel_pointer", ox + 128.f, oy + 724.f, 24.f, 32.f);
    Put(s, all, "toggle_on", ox + 300.f, oy + 780.f, 68.f, 40.f);
    Put(s, all, "toggle_off", ox + 390.f, oy + 780.f, 68.f, 40.f);
    Put(s, all, "logo_tavik", ox + 330.f, oy + 840.f, 100.f, 100.f);
}

}  // namespace

Canvas ContactSheet(const PictureList& all) {
    constexpr int kWidth = 1800;
    constexpr float kTile = 150.f, kGap = 12.f;
    constexpr float kTop = 1000.f;
    // (1800 - 24) / 162 is 10.96, so ten columns fit. The row count rounds up: 45 pictures take 5
    // rows and a sheet 1000 + 24 + 5 × 162 = 1834 high.
    const int columns = static_cast<int>((kWidth - 2 * kGap) / (kTile + kGap));
    const int rows = static_cast<int>((all.size() + columns - 1) / columns);
    const int height = static_cast<int>(kTop + 2 * kGap + rows * (kTile + kGap));
    Canvas sheet(kWidth, height);
    const Rgba top = Hex(palette::BackgroundTop), bottom = Hex(palette::BackgroundBottom);
    // Goes first because the sheet starts out transparent and everything after it blends on top.
    sheet.PaintSoft([&](P p) { return Mix(top, bottom, p.y / height); });

    Board(sheet, all, 20.f, 20.f, 0.5f);     // cells as on a 540 × 960 screen
    Board(sheet, all, 160.f, 690.f, 0.25f);  // smaller still, to check that outlines hold
    RoundScreen(sheet, all, 630.f, 20.f);
    WinMenu(sheet, all, 1200.f, 20.f);

    // Every picture in a grid; big ones shrink to the tile, small ones stay at their own size.
    float y = kTop + kGap;
    // The grid follows list order, so inserting a picture shifts all later tiles.
    for (size_t i = 0; i < all.size(); ++i) {
        const int col = static_cast<int>(i % columns);
        if (i > 0 && col == 0) y += kTile + kGap;
        const float x = kGap + col * (kTile + kGap);
        const Canvas& c = all[i].canvas;
        // The tighter side decides and 1 is the ceiling: a 300 × 100 picture gets s = 0.5 and is
        // drawn 150 × 50, centred with 50 free above and below.
        const float s = std::min(1.f, std::min(kTile / c.Width(), kTile / c.Height()));
        const float w = c.Width() * s, h = c.Height() * s;
        sheet.OverScaled(c, x + (kTile - w) / 2.f, y + (kTile - h) / 2.f, w, h);
    }
    return sheet;
}

}  // namespace tavik::assetgen
