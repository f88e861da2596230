// Buttons, panels, ribbon, bars, toggles, background, solid fill and the prize wheel.
#include <cmath>

#include "Palette.h"
#include "Pictures.h"

namespace tavik::assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// Only name, use and canvas are set here. Builders that need border or body fill them in by hand
// after drawing, so those numbers must be worked out again whenever a shape or canvas size
// changes. The name also becomes the PNG's file name in main.cpp, so two pictures with one name
// would overwrite each other.
Picture Make(std::string name, std::string use, int w, int h) {
    return Picture{.name = std::move(name), .use = std::move(use), .canvas = Canvas(w, h)};
}

// A soft gloss band over the upper part of a body, uniform across its width so it slices well.
void GlossBand(Canvas& c, const Sdf& body, float top, float bottom, float alpha) {
    c.PaintSoft([&](P p) {
        // The distance is negative inside the shape, so the gloss is zero until 1 px within the
        // edge and full from 6 px within. This keeps the band from ending in a hard outline.
        const float inside = 1.f - Smoothstep(-6.f, -1.f, body(p));
        // Fade runs from 1 at top to 0 at bottom, and squaring it makes the light drop quickly.
        // With top 12, bottom 40 and alpha 0.30, a pixel at y 26 has fade 0.5 and alpha 0.075. Top
        // and bottom must differ, since their difference is the divisor.
        const float fade = Clamp01((bottom - p.y) / (bottom - top));
        return Rgba{1.f, 1.f, 1.f, alpha * inside * fade * fade};
    });
}

// A casual-game button: a darker lip under the body, a soft shadow, a bevelled body and gloss.
void ButtonBody(Canvas& c, const Sdf& body, uint32_t rgb, float lip, float glossTop, float glossBottom) {
    const Rgba base = Hex(rgb);
    // Each layer covers the one before, so the order matters. The lip is the body's own shape
    // moved down, and only its lowest strip still shows once the body is on top. The shadow drops
    // 3 px further than the lip, or the lip would hide more of it.
    c.Shadow(body, {0.f, lip + 3.f}, 5.f, Hex(palette::TextOutline, 0.55f));
    c.Fill(Move(body, {0.f, lip}), Darken(base, 0.38f));
    c.FillBevel(body, base,
                {.width = 9.f,
                 .light = 0.40f,
                 .shade = 0.30f,
                 .gradTop = 0.12f,
                 .gradBottom = 0.10f,
                 .edgeDark = 0.25f});
    GlossBand(c, Grow(body, -5.f), glossTop, glossBottom, 0.30f);
}

Picture Button(const char* colour, uint32_t rgb) {
    Picture pic =
        Make(std::string("button_") + colour,
             "nine-slice button; centre labels on the body (the lip and shadow are below)", 160, 128);
    // Box takes a centre and half sizes, so the body spans x 8 to 152 and y 8 to 100. On the 160
    // by 128 canvas that leaves the insets in pic.body: 8 on three sides and 28 below, where the
    // lip and shadow lie.
    const Sdf body = Box({80.f, 54.f}, {72.f, 46.f}, 30.f);
    ButtonBody(pic.canvas, body, rgb, 8.f, 12.f, 40.f);
    // The gloss ends at y 40, which is also the top border, so it stays out of the rows that
    // slicing stretches. The side borders clear the 30 px corners, which end at x 38.
    pic.border = {.left = 40, .bottom = 52, .right = 40, .top = 40};
    pic.body = {.left = 8, .bottom = 28, .right = 8, .top = 8};
    return pic;
}

Picture RoundButton(const char* colour, uint32_t rgb) {
    Picture pic =
        Make(std::string("button_round_") + colour, "round button; an icon goes on the body", 128, 136);
    // The circle spans x 8 to 120 and y 4 to 116, which gives the body insets below on a 128 by
    // 136 canvas. No border is set, because a circle has no straight run that could be stretched.
    const Sdf body = Circle({64.f, 60.f}, 56.f);
    ButtonBody(pic.canvas, body, rgb, 7.f, 8.f, 52.f);
    pic.body = {.left = 8, .bottom = 20, .right = 8, .top = 4};
    return pic;
}

