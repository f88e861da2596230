#include "Preview.h"

#include <algorithm>
#include <cmath>

#include "Palette.h"

namespace tavik::assetgen {

namespace {

const Canvas* Find(const PictureList& all, const std::string& name) {
    for (const Picture& p : all)
        if (p.name == name) return &p.canvas;
    return nullptr;
}

void Put(Canvas& sheet, const PictureList& all, const std::string& name, float x, float y, float w, float h) {
    if (const Canvas* c = Find(all, name)) sheet.OverScaled(*c, x, y, w, h);
}

// A 61-cell board (hexagon of side 5) with a few placed cells, targets and a hover.
void Board(Canvas& sheet, const PictureList& all, float ox, float oy, float scale) {
    const float w = 160.f * scale, h = 139.f * scale;
    const float r = 79.f * scale;
    const char* colours[] = {"red", "orange", "yellow", "green", "teal", "blue", "purple", "pink"};
    int n = 0;
    for (int q = -4; q <= 4; ++q) {
        for (int rr = std::max(-4, -q - 4); rr <= std::min(4, -q + 4); ++rr, ++n) {
            const float cx = ox + 4.f * 1.5f * r + 1.5f * r * q + w / 2.f;
            const float cy = oy + 4.5f * h + h * (rr + q / 2.f);
            const float x = cx - w / 2.f, y = cy - h / 2.f;
            Put(sheet, all, "cell_empty", x, y, w, h);
            const int k = (n * 7 + 3) % 11;
            if (k < 5) {
                Put(sheet, all, std::string("cell_") + colours[(n / 3) % 8], x, y, w, h);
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

}  // namespace

Canvas ContactSheet(const PictureList& all) {
    constexpr int kWidth = 1800;
    constexpr float kTile = 150.f, kGap = 12.f;
    const int columns = static_cast<int>((kWidth - 2 * kGap) / (kTile + kGap));
    const int rows = static_cast<int>((all.size() + columns - 1) / columns);
    const float boardH = 139.f * 0.5f * 9.f + 40.f;
    const int height = static_cast<int>(boardH + 2 * kGap + rows * (kTile + kGap));
    Canvas sheet(kWidth, height);
    const Rgba top = Hex(palette::BackgroundTop), bottom = Hex(palette::BackgroundBottom);
    sheet.PaintSoft([&](P p) { return Mix(top, bottom, p.y / height); });

    Board(sheet, all, 20.f, 20.f, 0.5f);  // as on a 540 × 960 screen
    Board(sheet, all, 620.f, 20.f, 0.25f);  // smaller still, to check the outlines hold

    // Pictures in a grid; big ones shrink to the tile, small ones stay at their own size.
    float y = boardH + kGap;
    for (size_t i = 0; i < all.size(); ++i) {
        const int col = static_cast<int>(i % columns);
        if (i > 0 && col == 0) y += kTile + kGap;
        const float x = kGap + col * (kTile + kGap);
        const Canvas& c = all[i].canvas;
        const float s = std::min(1.f, std::min(kTile / c.Width(), kTile / c.Height()));
        const float w = c.Width() * s, h = c.Height() * s;
        sheet.OverScaled(c, x + (kTile - w) / 2.f, y + (kTile - h) / 2.f, w, h);
    }
    return sheet;
}

}  // namespace tavik::assetgen
