// Figure cells, board cells, the target cell and the five target marks.
#include <cmath>

#include "Palette.h"
#include "Pictures.h"

namespace tavik::assetgen {

namespace {

// Canvas of a cell picture. The hexagon leaves 1 px free left and right and about 1.1 px above and
// below, room for its anti-aliased edge.
constexpr int kCellW = 160;
constexpr int kCellH = 139;
constexpr float kCellR = 79.f;  // circumradius: 158 px wide, 136.8 px high
constexpr float kCellCorner = 7.f;
constexpr P kCellCentre{80.f, 69.5f};

// Has to describe the hexagon that CellShape draws, so both read the same constants. The apothem
// is the circumradius times half the root of 3: 79 * 0.866 = 68.4 px.
HexGeometry CellHex() { return {kCellCentre.x, kCellCentre.y, kCellR, kCellR * 0.8660254f, kCellCorner}; }

Sdf CellShape() { return Hexagon(kCellCentre, kCellR, kCellCorner); }

// A soft highlight on the upper part of a filled shape.
void Gloss(Canvas& c, const Sdf& inner, P centre, P radii, float alpha) {
    const Sdf area = Intersect(inner, Ellipse(centre, radii));
    c.PaintSoft([&](P p) {
        const float d = area(p);
        // Falls from 1 at the top of the ellipse to 0 at its bottom: for centre y 34 and radius
        // 26, 1 at y 8 and 0 at y 60.
        const float fade = Clamp01((centre.y + radii.y - p.y) / (2.f * radii.y));
        // Full strength from 5 px inside the area, gone 3 px outside it. PaintSoft visits every
        // pixel of the canvas, so the alpha must reach 0 by itself, and callers inset the shape by
        // more than 3 px to keep this spill off its edge.
        return Rgba{1.f, 1.f, 1.f, alpha * (1.f - Smoothstep(-5.f, 3.f, d)) * fade};
    });
}

}  // namespace

Picture ColouredCell(const char* name, uint32_t rgb) {
    Picture pic{.name = std::string("cell_") + name, .use = "figure cell", .canvas = Canvas(kCellW, kCellH)};
    const Sdf hex = CellShape();
    pic.canvas.FillBevel(hex, Hex(rgb),
                         {.width = 15.f,
                          .light = 0.50f,
                          .shade = 0.42f,
                          .gradTop = 0.10f,
                          .gradBottom = 0.12f,
                          .edgeDark = 0.30f,
                          .edgeWidth = 2.0f});
    Gloss(pic.canvas, Grow(hex, -13.f), {kCellCentre.x, 34.f}, {58.f, 26.f}, 0.22f);
    pic.hex = CellHex();
    return pic;
}

Picture EmptyCell() {
    Picture pic{.name = "cell_empty", .use = "empty board cell", .canvas = Canvas(kCellW, kCellH)};
    const Sdf hex = CellShape();
    // Lighter than the plate it sits on, with a clear rim, so the free cells read at a glance.
    pic.canvas.FillBevel(hex, Hex(palette::BoardSlot, 0.75f),
                         {.width = 10.f,
                          .light = 0.14f,
                          .shade = 0.30f,
                          .gradTop = 0.f,
                          .gradBottom = 0.f,
                          .edgeDark = 0.f,
                          .sunken = true});
    pic.canvas.Fill(Outline(Grow(hex, -1.4f), 1.6f), Hex(0x9CA6FF, 0.42f));
    pic.canvas.Fill(Outline(Grow(hex, -7.f), 1.f), Hex(0xFFFFFF, 0.12f));
    pic.hex = CellHex();
    return pic;
}

Picture EmptyCellContrast() {
    Picture pic{.name = "cell_empty_contrast",
                .use = "empty board cell of the high-contrast look",
                .canvas = Canvas(kCellW, kCellH)};
    const Sdf hex = CellShape();
    // Opaque and a good deal lighter than the plate, under a thick bright rim: the free cells
    // stand out from the board and from each other.
    pic.canvas.FillBevel(hex, Hex(palette::BoardSlotContrast),
                         {.width = 8.f,
                          .light = 0.10f,
                          .shade = 0.18f,
                          .gradTop = 0.f,
                          .gradBottom = 0.f,
                          .edgeDark = 0.f,
                          .sunken = true});
    pic.canvas.Fill(Outline(Grow(hex, -4.f), 3.2f), Hex(palette::BoardSlotContrastRim));
    pic.hex = CellHex();
    return pic;
}

Picture HighlightCell() {
    Picture pic{.name = "cell_highlight",
                .use = "hover highlight drawn over an empty board cell (white: tint through vertex colour)",
                .canvas = Canvas(kCellW, kCellH)};
    const Sdf hex = CellShape();
    pic.canvas.Paint(hex, [&](P p) {
        const float depth = -hex(p);
        const float glow = 1.f - Smoothstep(0.f, 26.f, depth);
        // Alpha is 0.65 at the edge and 0.20 from 26 px inwards. Squaring pulls the glow towards
        // the rim: halfway, at 13 px, it is 0.20 + 0.45 * 0.25 = 0.31 rather than 0.43.
        return Rgba{1.f, 1.f, 1.f, 0.20f + 0.45f * glow * glow};
    });
    pic.canvas.Fill(Outline(Grow(hex, -3.5f), 2.5f), Hex(0xFFFFFF, 0.95f));
    pic.hex = CellHex();
    return pic;
}

Picture TargetCell() {
    Picture pic{.name = "cell_target",
                .use =
                    "figure cell that carries a target mark; the mark sits in the round slot (radius 46 px "
                    "at the centre)",
                .canvas = Canvas(kCellW, kCellH)};
    const Sdf hex = CellShape();
    pic.canvas.FillBevel(hex, Hex(palette::CellTarget),
                         {.width = 15.f,
                          .light = 0.55f,
                          .shade = 0.40f,
                          .gradTop = 0.06f,
                          .gradBottom = 0.14f,
                          .edgeDark = 0.32f,
                          .edgeWidth = 2.f});
    // The radius is also spelled out in the use text above, so the two change together. The hollow
    // ends 22.4 px short of the flat edges, clear of the 15 px bevel.
    const Sdf slot = Circle(kCellCentre, 46.f);
    pic.canvas.FillBevel(slot, Hex(0x7F89CF),
                         {.width = 8.f,
                          .light = 0.35f,
                          .shade = 0.45f,
                          .gradTop = -0.08f,
                          .gradBottom = -0.08f,
                          .edgeDark = 0.f,
                          .sunken = true});
    pic.canvas.Fill(Outline(Grow(slot, 1.5f), 1.2f), Hex(0xFFFFFF, 0.55f));
    pic.hex = CellHex();
    return pic;
}

namespace {

// Target marks: a dark outline for contrast on any background, a bevelled body and a gloss.
constexpr int kMark = 96;
constexpr P kMarkCentre{48.f, 48.f};

// Layers go from the bottom up: of the dark grown copy only the outer 3 px stay visible once the
// body is filled over it. glossY and glossRx place the highlight for the shape at hand; its
// vertical radius stays 14 px.
void DrawMark(Canvas& c, const Sdf& shape, uint32_t rgb, float glossY, float glossRx) {
    c.Shadow(shape, {0.f, 3.f}, 4.f, Hex(palette::TextOutline, 0.45f));
    c.Fill(Grow(shape, 3.f), Darken(Hex(rgb), 0.62f));
    c.FillBevel(shape, Hex(rgb),
                {.width = 9.f,
                 .light = 0.55f,
                 .shade = 0.40f,
                 .gradTop = 0.10f,
                 .gradBottom = 0.12f,
                 .edgeDark = 0.15f});
    Gloss(c, Grow(shape, -7.f), {kMarkCentre.x - 4.f, glossY}, {glossRx, 14.f}, 0.35f);
}

// Samples a closed curve with y up, then scales it by 2.45 and flips it for the canvas. At t = pi
// the tip has y -17, which lands at 48 + 2 + 17 * 2.45 = 91.65, just inside the 4 px body margin.
Sdf HeartShape() {
    std::vector<P> pts;
    constexpr int n = 160;
    for (int i = 0; i < n; ++i) {
        const float t = 6.2831853f * i / n;
        const float x = 16.f * std::pow(std::sin(t), 3.f);
        const float y = 13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({kMarkCentre.x + x * 2.45f, kMarkCentre.y + 2.f - y * 2.45f});
    }
    return Polygon(std::move(pts));
}

Sdf DropShape() {
    // A circle with the tangent lines to an apex above it.
    const P c{48.f, 58.f};
    const float r = 27.f;
    const P apex{48.f, 6.f};
    const float dist = c.y - apex.y;
    // The apex must lie outside the circle for tangents to exist. Here 27 / 52 gives about 31.3
    // degrees.
    const float half = std::asin(r / dist);  // half the apex angle
    std::vector<P> pts{apex};
    // The tangent points lie acos(r / dist) either side of the upward direction, seen from the centre.
    const float side = 3.14159265f / 2.f - half;
    // In degrees: side is 58.7, so the arc starts at -31.3, upper right, and spans 242.6 to end at
    // 211.3, upper left. With y pointing down, growing angles pass the bottom at 90.
    const float a0 = -3.14159265f / 2.f + side;
    const float span = 2.f * 3.14159265f - 2.f * side;
    constexpr int n = 64;
    // n is included so that both tangent points are in the outline and the straight sides meet the
    // arc there.
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + span * i / n;  // sweeps through the bottom
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Rounded(Polygon(std::move(pts)), 1.5f);
}

// The second circle reaches past the first at the upper right, so the crescent opens there; at its
// thickest, opposite, about 27 px remain.
Sdf MoonShape() { return Subtract(Circle({46.f, 49.f}, 36.f), Circle({64.f, 38.f}, 30.f)); }

}  // namespace

// Builds marks 0 to 4. The moon is the default case, so a number outside that range also draws a
// moon, named after the number given.
Picture TargetMark(int kind) {
    Picture pic{.name = "target_" + std::to_string(kind), .use = "", .canvas = Canvas(kMark, kMark)};
    Canvas& c = pic.canvas;
    switch (kind) {
    case 0: {
        pic.use = "target mark 0: gold star";
        const Sdf s = Rounded(Star({48.f, 51.f}, 5, 39.f, 17.5f), 4.f);
        DrawMark(c, s, 0xFFC83A, 34.f, 18.f);
        break;
    }
    case 1: {
        pic.use = "target mark 1: red heart";
        DrawMark(c, HeartShape(), 0xFF4662, 28.f, 28.f);
        break;
    }
    case 2: {
        pic.use = "target mark 2: green gem";
        const std::vector<P> outline{{14.f, 36.f}, {30.f, 16.f}, {66.f, 16.f}, {82.f, 36.f}, {48.f, 84.f}};
        const Sdf gem = Rounded(Polygon(outline), 2.f);
        DrawMark(c, gem, 0x34DB84, 24.f, 20.f);
        // Facets: table, crown sides and pavilion halves in lighter and darker greens.
        c.Fill(Polygon({{34.f, 22.f}, {62.f, 22.f}, {70.f, 36.f}, {26.f, 36.f}}), Hex(0xB9FFD6, 0.55f));
        // The halves meet at x 48; the left one is lightened and the right one darkened, in
        // keeping with light from the top left.
        c.Fill(Polygon({{26.f, 36.f}, {48.f, 36.f}, {48.f, 76.f}}), Hex(0xFFFFFF, 0.18f));
        c.Fill(Polygon({{48.f, 36.f}, {70.f, 36.f}, {48.f, 76.f}}), Hex(0x06452A, 0.22f));
        c.Fill(Segment({20.f, 36.f}, {76.f, 36.f}, 1.f), Hex(0xFFFFFF, 0.45f));
        break;
    }
    case 3: {
        pic.use = "target mark 3: blue drop";
        DrawMark(c, DropShape(), 0x3D8CFF, 44.f, 14.f);
        break;
    }
    default: {
        pic.use = "target mark 4: purple moon";
        DrawMark(c, MoonShape(), 0xB07BFF, 30.f, 16.f);
        break;
    }
    }
    // Leaves an 88 px square of the 96, narrower than the 92 px slot of the target cell.
    pic.body = {4, 4, 4, 4};
    return pic;
}

Sdf Rounded(Sdf inset, float r) { return Grow(std::move(inset), r); }

void AddCells(PictureList& out) {
    const struct {
        const char* name;
        uint32_t rgb;
    } colours[] = {
        {"red", palette::CellRed},       {"orange", palette::CellOrange}, {"yellow", palette::CellYellow},
        {"green", palette::CellGreen},   {"teal", palette::CellTeal},     {"blue", palette::CellBlue},
        {"purple", palette::CellPurple}, {"pink", palette::CellPink},
    };
    for (const auto& c : colours) out.push_back(ColouredCell(c.name, c.rgb));
    const struct {
        const char* name;
        uint32_t rgb;
    } blind[] = {
        {"cb_vermilion", palette::CellBlindVermilion}, {"cb_yellow", palette::CellBlindYellow},
        {"cb_green", palette::CellBlindGreen},         {"cb_mauve", palette::CellBlindMauve},
        {"cb_lavender", palette::CellBlindLavender},   {"cb_mint", palette::CellBlindMint},
    };
    // The cb_ prefix keeps these names apart from the plain yellow and green above, as the name
    // becomes the file name.
    for (const auto& c : blind) {
        Picture pic = ColouredCell(c.name, c.rgb);
        pic.use = "figure cell of the colour-blind look";
        out.push_back(std::move(pic));
    }
    out.push_back(EmptyCell());
    out.push_back(EmptyCellContrast());
    out.push_back(HighlightCell());
    out.push_back(TargetCell());
    // The bound matches the marks of TargetMark; a further one needs its own case there and a
    // higher bound here.
    for (int k = 0; k < 5; ++k) out.push_back(TargetMark(k));
}

}  // namespace tavik::assetgen