Picture Panel() {
    Picture pic = Make("panel", "nine-slice menu panel with soft shadow", 192, 192);
    Canvas& c = pic.canvas;
    // The body spans x 24 to 168 and y 20 to 164, and the wide margin around it is room for the
    // soft shadow. Its corners are 44 px, so the bottom corner ends 28 + 44 = 72 px from the
    // canvas edge. That is the least the border may be there, and it is used on all sides.
    const Sdf body = Box({96.f, 92.f}, {72.f, 72.f}, 44.f);
    c.Shadow(body, {0.f, 8.f}, 16.f, Hex(0x05061A, 0.60f));
    c.Fill(Move(body, {0.f, 5.f}), Hex(0x151A52));
    c.FillBevel(body, Hex(palette::Panel),
                {.width = 8.f,
                 .light = 0.22f,
                 .shade = 0.20f,
                 .gradTop = 0.04f,
                 .gradBottom = 0.16f,
                 .edgeDark = 0.f});
    c.Fill(Outline(Grow(body, -2.f), 1.6f), Hex(palette::PanelRim, 0.85f));
    // The second shape is negative above y 60, so the intersection keeps only the upper part of
    // the highlight line. The cut at 60 lies within the 72 px top border, so it isn't stretched
    // with the middle.
    c.Fill(Intersect(Outline(Grow(body, -6.f), 0.9f), [](P p) { return p.y - 60.f; }), Hex(0xFFFFFF, 0.10f));
    pic.border = {.left = 72, .bottom = 72, .right = 72, .top = 72};
    pic.body = {.left = 24, .bottom = 28, .right = 24, .top = 20};
    return pic;
}

Picture PanelInset() {
    Picture pic = Make("panel_inset", "nine-slice well inside a panel (lists, counters)", 96, 96);
    const Sdf body = Box({48.f, 48.f}, {44.f, 44.f}, 22.f);
    pic.canvas.FillBevel(body, Hex(palette::PanelInset, 0.85f),
                         {.width = 7.f,
                          .light = 0.10f,
                          .shade = 0.45f,
                          .gradTop = 0.f,
                          .gradBottom = 0.f,
                          .edgeDark = 0.f,
                          .sunken = true});
    // The test is the reverse of the one in Panel: it is negative below y 60, so the light line
    // stays on the lower part. A lit lower edge together with the sunken bevel makes the well look
    // pressed in.
    pic.canvas.Fill(Intersect(Outline(Grow(body, -0.8f), 0.8f), [](P p) { return 60.f - p.y; }),
                    Hex(0xFFFFFF, 0.12f));
    pic.border = {.left = 30, .bottom = 30, .right = 30, .top = 30};
    pic.body = {.left = 4, .bottom = 4, .right = 4, .top = 4};
    return pic;
}

Picture FocusRing() {
    Picture pic =
        Make("focus_ring",
             "nine-slice frame around the button the keys or a gamepad point at (white: tint it)", 128, 128);
    Canvas& c = pic.canvas;
    // The frame's box starts at 14 and has 34 px corners, so the 48 px borders hold exactly the
    // curved parts. Only outlines are drawn, which leaves the middle clear for the button
    // underneath.
    const Sdf body = Box({64.f, 64.f}, {50.f, 50.f}, 34.f);
    c.Shadow(Outline(body, 3.f), {0.f, 0.f}, 9.f, Hex(0xFFFFFF, 0.55f));
    c.Fill(Outline(body, 4.5f), Hex(0xFFFFFF));
    pic.border = {.left = 48, .bottom = 48, .right = 48, .top = 48};
    return pic;
}

