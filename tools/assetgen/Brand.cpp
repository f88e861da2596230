// The studio mark, the coin, stars, the best-score crown and soft particles.
#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "Pictures.h"

namespace tavik::assetgen {

namespace {

// Paints the brand pictures from distance shapes. A builder gets a named canvas from Make,
// combines circles, boxes, polygons or stars, and paints from back to front, typically shadow,
// dark outline, bevelled parts and then highlights. Later calls cover earlier ones, so their order
// is part of the picture; y grows downwards. AddBrand collects the marks and the game icons into
// the caller's list, while AddWebIcons is a separate entry point that reuses GameIcon at two
// sizes.
Picture Make(std::string name, std::string use, int w, int h) {
    return Picture{.name = std::move(name), .use = std::move(use), .canvas = Canvas(w, h)};
}

// Shared by the coin's disc and the crown's body, so a change here alters both; fields not named
// keep Bevel's defaults.
const Bevel kGoldBevel{
    .width = 10.f, .light = 0.55f, .shade = 0.42f, .gradTop = 0.08f, .gradBottom = 0.12f, .edgeDark = 0.25f};

Picture Logo() {
    Picture pic = Make("logo_tavik", "studio mark on the start screen (white and gold)", 512, 512);
    Canvas& c = pic.canvas;
    const P centre{256.f, 256.f};
    const Sdf ring = Subtract(Hexagon(centre, 236.f, 28.f), Hexagon(centre, 196.f, 16.f));
    // A T cut at the hexagon's own angles: the bar's ends run parallel to the ring's upper edges and
    // the stem ends in a hexagon point.
    const Sdf bar = Rounded(Polygon({{146.f, 150.f}, {366.f, 150.f}, {338.f, 198.f}, {174.f, 198.f}}), 6.f);
    // The stem starts at y 190 and the bar ends at 198; the overlap of 8 hides the stem's rounded
    // upper corners inside the bar.
    const Sdf stem = Rounded(
        Polygon({{232.f, 190.f}, {280.f, 190.f}, {280.f, 328.f}, {256.f, 366.f}, {232.f, 328.f}}), 6.f);
    const Sdf letter = Union(bar, stem);
    const Sdf all = Union(ring, letter);
    // One shadow for the joined shape, painted before either fill, so the ring and the letter cast
    // none on each other.
    c.Shadow(all, {0.f, 8.f}, 10.f, Hex(0x05061A, 0.45f));
    c.FillBevel(ring, Hex(palette::Gold),
                {.width = 16.f,
                 .light = 0.55f,
                 .shade = 0.42f,
                 .gradTop = 0.1f,
                 .gradBottom = 0.12f,
                 .edgeDark = 0.2f,
                 .edgeWidth = 2.f});
    c.FillBevel(letter, Hex(0xFFFFFF),
                {.width = 12.f,
                 .light = 0.3f,
                 .shade = 0.22f,
                 .gradTop = 0.f,
                 .gradBottom = 0.08f,
                 .edgeDark = 0.12f,
                 .edgeWidth = 2.f});
    pic.body = {.left = 20, .bottom = 30, .right = 20, .top = 30};
    return pic;
}

Picture Coin() {
    Picture pic = Make("coin", "coin", 96, 96);
    Canvas& c = pic.canvas;
    const Sdf outer = Circle({48.f, 47.f}, 42.f);
    c.Shadow(outer, {0.f, 3.f}, 3.f, Hex(palette::TextOutline, 0.5f));
    // Two pixels wider than the disc: the bevel painted next covers all but this thin dark rim.
    c.Fill(Grow(outer, 2.f), Hex(0x7A4A00));
    c.FillBevel(outer, Hex(palette::Gold), kGoldBevel);
    const Sdf inner = Circle({48.f, 47.f}, 29.f);
    c.FillBevel(inner, Hex(0xF2AE25),
                {.width = 6.f,
                 .light = 0.45f,
                 .shade = 0.45f,
                 .gradTop = 0.f,
                 .gradBottom = 0.f,
                 .edgeDark = 0.f,
                 .sunken = true});
    const Sdf mark = Hexagon({48.f, 47.f}, 17.f, 3.f);
    c.FillBevel(mark, Hex(palette::GoldLight),
                {.width = 5.f, .light = 0.5f, .shade = 0.4f, .edgeDark = 0.15f});
    // Runs along the middle of the raised rim, (29 + 42) / 2 = 35.5, and comes last so that no
    // bevel covers it.
    c.Fill(Arc({48.f, 47.f}, 35.5f, 200.f, 250.f, 2.f), Hex(0xFFFFFF, 0.8f));
    // The insets follow the dark outline: left is 48 - 42 - 2 = 4 and top is 47 - 42 - 2 = 3.
    pic.body = {.left = 4, .bottom = 6, .right = 4, .top = 3};
    return pic;
}

Picture SmallStar(bool filled) {
    Picture pic = Make(filled ? "star_small" : "star_empty",
                       filled ? "small gold star" : "star slot, not earned", 64, 64);
    Canvas& c = pic.canvas;
    // Both variants use this one shape, so an earned star covers its empty slot exactly. The
    // centre lies 2 below the canvas middle to balance the margins: with one point up, the star
    // reaches 26 above its centre but about 26 * cos 36° = 21 below it.
    const Sdf star = Rounded(Star({32.f, 34.f}, 5, 26.f, 11.5f), 2.5f);
    c.Shadow(star, {0.f, 2.f}, 2.5f, Hex(palette::TextOutline, 0.5f));
    if (filled) {
        c.Fill(Grow(star, 2.f), Hex(0x7A4A00));
        c.FillBevel(star, Hex(palette::Gold),
                    {.width = 7.f,
                     .light = 0.55f,
                     .shade = 0.4f,
                     .gradTop = 0.1f,
                     .gradBottom = 0.1f,
                     .edgeDark = 0.1f});
    } else {
        c.Fill(Grow(star, 2.f), Hex(0x3A4080, 0.9f));
        c.FillBevel(star, Hex(palette::PanelInset),
                    {.width = 6.f,
                     .light = 0.1f,
                     .shade = 0.5f,
                     .gradTop = 0.f,
                     .gradBottom = 0.f,
                     .edgeDark = 0.f,
                     .sunken = true});
    }
    pic.body = {.left = 3, .bottom = 3, .right = 3, .top = 3};
    return pic;
}

Picture Crown() {
    Picture pic = Make("crown", "crown for the best score", 96, 96);
    Canvas& c = pic.canvas;
    const Sdf body = Rounded(Polygon({{14.f, 30.f},
                                      {32.f, 50.f},
                                      {48.f, 20.f},
                                      {64.f, 50.f},
                                      {82.f, 30.f},
                                      {76.f, 72.f},
                                      {20.f, 72.f}}),
                             2.5f);
    const Sdf band = Box({48.f, 76.f}, {30.f, 8.f}, 3.f);
    const Sdf balls =
        Union({Circle({14.f, 27.f}, 6.f), Circle({48.f, 16.f}, 6.5f), Circle({82.f, 27.f}, 6.f)});
    const Sdf all = Union({body, band, balls});
    c.Shadow(all, {0.f, 3.f}, 3.f, Hex(palette::TextOutline, 0.5f));
    // The outline is grown from the union; outlining the parts one by one would draw dark lines
    // across their joints.
    c.Fill(Grow(all, 2.f), Hex(0x7A4A00));
    c.FillBevel(body, Hex(palette::Gold), kGoldBevel);
    c.FillBevel(balls, Hex(palette::GoldLight),
                {.width = 4.f, .light = 0.6f, .shade = 0.35f, .edgeDark = 0.15f});
    c.FillBevel(band, Hex(0xF2AE25), {.width = 5.f, .light = 0.5f, .shade = 0.4f, .edgeDark = 0.15f});
    const uint32_t gems[] = {0xFF4662, 0x3D8CFF, 0xFF4662};
    for (int i = 0; i < 3; ++i) {
        // Turned about its own centre, the square becomes a diamond; any other pivot would swing
        // it out of place on the band. The centres are at x 30, 48 and 66.
        const Sdf g = Turn(Box({30.f + 18.f * i, 76.f}, {4.f, 4.f}, 1.f), {30.f + 18.f * i, 76.f}, 45.f);
        c.FillBevel(g, Hex(gems[i]), {.width = 3.f, .light = 0.6f, .shade = 0.4f, .edgeDark = 0.2f});
    }
    pic.body = {.left = 4, .bottom = 8, .right = 4, .top = 6};
    return pic;
}

Picture Glow() {
    Picture pic = Make("glow", "soft round glow or particle (white, tint through vertex colour)", 128, 128);
    pic.canvas.PaintSoft([](P p) {
        const float d = Len(p - P{64.f, 64.f}) / 64.f;
        // At the rim exp(-5) would still leave an alpha of about 0.007, a faint edge, so the
        // second factor fades it to 0 between 0.85 and 1. Halfway out the alpha is about 0.29.
        const float a = std::exp(-d * d * 5.f) * (1.f - Smoothstep(0.85f, 1.f, d));
        return Rgba{1.f, 1.f, 1.f, a};
    });
    return pic;
}

Picture Sparkle() {
    Picture pic =
        Make("sparkle", "four-pointed sparkle particle (white, tint through vertex colour)", 64, 64);
    Canvas& c = pic.canvas;
    c.PaintSoft([](P p) {
        const float d = Len(p - P{32.f, 32.f}) / 32.f;
        // At the rim this is down to about 0.00006, so it needs no extra fade like the one in
        // Glow.
        return Rgba{1.f, 1.f, 1.f, 0.5f * std::exp(-d * d * 9.f)};
    });
    c.Fill(Star({32.f, 32.f}, 4, 30.f, 6.f), Hex(0xFFFFFF, 0.95f));
    return pic;
}

// A spark for the line-clear burst: a hot white core in a soft halo.
Picture Particle() {
    Picture pic =
        Make("particle", "spark of the line-clear burst (white, tint through vertex colour)", 48, 48);
    pic.canvas.PaintSoft([](P p) {
        const float d = Len(p - P{24.f, 24.f}) / 24.f;
        const float halo = 0.55f * std::exp(-d * d * 4.f);
        const float core = 1.f - Smoothstep(0.22f, 0.42f, d);
        // Halo and core add up to 1.55 in the middle, hence the cap at 1.
        const float a = std::min(1.f, halo + core) * (1.f - Smoothstep(0.9f, 1.f, d));
        return Rgba{1.f, 1.f, 1.f, a};
    });
    return pic;
}

}  // namespace

// The app icons of the studio's games for the more-games menu: a bevelled rounded square in the
// game's colour with a white mark. Drawn on a 192-pixel grid; `size` scales all of it (the mark is
// given at that size).
Picture GameIcon(const char* name, const char* use, uint32_t colour, const Sdf& mark, int size = 192) {
    const float k = static_cast<float>(size) / 192.f;
    Picture pic = Make(name, use, size, size);
    Canvas& c = pic.canvas;
    const Sdf body = Box({96.f * k, 94.f * k}, {82.f * k, 82.f * k}, 34.f * k);
    c.Shadow(body, {0.f, 6.f * k}, 6.f * k, Hex(palette::TextOutline, 0.45f));
    c.FillBevel(body, Hex(colour),
                {.width = 14.f * k,
                 .light = 0.45f,
                 .shade = 0.4f,
                 .gradTop = 0.12f,
                 .gradBottom = 0.14f,
                 .edgeDark = 0.2f});
    c.Shadow(mark, {0.f, 4.f * k}, 4.f * k, Hex(palette::TextOutline, 0.4f));
    c.FillGradient(mark, Hex(0xFFFFFF), Hex(0xE2E7FF));
    pic.body = {.left = 10, .bottom = 14, .right = 10, .top = 8};
    return pic;
}

// Mirrun's mark: a hexagon ring, on the 192-pixel grid scaled by k.
Sdf MirrunMark(float k) {
    // Shares the centre of GameIcon's body, (96, 94); the two radii leave a band 52 - 24 = 28 wide
    // at k = 1.
    return Subtract(Hexagon({96.f * k, 94.f * k}, 52.f * k, 8.f * k),
                    Hexagon({96.f * k, 94.f * k}, 24.f * k, 4.f * k));
}

void AddGameIcons(PictureList& out) {
    out.push_back(GameIcon("game_mirrun", "app icon: Mirrun (hexagon)", 0x7A5CFF, MirrunMark(1.f)));
    out.push_back(
        GameIcon("game_gemwright", "app icon: Gemwright (cut gem)", 0x2FB6E8,
                 Union(Polygon({{52.f, 78.f}, {72.f, 50.f}, {120.f, 50.f}, {140.f, 78.f}, {96.f, 142.f}}),
                       Segment({52.f, 78.f}, {140.f, 78.f}, 2.f))));
    // Centres 48 apart with half sides of 20 leave gaps of 8 between the tiles.
    out.push_back(
        GameIcon("game_tidytiles", "app icon: Tidy Tiles (four tiles)", 0x3CC46A,
                 Union({Box({72.f, 70.f}, {20.f, 20.f}, 6.f), Box({120.f, 70.f}, {20.f, 20.f}, 6.f),
                        Box({72.f, 118.f}, {20.f, 20.f}, 6.f), Box({120.f, 118.f}, {20.f, 20.f}, 6.f)})));
    // The arc has a radius of 50, and the larger moon at x 146 = 96 + 50 sits on that same orbit.
    out.push_back(GameIcon("game_orbitpop", "app icon: Orbit Pop (planet and moons)", 0xFF8A3D,
                           Union({Circle({96.f, 96.f}, 30.f), Arc({96.f, 96.f}, 50.f, 200.f, 340.f, 5.f),
                                  Circle({146.f, 96.f}, 11.f), Circle({52.f, 70.f}, 8.f)})));
    // Small gaps keep the pieces readable in a single colour: the cap ends at y 62 and the body
    // starts at 64.
    out.push_back(
        GameIcon("game_wordlantern", "app icon: Word Lantern (lantern)", 0xE0457B,
                 Union({Box({96.f, 102.f}, {30.f, 38.f}, 12.f), Box({96.f, 56.f}, {20.f, 6.f}, 3.f),
                        Arc({96.f, 46.f}, 14.f, 180.f, 360.f, 4.f), Box({96.f, 146.f}, {22.f, 5.f}, 3.f)})));
}

void AddWebIcons(PictureList& out) {
    // A size other than 192 gets the name icon-512, so a third size needs a name of its own here.
    // The mark must be built with the factor GameIcon derives from size, about 2.67 for 512; a
    // different one would move it off the body's centre.
    for (int size : {192, 512})
        out.push_back(GameIcon(size == 192 ? "icon-192" : "icon-512", "the browser version's app icon",
                               0x7A5CFF, MirrunMark(static_cast<float>(size) / 192.f), size));
}

// Appends to whatever the list already holds; the web icons are left to AddWebIcons.
void AddBrand(PictureList& out) {
    out.push_back(Logo());
    out.push_back(Coin());
    out.push_back(SmallStar(true));
    out.push_back(SmallStar(false));
    out.push_back(Crown());
    out.push_back(Glow());
    out.push_back(Sparkle());
    out.push_back(Particle());
    AddGameIcons(out);
}

}  // namespace tavik::assetgen
