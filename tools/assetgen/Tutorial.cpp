// Tutorial step pictures (drag a figure, fill a line, collect targets), the hand pointer and the
// progress dot of the tutorial menu.
#include <cmath>

#include "Palette.h"
#include "Pictures.h"

namespace tavik::assetgen {

namespace {

// Draws three step cards, a pointing hand and a dot, and appends them to a picture list. A step
// lays down a backdrop, walks a 19-cell board placing half-size cells from a shared CellSet, then
// adds its arrow, sparkles, hand or counter. Later drawing covers earlier drawing, so the order of
// calls within a step decides what shows. Board colours come from arithmetic on a running cell
// count, so they look scattered but do not change between runs.
constexpr int kStepW = 600;
constexpr int kStepH = 400;
constexpr float kScale = 0.5f;  // cells at half their picture size

Picture Make(std::string name, std::string use, int w, int h) {
    return Picture{.name = std::move(name), .use = std::move(use), .canvas = Canvas(w, h)};
}

// Centre of the cell at axial (q, r) around a cluster centre, for flat-topped cells.
P CellAt(P centre, int q, int r) {
    // Columns lie 1.5 circumradii apart, and a step in q also drops half a cell. At half scale
    // that is 59.25 px across and 69.5 px per cell down: around (410, 200), cell (-1, 1) lands at
    // (350.75, 234.75).
    const float rad = 79.f * kScale, h = 139.f * kScale;
    return {centre.x + 1.5f * rad * q, centre.y + h * (r + q / 2.f)};
}

void PutCell(Canvas& c, const Canvas& cell, P at) {
    const float w = cell.Width() * kScale, h = cell.Height() * kScale;
    c.OverScaled(cell, at.x - w / 2.f, at.y - h / 2.f, w, h);
}

void PutMark(Canvas& c, const Canvas& mark, P at, float size) {
    c.OverScaled(mark, at.x - size / 2.f, at.y - size / 2.f, size, size);
}

// The 19 cells of a hexagon of side 3.
template <typename Fn>
void ForCluster(Fn fn) {
    // The limits on r give columns of 3, 4, 5, 4 and 3 cells. The callers' running count n depends
    // on this order, column by column with r rising: cell (0, 0) gets n = 9.
    for (int q = -2; q <= 2; ++q)
        for (int r = std::max(-2, -q - 2); r <= std::min(2, -q + 2); ++r) fn(q, r);
}

// A dotted curve from a to b bending through ctrl, ending in an arrowhead.
void DottedArrow(Canvas& c, P a, P ctrl, P b) {
    std::vector<Sdf> dots;
    constexpr int n = 9;
    // Points on a quadratic Bezier curve. The last dot sits at t = 8/9, which leaves b free for
    // the arrowhead.
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        const P p = a * ((1 - t) * (1 - t)) + ctrl * (2 * (1 - t) * t) + b * (t * t);
        dots.push_back(Circle(p, 5.f + 1.5f * t));
    }
    // The curve's tangent at its end runs from ctrl to b, so the head continues the curve. The two
    // points must differ, or there is no direction to normalise.
    const P dir = b - ctrl;
    const float len = Len(dir);
    const P d = dir * (1.f / len), nrm{-d.y, d.x};
    dots.push_back(Rounded(Polygon({b + d * 16.f, b - d * 6.f + nrm * 14.f, b - d * 6.f - nrm * 14.f}), 2.f));
    // As one shape, the dots and head get their shadow and translucent fill once, even where they
    // touch.
    const Sdf all = Union(std::move(dots));
    c.Shadow(all, {0.f, 3.f}, 3.f, Hex(palette::TextOutline, 0.5f));
    c.Fill(all, Hex(0xFFFFFF, 0.95f));
}

void Sparkle(Canvas& c, P at, float size) {
    c.Glow(Circle(at, size * 0.2f), size, Hex(0xFFFFFF, 0.45f));
    c.Fill(Star(at, 4, size, size * 0.22f), Hex(0xFFFFFF, 0.95f));
}

// Cell pictures drawn once and shared by the three steps. The steps index colours by position (2
// is yellow, 5 blue, 6 purple) and take counts modulo 8, so keep the order and at least eight
// entries.
struct CellSet {
    Canvas empty = EmptyCell().canvas;
    Canvas target = TargetCell().canvas;
    std::vector<Canvas> colours;
    CellSet() {
        const uint32_t rgb[] = {palette::CellRed,    palette::CellOrange, palette::CellYellow,
                                palette::CellGreen,  palette::CellTeal,   palette::CellBlue,
                                palette::CellPurple, palette::CellPink};
        for (uint32_t c : rgb) colours.push_back(ColouredCell("", c).canvas);
    }
};

// A soft rounded backdrop so the step reads as a card inside the menu.
void Backdrop(Canvas& c) {
    const Sdf card = Box({kStepW / 2.f, kStepH / 2.f}, {kStepW / 2.f - 4.f, kStepH / 2.f - 4.f}, 36.f);
    c.FillGradient(card, Hex(palette::BackgroundTop), Hex(palette::BackgroundBottom));
    c.Fill(Outline(Grow(card, -1.5f), 1.5f), Hex(palette::PanelRim, 0.6f));
}

Picture HandPointer() {
    Picture pic = Make("hand_pointer", "tutorial hand pointing up; the fingertip is near (33, 5)", 128, 128);
    Canvas& c = pic.canvas;
    // Hand and cuff stay separate because they get different colours, while their union gives one
    // shadow and one outline. The three turns must share pivot and angle, or the fills slide off
    // the outline.
    const Sdf hand = Union({
        Segment({46.f, 22.f}, {46.f, 68.f}, 11.5f),  // index finger
        Segment({66.f, 62.f}, {66.f, 74.f}, 10.f),   // folded fingers
        Segment({84.f, 66.f}, {84.f, 78.f}, 9.f), Segment({99.f, 72.f}, {99.f, 82.f}, 7.5f),
        Box({72.f, 92.f}, {30.f, 22.f}, 14.f),     // palm
        Segment({34.f, 92.f}, {22.f, 74.f}, 9.f),  // thumb
    });
    const Sdf cuff = Box({74.f, 118.f}, {25.f, 8.f}, 4.f);
    const Sdf all = Turn(Union(hand, cuff), {64.f, 64.f}, -12.f);
    c.Shadow(all, {0.f, 4.f}, 4.f, Hex(palette::TextOutline, 0.5f));
    c.Fill(Grow(all, 3.f), Hex(palette::TextDark));
    c.FillBevel(
        Turn(hand, {64.f, 64.f}, -12.f), Hex(0xFFFFFF),
        {.width = 8.f, .light = 0.2f, .shade = 0.28f, .gradTop = 0.f, .gradBottom = 0.06f, .edgeDark = 0.1f});
    c.FillBevel(Turn(cuff, {64.f, 64.f}, -12.f), Hex(palette::ButtonBlue),
                {.width = 4.f, .light = 0.4f, .shade = 0.3f, .edgeDark = 0.15f});
    return pic;
}

Picture StepDrag(const CellSet& cells, const Canvas& hand) {
    Picture pic =
        Make("tutorial_1", "tutorial step: drag a figure from the pocket onto the board", kStepW, kStepH);
    Canvas& c = pic.canvas;
    Backdrop(c);
    const P board{410.f, 200.f};
    // AddCells builds a whole list, from which one picture is taken by name. If that name changes,
    // the 1x1 fallback is used and no error appears.
    const Canvas highlight = [] {
        PictureList tmp;
        AddCells(tmp);
        for (auto& p : tmp)
            if (p.name == "cell_highlight") return std::move(p.canvas);
        return Canvas(1, 1);
    }();
    int n = 0;
    ForCluster([&](int q, int r) {
        const P at = CellAt(board, q, r);
        PutCell(c, cells.empty, at);
        // The first test picks cells whose n % 7 is 0, 1 or 4. The three drop cells are excluded
        // because the figure has to fit there: (-1, 0) has n = 4 and would otherwise be filled.
        if ((n * 5 + 2) % 7 < 3 && !(q == -1 && r >= 0 && r <= 1) && !(q == 0 && r == 0))
            PutCell(c, cells.colours[n % 8], at);
        if ((q == -1 && (r == 0 || r == 1)) || (q == 0 && r == 0)) PutCell(c, highlight, at);
        ++n;
    });
    // The figure in the pocket, the same shape as the highlighted cells.
    const P fig{120.f, 290.f};
    // Shifted by (-1, 0), these offsets are the highlighted cells, so change both lists together.
    for (auto [q, r] : {std::pair{0, 0}, {0, 1}, {1, 0}})
        PutCell(c, cells.colours[5], CellAt(fig, q, r) - P{0.f, 30.f});
    DottedArrow(c, {170.f, 200.f}, {220.f, 90.f}, {318.f, 150.f});
    // Drawn last, with the fingertip near (140, 295), where the three figure cells meet.
    c.OverScaled(hand, 118.f, 290.f, 96.f, 96.f);
    return pic;
}

Picture StepLine(const CellSet& cells) {
    Picture pic = Make("tutorial_2", "tutorial step: fill a straight line to clear it", kStepW, kStepH);
    Canvas& c = pic.canvas;
    Backdrop(c);
    const P board{300.f, 200.f};
    std::vector<Sdf> line;
    ForCluster([&](int q, int r) {
        if (q == 0) line.push_back(Hexagon(CellAt(board, q, r), 79.f * kScale, 4.f));
    });
    int n = 0;
    ForCluster([&](int q, int r) {
        const P at = CellAt(board, q, r);
        PutCell(c, cells.empty, at);
        if (q != 0 && (n * 3 + 1) % 5 < 2) PutCell(c, cells.colours[(n + 3) % 8], at);
        ++n;
    });
    // The glow goes over the finished board but under the line's own cells, which follow, so it
    // spills onto the neighbours and leaves the line clear.
    c.Glow(Union(line), 26.f, Hex(0xFFF3B0, 0.75f));
    ForCluster([&](int q, int r) {
        if (q == 0) PutCell(c, cells.colours[2], CellAt(board, q, r));
    });
    Sparkle(c, {340.f, 40.f}, 22.f);
    Sparkle(c, {256.f, 120.f}, 16.f);
    Sparkle(c, {350.f, 260.f}, 18.f);
    Sparkle(c, {262.f, 350.f}, 14.f);
    return pic;
}

Picture StepTargets(const CellSet& cells) {
    Picture pic = Make("tutorial_3", "tutorial step: clear lines that hold target marks to collect them",
                       kStepW, kStepH);
    Canvas& c = pic.canvas;
    Backdrop(c);
    const Canvas star = TargetMark(0).canvas;
    const P board{190.f, 200.f};
    int n = 0;
    ForCluster([&](int q, int r) {
        const P at = CellAt(board, q, r);
        PutCell(c, cells.empty, at);
        if (q == 0) {
            if (r == -1 || r == 1) {
                PutCell(c, cells.target, at);
                PutMark(c, star, at, 44.f);
            } else {
                PutCell(c, cells.colours[6], at);
            }
        } else if ((n * 5 + 1) % 6 < 2) {
            PutCell(c, cells.colours[(n + 1) % 8], at);
        }
        ++n;
    });
    // The task counter the marks fly to.
    const Sdf well = Box({480.f, 200.f}, {70.f, 46.f}, 24.f);
    c.FillBevel(well, Hex(palette::PanelInset),
                {.width = 6.f,
                 .light = 0.1f,
                 .shade = 0.45f,
                 .gradTop = 0.f,
                 .gradBottom = 0.f,
                 .edgeDark = 0.f,
                 .sunken = true});
    c.Fill(Outline(Grow(well, -1.f), 1.2f), Hex(palette::PanelRim, 0.7f));
    PutMark(c, star, {462.f, 200.f}, 70.f);
    const Sdf tick = Polyline({{496.f, 206.f}, {508.f, 218.f}, {530.f, 192.f}}, 5.5f);
    c.Fill(Grow(tick, 2.5f), Hex(0x0B3A1C));
    c.Fill(tick, Hex(palette::ButtonGreen));
    DottedArrow(c, {230.f, 120.f}, {330.f, 60.f}, {400.f, 165.f});
    return pic;
}

Picture Dot() {
    Picture pic = Make("dot", "progress dot (white, tint through vertex colour)", 32, 32);
    pic.canvas.Fill(Circle({16.f, 16.f}, 12.f), Hex(0xFFFFFF));
    return pic;
}

}  // namespace

void AddTutorial(PictureList& out) {
    const CellSet cells;
    // StepDrag paints the hand into its card, so the hand is drawn first and moved into the list
    // only after that use.
    Picture hand = HandPointer();
    out.push_back(StepDrag(cells, hand.canvas));
    out.push_back(StepLine(cells));
    out.push_back(StepTargets(cells));
    out.push_back(std::move(hand));
    out.push_back(Dot());
}

}  // namespace tavik::assetgen