Picture Ribbon() {
    Picture pic = Make("ribbon", "header ribbon; slices left and right only (stretch it sideways)", 320, 120);
    Canvas& c = pic.canvas;
    const Rgba base = Hex(palette::Ribbon);
    const Rgba dark = Darken(base, 0.35f);
    // Tails behind the band, each with a V notch, and the dark folds that join them to the band.
    const Sdf tailL =
        Rounded(Polygon({{6.f, 44.f}, {64.f, 44.f}, {64.f, 100.f}, {6.f, 100.f}, {26.f, 72.f}}), 2.f);
    const Sdf tailR =
        Rounded(Polygon({{256.f, 44.f}, {314.f, 44.f}, {294.f, 72.f}, {314.f, 100.f}, {256.f, 100.f}}), 2.f);
    const Sdf tails = Union(tailL, tailR);
    c.Shadow(tails, {0.f, 4.f}, 4.f, Hex(palette::TextOutline, 0.45f));
    c.FillBevel(tails, Darken(base, 0.18f), {.width = 6.f, .light = 0.25f, .shade = 0.30f, .edgeDark = 0.2f});
    // Each fold is a triangle from the band's lower edge at y 88 to the tail's lower edge at y
    // 100. It is painted over the tail, so it must come after the tails and before the band.
    c.Fill(Polygon({{44.f, 88.f}, {64.f, 88.f}, {64.f, 100.f}}), dark);
    c.Fill(Polygon({{256.f, 88.f}, {276.f, 88.f}, {256.f, 100.f}}), dark);
    const Sdf band = Box({160.f, 54.f}, {116.f, 34.f}, 8.f);
    c.Shadow(band, {0.f, 5.f}, 5.f, Hex(palette::TextOutline, 0.5f));
    c.FillBevel(band, base,
                {.width = 8.f,
                 .light = 0.40f,
                 .shade = 0.30f,
                 .gradTop = 0.10f,
                 .gradBottom = 0.10f,
                 .edgeDark = 0.22f});
    GlossBand(c, Grow(band, -4.f), 22.f, 50.f, 0.28f);
    // The 100 px side borders take in the tails, the folds and the band's corners, so only plain
    // band is stretched. Zero at top and bottom means there is no vertical slicing.
    pic.border = {.left = 100, .bottom = 0, .right = 100, .top = 0};
    pic.body = {.left = 44, .bottom = 32, .right = 44, .top = 20};
    return pic;
}

Picture ProgressBack() {
    Picture pic = Make("progress_back", "progress bar track; slices left and right", 96, 44);
    // The corner radius equals the half height of 20, which makes the ends half circles. They
    // finish at x 2 + 20 = 22, the side border, so slicing never stretches a curve.
    const Sdf body = Box({48.f, 22.f}, {46.f, 20.f}, 20.f);
    pic.canvas.FillBevel(body, Hex(palette::PanelInset),
                         {.width = 6.f,
                          .light = 0.10f,
                          .shade = 0.5f,
                          .gradTop = 0.f,
                          .gradBottom = 0.f,
                          .edgeDark = 0.f,
                          .sunken = true});
    pic.canvas.Fill(Intersect(Outline(Grow(body, -0.8f), 0.8f), [](P p) { return 30.f - p.y; }),
                    Hex(0xFFFFFF, 0.16f));
    pic.border = {.left = 22, .bottom = 0, .right = 22, .top = 0};
    pic.body = {.left = 2, .bottom = 2, .right = 2, .top = 2};
    return pic;
}

Picture ProgressFill(const char* name, uint32_t rgb) {
    Picture pic =
        Make(std::string("progress_fill") + name,
             "progress bar fill, drawn inside the track with a 6 px inset; slices left and right", 64, 32);
    // The canvas height of 32 is the track's 44 less the 6 px inset above and below, so a change
    // to either picture's height must be matched in the other. The round ends finish at x 1 + 15 =
    // 16, the side border.
    const Sdf body = Box({32.f, 16.f}, {31.f, 15.f}, 15.f);
    pic.canvas.FillBevel(body, Hex(rgb),
                         {.width = 6.f,
                          .light = 0.45f,
                          .shade = 0.30f,
                          .gradTop = 0.12f,
                          .gradBottom = 0.10f,
                          .edgeDark = 0.15f});
    GlossBand(pic.canvas, Grow(body, -3.f), 3.f, 15.f, 0.40f);
    pic.border = {.left = 16, .bottom = 0, .right = 16, .top = 0};
    pic.body = {.left = 1, .bottom = 1, .right = 1, .top = 1};
    return pic;
}

Picture Toggle(bool on) {
    Picture pic = Make(on ? "toggle_on" : "toggle_off", on ? "switch, on" : "switch, off", 136, 80);
    Canvas& c = pic.canvas;
    // Both states share this track, canvas and body inset, so swapping one picture for the other
    // moves nothing but the knob.
    const Sdf track = Box({68.f, 38.f}, {62.f, 32.f}, 32.f);
    c.Shadow(track, {0.f, 3.f}, 3.f, Hex(palette::TextOutline, 0.45f));
    c.FillBevel(track, Hex(on ? palette::ButtonGreen : 0x3A4078),
                {.width = 8.f,
                 .light = 0.15f,
                 .shade = 0.45f,
                 .gradTop = 0.f,
                 .gradBottom = 0.f,
                 .edgeDark = 0.2f,
                 .sunken = true});
    // The two knob centres lie 32 px either side of the track's centre at x 68. With a radius of
    // 26 in a track of half height 32, the knob keeps 6 px clear above and below.
    const P knobAt{on ? 100.f : 36.f, 38.f};
    const Sdf knob = Circle(knobAt, 26.f);
    c.Shadow(knob, {0.f, 3.f}, 4.f, Hex(palette::TextOutline, 0.5f));
    c.FillBevel(knob, Hex(0xF4F6FF),
                {.width = 8.f,
                 .light = 0.5f,
                 .shade = 0.25f,
                 .gradTop = 0.05f,
                 .gradBottom = 0.08f,
                 .edgeDark = 0.1f});
    pic.body = {.left = 6, .bottom = 10, .right = 6, .top = 6};
    return pic;
}

Picture Checkbox(bool on) {
    Picture pic =
        Make(on ? "checkbox_on" : "checkbox_off", on ? "check box, ticked" : "check box, empty", 88, 88);
    Canvas& c = pic.canvas;
    // The box is shared by both states and spans x 8 to 80 and y 6 to 78, which gives the body
    // insets at the end. The ticked state raises it in green, and the empty one sinks it and adds
    // a rim line.
    const Sdf box = Box({44.f, 42.f}, {36.f, 36.f}, 14.f);
    c.Shadow(box, {0.f, 3.f}, 3.f, Hex(palette::TextOutline, 0.45f));
    if (on) {
        c.FillBevel(box, Hex(palette::ButtonGreen),
                    {.width = 7.f, .light = 0.4f, .shade = 0.3f, .edgeDark = 0.25f});
        const Sdf tick = Polyline({{26.f, 42.f}, {39.f, 55.f}, {62.f, 28.f}}, 6.f);
        c.Shadow(tick, {0.f, 2.f}, 2.f, Hex(0x0B3A1C, 0.5f));
        c.Fill(tick, Hex(0xFFFFFF));
    } else {
        c.FillBevel(box, Hex(palette::PanelInset),
                    {.width = 7.f,
                     .light = 0.1f,
                     .shade = 0.5f,
                     .gradTop = 0.f,
                     .gradBottom = 0.f,
                     .edgeDark = 0.f,
                     .sunken = true});
        c.Fill(Outline(Grow(box, -1.f), 1.2f), Hex(palette::PanelRim, 0.8f));
    }
    pic.body = {.left = 8, .bottom = 10, .right = 8, .top = 6};
    return pic;
}

Picture Background() {
    Picture pic = Make("background",
                       "full-screen background, covering the canvas at its own aspect (cropped)", 270, 480);
    Canvas& c = pic.canvas;
    const Rgba top = Hex(palette::BackgroundTop), bottom = Hex(palette::BackgroundBottom);
    c.PaintSoft([&](P p) {
        // The numbers in this painter repeat the 270 by 480 canvas size, so they have to change
        // together with it.
        Rgba col = Mix(top, bottom, Smoothstep(0.f, 480.f, p.y));
        // A faint lift in the upper middle, where the board sits.
        const float d = Len(P{(p.x - 135.f) / 270.f, (p.y - 190.f) / 480.f});
        // Distance is measured as a share of the width and height, so the lift is an ellipse
        // around (135, 190). It is 0.06 at the centre and gone at d = 0.55, which is 148.5 px
        // sideways or 264 px up or down.
        col = Lighten(col, 0.06f * (1.f - Smoothstep(0.f, 0.55f, d)));
        return col;
    });
    // Faint flat-topped hexagon outlines tiling the screen.
    const float r = 22.f;
    // The factor is the square root of 3, so h is the flat-to-flat height of a cell: 22 gives
    // about 38.1. Columns stand 1.5 * r = 33 px apart.
    const float h = r * 1.7320508f;
    std::vector<Sdf> hexes;
    // Both loops start at -1 and run past the far edge so that cut-off cells fill the borders. Odd
    // columns move down by half a cell to interlock, and col & 1 is 1 for column -1 too. Each
    // hexagon is drawn 2 px smaller than its cell to leave a gap between neighbours.
    for (int col = -1; col * 1.5f * r < 270.f + r; ++col)
        for (int row = -1; row * h < 480.f + h; ++row)
            hexes.push_back(Hexagon({col * 1.5f * r, row * h + ((col & 1) ? h / 2.f : 0.f)}, r - 2.f, 2.f));
    const Sdf grid = Outline(Union(std::move(hexes)), 0.6f);
    // The alpha falls from 0.045 at the top to half of that at the bottom. All cells form one
    // shape, so the outlines are painted in a single pass.
    c.Paint(grid, [](P p) { return Rgba{0.75f, 0.8f, 1.f, 0.045f * (1.f - 0.5f * p.y / 480.f)}; });
    return pic;
}

// A translucent plate behind the 61-cell board (a hexagon of side 5 of flat-topped cells). The cells'
// outline fits a pointy-topped hexagon whose apothem is 7 cell circumradii; the plate adds a margin.
// Drawn at half scale: with cells at their picture size (circumradius 79), draw it twice as large,
// centred on the board's centre cell.
Picture BoardPlate() {
    constexpr float kCellR = 79.f * 0.5f;
    constexpr float kMargin = 0.45f * kCellR;
    // With a cell radius of 39.5 the apothem is 276.5 + 17.775 = 294.275 and the circumradius
    // about 339.8. Adding 24 px for margins and rounding up gives a canvas of 613 by 704.
    const float apothem = 7.f * kCellR + kMargin;
    const float circumradius = apothem / 0.8660254f;
    const int w = static_cast<int>(std::ceil(2.f * apothem + 24.f));
    const int h = static_cast<int>(std::ceil(2.f * circumradius + 24.f));
    Picture pic =
        Make("board_plate", "plate behind the 61-cell board; draw at 2x, centred on the board's centre cell",
             w, h);
    Canvas& c = pic.canvas;
    const P centre{w / 2.f, h / 2.f};
    // Hexagon makes a flat-topped shape, and the turn by 30 degrees stands it on a corner. That is
    // why the width above comes from the apothem and the height from the circumradius.
    const Sdf plate = Turn(Hexagon(centre, circumradius, 18.f), centre, 30.f);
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
    pic.body = {.left = 12, .bottom = 12, .right = 12, .top = 12};
    return pic;
}

Picture White() {
    Picture pic = Make("white", "solid white for fades and colour fills (tint through vertex colour)", 4, 4);
    pic.canvas.PaintSoft([](P) { return Rgba{1.f, 1.f, 1.f, 1.f}; });
    return pic;
}

// The prize wheel: 8 sectors, sector 0 spanning clockwise from 12 o'clock.
constexpr int kWheel = 720;
constexpr P kWheelCentre{360.f, 360.f};
constexpr float kSectorR = 312.f;

float ClockAngle(P p) {  // degrees clockwise from 12 o'clock, 0..360
    // The arguments are swapped against the usual order, and y is negated because it grows
    // downwards. A point straight up thus gives 0 and one to the right 90, while one to the left
    // gives -90, which becomes 270.
    const float a = std::atan2(p.x - kWheelCentre.x, -(p.y - kWheelCentre.y)) * 180.f / kPi;
    return a < 0.f ? a + 360.f : a;
}

void Sectors(Canvas& c, int count, const uint32_t* colours, int colourCount) {
    // The disc reaches 2 px past the sector radius, so it overlaps the rim and no gap shows where
    // the two soft edges meet.
    const Sdf disc = Circle(kWheelCentre, kSectorR + 2.f);
    c.Paint(disc, [&](P p) {
        // With 8 sectors each spans 45 degrees, so an angle of 100 falls in sector 2. An angle
        // just below zero can round to exactly 360 after ClockAngle's shift, which would give
        // sector 8, and the remainder turns that back into 0.
        const int i = static_cast<int>(ClockAngle(p) / (360.f / count)) % count;
        const Rgba base = Hex(colours[i % colourCount]);
        const float r = Len(p - kWheelCentre) / kSectorR;
        // Lighter towards the rim, darker at the hub, a little shade near the rim's inner edge.
        Rgba col = Lighten(base, 0.14f * Smoothstep(0.3f, 0.92f, r));
        // A single sector skips the dark hub, so the white disc keeps its centre plain for
        // tinting. The shade near the rim applies in both cases.
        if (count > 1) col = Darken(col, 0.22f * (1.f - Smoothstep(0.f, 0.45f, r)));
        col = Darken(col, 0.25f * Smoothstep(0.93f, 1.f, r));
        return col;
    });
    // With one sector the loop below would still draw a line from the hub to 12 o'clock.
    if (count < 2) return;
    // Separator lines between the sectors.
    std::vector<Sdf> lines;
    for (int i = 0; i < count; ++i) {
        // Subtracting 90 turns a clock angle into a canvas angle, where 0 points right and growing
        // angles run clockwise because y points down. For 8 sectors, i = 0 gives the line to 12
        // o'clock and i = 2 the one to 3 o'clock.
        const float a = (360.f / count * i - 90.f) * kPi / 180.f;
        lines.push_back(Segment(kWheelCentre, kWheelCentre + P{std::cos(a), std::sin(a)} * kSectorR, 3.f));
    }
    c.Fill(Union(std::move(lines)), Hex(0xFFFFFF, 0.75f));
}

void Rim(Canvas& c) {
    const Sdf ring = Subtract(Circle(kWheelCentre, 352.f), Circle(kWheelCentre, kSectorR));
    // The shadow comes from the full disc and not from the ring, so it also falls inside the hole.
    // WheelFull covers that part with the sectors, and WheelRim erases it.
    c.Shadow(Circle(kWheelCentre, 352.f), {0.f, 10.f}, 10.f, Hex(0x05061A, 0.55f));
    c.FillBevel(ring, Hex(palette::Gold),
                {.width = 14.f,
                 .light = 0.55f,
                 .shade = 0.45f,
                 .gradTop = 0.08f,
                 .gradBottom = 0.12f,
                 .edgeDark = 0.25f,
                 .edgeWidth = 2.f});
    c.Fill(Outline(Circle(kWheelCentre, kSectorR), 2.5f), Hex(palette::GoldDark));
    // Bulbs on the rim, one on each sector edge and one in each sector's middle.
    for (int i = 0; i < 16; ++i) {
        // Steps of 22.5 degrees put even bulbs on the sector edges and odd ones in the middles,
        // which holds only for 8 sectors. The radius of 332 is halfway between the ring's edges at
        // 312 and 352.
        const float a = (22.5f * i - 90.f) * kPi / 180.f;
        const P at = kWheelCentre + P{std::cos(a), std::sin(a)} * 332.f;
        c.Glow(Circle(at, 8.f), 16.f, Hex(0xFFF6C8, 0.8f));
        c.FillBevel(Circle(at, 9.5f), Hex(0xFFFBEA),
                    {.width = 4.f,
                     .light = 0.6f,
                     .shade = 0.25f,
                     .gradTop = 0.f,
                     .gradBottom = 0.05f,
                     .edgeDark = 0.2f});
    }
}

Picture WheelFull() {
    Picture pic = Make("wheel", "prize wheel, 8 sectors with rim; sector 0 spans clockwise from 12 o'clock",
                       kWheel, kWheel);
    const uint32_t colours[] = {0x5B48E0, 0xFF5C9A};
    // The rim goes first because its shadow would otherwise darken the sectors.
    Rim(pic.canvas);
    Sectors(pic.canvas, 8, colours, 2);
    pic.body = {.left = 8, .bottom = 8, .right = 8, .top = 8};
    return pic;
}

Picture WheelDisc() {
    Picture pic =
        Make("wheel_disc",
             "white sector disc for radially filled, tinted sectors; same geometry as wheel (radius 312)",
             kWheel, kWheel);
    const uint32_t white[] = {0xFFFFFF};
    // The canvas size and centre match the other wheel pictures, so the disc and rim line up when
    // drawn at the same place and scale.
    Sectors(pic.canvas, 1, white, 1);
    return pic;
}

Picture WheelRim() {
    Picture pic = Make("wheel_rim", "prize wheel rim with bulbs, over wheel_disc sectors", kWheel, kWheel);
    Rim(pic.canvas);
    // The hole is 1 px smaller than the sector radius, so the ring's soft inner edge survives and
    // still overlaps the disc, which reaches 314.
    pic.canvas.Erase(Circle(kWheelCentre, kSectorR - 1.f));
    return pic;
}

Picture WheelPointer() {
    Picture pic = Make("wheel_pointer", "pointer above the wheel, tip at the bottom centre", 96, 128);
    Canvas& c = pic.canvas;
    // A rounded shield that narrows to a tip pointing down.
    const Sdf top = Circle({48.f, 42.f}, 34.f);
    // At y 56 the circle is about 31 px wide on each side of its centre, and the triangle's top
    // corners are 30 px out. They stay inside the circle, so no shoulders stick out where the
    // parts join.
    const Sdf tip = Polygon({{18.f, 56.f}, {78.f, 56.f}, {48.f, 118.f}});
    // Both parts are shrunk by the same 3 px that Rounded is given, so change these values
    // together.
    const Sdf shape = Rounded(Union(Grow(top, -3.f), Grow(tip, -3.f)), 3.f);
    c.Shadow(shape, {0.f, 5.f}, 5.f, Hex(0x05061A, 0.55f));
    c.FillBevel(shape, Hex(palette::Gold),
                {.width = 10.f,
                 .light = 0.55f,
                 .shade = 0.45f,
                 .gradTop = 0.08f,
                 .gradBottom = 0.12f,
                 .edgeDark = 0.28f});
    const Sdf gem = Circle({48.f, 42.f}, 15.f);
    c.FillBevel(gem, Hex(0xFF4662), {.width = 6.f, .light = 0.5f, .shade = 0.35f, .edgeDark = 0.3f});
    c.Fill(Circle({43.f, 37.f}, 4.f), Hex(0xFFFFFF, 0.7f));
    pic.body = {.left = 10, .bottom = 6, .right = 10, .top = 4};
    return pic;
}

Picture WheelCap() {
    Picture pic = Make("wheel_cap", "centre cap of the wheel", 160, 160);
    Canvas& c = pic.canvas;
    // The circle spans x 12 to 148 and y 10 to 146, which gives the body insets at the end. The
    // sunken well and the star are then layered on it in that order.
    const Sdf cap = Circle({80.f, 78.f}, 68.f);
    c.Shadow(cap, {0.f, 6.f}, 7.f, Hex(0x05061A, 0.55f));
    c.FillBevel(cap, Hex(palette::Gold),
                {.width = 12.f,
                 .light = 0.55f,
                 .shade = 0.45f,
                 .gradTop = 0.08f,
                 .gradBottom = 0.12f,
                 .edgeDark = 0.28f});
    const Sdf inner = Circle({80.f, 78.f}, 50.f);
    c.FillBevel(inner, Hex(0xF3B22F),
                {.width = 8.f,
                 .light = 0.4f,
                 .shade = 0.4f,
                 .gradTop = 0.f,
                 .gradBottom = 0.f,
                 .edgeDark = 0.f,
                 .sunken = true});
    const Sdf star = Rounded(Star({80.f, 80.f}, 5, 30.f, 13.f), 2.5f);
    c.FillBevel(star, Hex(palette::GoldLight),
                {.width = 6.f, .light = 0.5f, .shade = 0.35f, .edgeDark = 0.2f});
    pic.body = {.left = 12, .bottom = 14, .right = 12, .top = 10};
    return pic;
}

}  // namespace

void AddUi(PictureList& out) {
    // Each row yields two pictures, such as button_green and button_round_green. The order of the
    // calls below is the order in pictures.json. main.cpp runs this function on a worker thread
    // beside other groups, so the builders must not share changeable state with them.
    const struct {
        const char* name;
        uint32_t rgb;
    } buttons[] = {{"green", palette::ButtonGreen},
                   {"blue", palette::ButtonBlue},
                   {"orange", palette::ButtonOrange},
                   {"red", palette::ButtonRed},
                   {"grey", palette::ButtonGrey}};
    for (const auto& b : buttons) out.push_back(Button(b.name, b.rgb));
    for (const auto& b : buttons) out.push_back(RoundButton(b.name, b.rgb));
    // A light button tinted through the vertex colour (the difficulty buttons).
    out.push_back(Button("white", 0xF2F4FF));
    out.push_back(Panel());
    out.push_back(PanelInset());
    out.push_back(Ribbon());
    out.push_back(FocusRing());
    out.push_back(ProgressBack());
    out.push_back(ProgressFill("", palette::ButtonGreen));
    out.push_back(ProgressFill("_gold", palette::Gold));
    out.push_back(Toggle(true));
    out.push_back(Toggle(false));
    out.push_back(Checkbox(true));
    out.push_back(Checkbox(false));
    out.push_back(Background());
    out.push_back(BoardPlate());
    out.push_back(White());
    out.push_back(WheelFull());
    out.push_back(WheelDisc());
    out.push_back(WheelRim());
    out.push_back(WheelPointer());
    out.push_back(WheelCap());
}

}  // namespace tavik::assetgen
