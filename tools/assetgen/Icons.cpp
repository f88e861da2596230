// White glyph icons for buttons (tintable through vertex colour) and the coloured hint items.
#include <cmath>

#include "Palette.h"
#include "Pictures.h"

namespace tavik::assetgen {

namespace {

// The glyph coordinates below are written for this size, with 48 as the centre; another value
// would resize the canvas but not the drawings.
constexpr int kIcon = 96;
constexpr float kPi = 3.14159265f;

Sdf Slashed(const Sdf& glyph) {
    // A diagonal bar through the glyph with a clear gap around it, so "off" reads at a glance.
    const P a{20.f, 16.f}, b{78.f, 80.f};
    // The wider cut comes first and the bar is added afterwards; the other way round, the cut
    // would remove the bar as well. The difference between 10 and 5 is what leaves the gap.
    return Union(Subtract(glyph, Segment(a, b, 10.f)), Segment(a, b, 5.f));
}

Sdf CloseGlyph() {
    return Union(Segment({26.f, 26.f}, {70.f, 70.f}, 8.f), Segment({70.f, 26.f}, {26.f, 70.f}, 8.f));
}
Sdf PlayGlyph() { return Rounded(Polygon({{34.f, 24.f}, {34.f, 72.f}, {74.f, 48.f}}), 5.f); }
Sdf PauseGlyph() { return Union(Box({34.f, 48.f}, {9.f, 28.f}, 5.f), Box({62.f, 48.f}, {9.f, 28.f}, 5.f)); }
Sdf HomeGlyph() {
    const Sdf roof = Rounded(Polygon({{48.f, 16.f}, {82.f, 46.f}, {14.f, 46.f}}), 3.f);
    const Sdf body = Box({48.f, 62.f}, {24.f, 20.f}, 4.f);
    const Sdf chimney = Box({67.f, 26.f}, {5.f, 10.f}, 2.f);
    return Subtract(Union({roof, body, chimney}), Box({48.f, 72.f}, {7.f, 12.f}, 3.f));
}
Sdf RetryGlyph() {
    const P c{48.f, 50.f};
    const float r = 25.f;
    const float end = 220.f;
    const Sdf arc = Arc(c, r, -40.f, end, 6.5f);
    const float t = end * kPi / 180.f;
    // The head is derived from the arc's end, so it follows when end changes. At 220 degrees, with
    // y down, this point is about (28.9, 33.9) and dir is (0.64, -0.77), which puts the tip, 17 px
    // ahead, near (39.8, 20.9). The base lies 3 px behind the end, so head and arc overlap.
    const P at = c + P{std::cos(t), std::sin(t)} * r;
    const P dir{-std::sin(t), std::cos(t)};  // where the arc heads, clockwise on screen
    const P nrm{std::cos(t), std::sin(t)};
    const Sdf head =
        Rounded(Polygon({at + dir * 17.f, at + nrm * 16.f - dir * 3.f, at - nrm * 16.f - dir * 3.f}), 2.f);
    return Union(arc, head);
}
Sdf GearGlyph() {
    const P c{48.f, 48.f};
    std::vector<Sdf> parts{Circle(c, 25.f)};
    // One tooth is drawn at the top and turned about the centre in steps of 45 degrees. It spans y
    // = 7 to 27 and the hub begins at 23 (48 - 25), so the two overlap by 4 px and no gap shows.
    for (int i = 0; i < 8; ++i) parts.push_back(Turn(Box({48.f, 17.f}, {8.f, 10.f}, 3.f), c, 45.f * i));
    return Subtract(Union(std::move(parts)), Circle(c, 11.f));
}
Sdf SpeakerGlyph() {
    return Rounded(
        Polygon({{14.f, 38.f}, {28.f, 38.f}, {46.f, 21.f}, {46.f, 75.f}, {28.f, 58.f}, {14.f, 58.f}}), 3.f);
}
Sdf SoundOnGlyph() {
    // Angles run clockwise from the right, so -50 to 50 makes waves that open to the right. Both
    // are centred on x = 46, the mouth of the speaker's cone before rounding.
    return Union({SpeakerGlyph(), Arc({46.f, 48.f}, 15.f, -50.f, 50.f, 4.5f),
                  Arc({46.f, 48.f}, 29.f, -50.f, 50.f, 4.5f)});
}
Sdf SoundOffGlyph() {
    return Union(
        {SpeakerGlyph(), Segment({60.f, 36.f}, {82.f, 60.f}, 5.f), Segment({82.f, 36.f}, {60.f, 60.f}, 5.f)});
}
Sdf NoteGlyph() {
    const Sdf headL = Turn(Ellipse({30.f, 70.f}, {12.f, 9.f}), {30.f, 70.f}, -20.f);
    const Sdf headR = Turn(Ellipse({66.f, 62.f}, {12.f, 9.f}), {66.f, 62.f}, -20.f);
    // The parts share edges, so they have to move together. The outer sides of the stems, 39.5 -
    // 3.5 = 36 and 75.5 + 3.5 = 79, are the ends of the beam; their tops, y = 20 and 12, are its
    // upper corners; and they end at y = 70 and 62, the centres of the two heads.
    const Sdf stemL = Box({39.5f, 45.f}, {3.5f, 25.f}, 1.f);
    const Sdf stemR = Box({75.5f, 37.f}, {3.5f, 25.f}, 1.f);
    const Sdf beam = Polygon({{36.f, 20.f}, {79.f, 12.f}, {79.f, 26.f}, {36.f, 34.f}});
    return Union({headL, headR, stemL, stemR, beam});
}
Sdf PhoneGlyph() {
    // The screen is cut 3 px above the phone's centre, leaving 7 px of frame at the top (20 to 27)
    // and 13 px at the bottom (63 to 76). VibrationOffGlyph repeats these numbers; change both, or
    // the phone will differ between the two icons.
    const Sdf phone = Subtract(Box({48.f, 48.f}, {16.f, 28.f}, 6.f), Box({48.f, 45.f}, {10.f, 18.f}, 2.f));
    const Sdf left = Polyline({{20.f, 30.f}, {13.f, 38.f}, {20.f, 46.f}, {13.f, 54.f}, {20.f, 62.f}}, 3.5f);
    const Sdf right = Polyline({{76.f, 30.f}, {83.f, 38.f}, {76.f, 46.f}, {83.f, 54.f}, {76.f, 62.f}}, 3.5f);
    return Union({phone, left, right, Circle({48.f, 69.f}, 3.f)});
}
Sdf VibrationOffGlyph() {
    const Sdf phone = Subtract(Box({48.f, 48.f}, {16.f, 28.f}, 6.f), Box({48.f, 45.f}, {10.f, 18.f}, 2.f));
    return Slashed(phone);
}
Sdf VideoGlyph() {
    const Sdf body = Box({40.f, 48.f}, {27.f, 20.f}, 7.f);
    const Sdf lens = Rounded(Polygon({{66.f, 48.f}, {84.f, 35.f}, {84.f, 61.f}}), 3.f);
    const Sdf play = Rounded(Polygon({{33.f, 38.f}, {33.f, 58.f}, {49.f, 48.f}}), 1.5f);
    return Subtract(Union(body, lens), play);
}
Sdf LockGlyph() {
    const Sdf body = Box({48.f, 62.f}, {26.f, 21.f}, 6.f);
    // With y down, 180 to 360 degrees is the upper half of the circle. The legs continue it
    // straight down at x = 48 - 16 and 48 + 16, with the same 5.5 as the arc. They reach y = 50
    // while the body starts at 41, so shackle and body join.
    const Sdf shackle = Union({Arc({48.f, 38.f}, 16.f, 180.f, 360.f, 5.5f),
                               Box({32.f, 44.f}, {5.5f, 6.f}, 0.f), Box({64.f, 44.f}, {5.5f, 6.f}, 0.f)});
    const Sdf keyhole = Union(Circle({48.f, 58.f}, 5.5f), Box({48.f, 66.f}, {2.5f, 7.f}, 1.f));
    return Subtract(Union(body, shackle), keyhole);
}
Sdf CheckGlyph() { return Polyline({{22.f, 50.f}, {40.f, 68.f}, {74.f, 30.f}}, 8.f); }
// The arrow is drawn pointing right and then turned about the centre of the canvas. Positive
// degrees turn clockwise on screen, which is why AddIcons passes 90 for down and -90 for up.
Sdf ArrowGlyph(float degrees) {
    const Sdf right = Union(Segment({22.f, 48.f}, {68.f, 48.f}, 7.f),
                            Polyline({{50.f, 26.f}, {72.f, 48.f}, {50.f, 70.f}}, 7.f));
    return Turn(right, {48.f, 48.f}, degrees);
}
Sdf PlusGlyph() { return Union(Box({48.f, 48.f}, {8.f, 28.f}, 4.f), Box({48.f, 48.f}, {28.f, 8.f}, 4.f)); }
Sdf GlobeGlyph() {
    const P c{48.f, 48.f};
    const Sdf ring = Outline(Circle(c, 30.f), 4.f);
    const Sdf meridian = Outline(Ellipse(c, {13.f, 30.f}), 3.5f);
    const Sdf axis = Box(c, {3.5f, 30.f}, 0.f);
    const Sdf clip = Circle(c, 30.f);
    const Sdf equator = Intersect(Box(c, {30.f, 3.5f}, 0.f), clip);
    // The bar reaches 30 px to each side, but 15 px off the centre the circle is only sqrt(900 -
    // 225) = 26 px wide on each side. Without the clip the ends would stick out of the globe.
    const Sdf lat1 = Intersect(Box({48.f, 33.f}, {30.f, 3.f}, 0.f), clip);
    const Sdf lat2 = Intersect(Box({48.f, 63.f}, {30.f, 3.f}, 0.f), clip);
    return Union({ring, meridian, axis, equator, lat1, lat2});
}
Sdf GridGlyph() {
    return Union({Box({32.f, 32.f}, {13.f, 13.f}, 4.f), Box({64.f, 32.f}, {13.f, 13.f}, 4.f),
                  Box({32.f, 64.f}, {13.f, 13.f}, 4.f), Box({64.f, 64.f}, {13.f, 13.f}, 4.f)});
}
Sdf InfoGlyph() { return Union(Circle({48.f, 24.f}, 7.f), Box({48.f, 58.f}, {7.f, 22.f}, 4.f)); }
Sdf QuestionGlyph() {
    // The end angle is 360 + 45, so the arc sweeps clockwise over the top instead of stopping at
    // 360. It ends at 48 + 15 * cos 45 = 58.6 and 34 + 15 * sin 45 = 44.6, exactly where the
    // stroke down to the middle starts.
    return Union({Arc({48.f, 34.f}, 15.f, 160.f, 405.f, 6.f), Segment({58.6f, 44.6f}, {48.f, 56.f}, 6.f),
                  Circle({48.f, 74.f}, 6.5f)});
}
Sdf StarGlyph() { return Rounded(Star({48.f, 51.f}, 5, 36.f, 16.f), 3.f); }
Sdf TrophyGlyph() {
    const Sdf cup = Intersect(Circle({48.f, 26.f}, 28.f), Box({48.f, 36.f}, {28.f, 22.f}, 0.f));
    const Sdf handles =
        Union(Arc({22.f, 34.f}, 10.f, 90.f, 270.f, 4.f), Arc({74.f, 34.f}, 10.f, -90.f, 90.f, 4.f));
    const Sdf stem = Box({48.f, 64.f}, {5.f, 8.f}, 0.f);
    const Sdf base = Box({48.f, 76.f}, {18.f, 6.f}, 3.f);
    return Union({cup, handles, stem, base});
}
Sdf ShareGlyph() {
    const P a{28.f, 48.f}, b{66.f, 26.f}, c{66.f, 70.f};
    return Union({Circle(a, 10.f), Circle(b, 10.f), Circle(c, 10.f), Segment(a, b, 4.f), Segment(a, c, 4.f)});
}

struct GlyphDef {
    const char* name;
    const char* use;
    // A plain function pointer. The lambdas in the table fit because they capture nothing; they
    // wrap the functions that need an argument.
    Sdf (*make)();
};

// Coloured items for the hint buttons.
constexpr int kItem = 128;

Picture Make(std::string name, std::string use, int w, int h) {
    return Picture{.name = std::move(name), .use = std::move(use), .canvas = Canvas(w, h)};
}

Picture Bulb() {
    Picture pic = Make("hint_bulb", "hint item: light bulb", kItem, kItem);
    Canvas& c = pic.canvas;
    const Sdf glass = Rounded(
        Union(Circle({64.f, 50.f}, 32.f), Polygon({{44.f, 70.f}, {84.f, 70.f}, {76.f, 90.f}, {52.f, 90.f}})),
        1.f);
    c.Glow(glass, 22.f, Hex(0xFFE066, 0.45f));
    c.Shadow(glass, {0.f, 4.f}, 4.f, Hex(palette::TextOutline, 0.45f));
    c.Fill(Grow(glass, 3.f), Hex(0x7A5A00));
    c.FillBevel(glass, Hex(0xFFD84A),
                {.width = 12.f,
                 .light = 0.6f,
                 .shade = 0.35f,
                 .gradTop = 0.15f,
                 .gradBottom = 0.05f,
                 .edgeDark = 0.1f});
    c.Fill(Arc({64.f, 50.f}, 20.f, 200.f, 250.f, 4.f), Hex(0xFFFFFF, 0.85f));
    c.Fill(Polyline({{54.f, 74.f}, {60.f, 62.f}, {64.f, 72.f}, {68.f, 62.f}, {74.f, 74.f}}, 2.5f),
           Hex(0xC98A00, 0.9f));
    // The base is painted after the glass and starts at y = 90 (102 - 12), where the glass polygon
    // ends, so its dark rim covers the seam.
    const Sdf base = Box({64.f, 102.f}, {14.f, 12.f}, 4.f);
    c.Fill(Grow(base, 3.f), Hex(0x1E2347));
    c.FillBevel(base, Hex(0xB9C2E6), {.width = 5.f, .light = 0.5f, .shade = 0.4f, .edgeDark = 0.1f});
    c.Fill(Box({64.f, 99.f}, {14.f, 1.6f}, 1.f), Hex(0x6D76A6));
    c.Fill(Box({64.f, 106.f}, {14.f, 1.6f}, 1.f), Hex(0x6D76A6));
    pic.body = {.left = 8, .bottom = 8, .right = 8, .top = 8};
    return pic;
}

Picture Hammer() {
    Picture pic = Make("hint_hammer", "hint item: hammer (breaks one cell)", kItem, kItem);
    Canvas& c = pic.canvas;
    const P centre{64.f, 64.f};
    // Handle and head are laid out upright and turned by the same 40 degrees about the same
    // centre, which keeps them joined. Upright, the handle starts at y = 38 and the head reaches
    // down to 46, or 50 in its thicker middle.
    const Sdf handle = Turn(Box({64.f, 78.f}, {8.f, 40.f}, 6.f), centre, 40.f);
    const Sdf head =
        Turn(Union(Box({64.f, 32.f}, {34.f, 14.f}, 5.f), Box({64.f, 32.f}, {12.f, 18.f}, 4.f)), centre, 40.f);
    // A single shadow and dark rim for the union keep an outline from crossing the joint. The head
    // is filled after the handle and covers its end.
    const Sdf all = Union(handle, head);
    c.Shadow(all, {0.f, 4.f}, 4.f, Hex(palette::TextOutline, 0.5f));
    c.Fill(Grow(all, 3.f), Hex(0x1E2347));
    c.FillBevel(handle, Hex(0xC7813F), {.width = 6.f, .light = 0.45f, .shade = 0.40f, .edgeDark = 0.1f});
    c.FillBevel(
        head, Hex(0xA9B4D8),
        {.width = 8.f, .light = 0.6f, .shade = 0.45f, .gradTop = 0.1f, .gradBottom = 0.1f, .edgeDark = 0.1f});
    pic.body = {.left = 6, .bottom = 6, .right = 6, .top = 6};
    return pic;
}

Picture Bomb() {
    Picture pic = Make("hint_bomb", "hint item: bomb (clears an area)", kItem, kItem);
    Canvas& c = pic.canvas;
    const Sdf ball = Circle({58.f, 72.f}, 38.f);
    // Placed straight above the ball and then turned about the ball's centre, so it stays on the
    // rim at any angle. Its lower edge is at y = 38 and the ball's top at 34 (72 - 38), an overlap
    // of 4 px.
    const Sdf cap = Turn(Box({58.f, 30.f}, {12.f, 8.f}, 2.f), {58.f, 72.f}, 35.f);
    const Sdf body = Union(ball, cap);
    c.Shadow(body, {0.f, 4.f}, 4.f, Hex(0x05061A, 0.55f));
    c.Fill(Grow(body, 2.5f), Hex(0x0B0E2C));
    c.FillBevel(ball, Hex(0x3E4474),
                {.width = 16.f,
                 .light = 0.45f,
                 .shade = 0.45f,
                 .gradTop = 0.08f,
                 .gradBottom = 0.1f,
                 .edgeDark = 0.1f});
    c.FillBevel(cap, Hex(0x7A82B4), {.width = 4.f, .light = 0.5f, .shade = 0.4f, .edgeDark = 0.15f});
    c.PaintSoft([](P p) {
        // A round shine that depends only on the distance to a point at the upper left of the
        // ball: alpha 0.45 at the point, 0.225 at 6 px and 0 from 12 px on.
        const float d = Len(p - P{42.f, 56.f});
        return Rgba{1.f, 1.f, 1.f, 0.45f * (1.f - Smoothstep(0.f, 12.f, d))};
    });
    c.Fill(Arc({90.f, 24.f}, 16.f, 150.f, 235.f, 3.f), Hex(0xE6C9A0));
    const Sdf spark = Star({100.f, 18.f}, 8, 15.f, 5.f);
    c.Glow(spark, 14.f, Hex(0xFFB23A, 0.8f));
    c.Fill(spark, Hex(0xFFD84A));
    c.Fill(Circle({100.f, 18.f}, 4.f), Hex(0xFFFFFF));
    pic.body = {.left = 6, .bottom = 6, .right = 6, .top = 4};
    return pic;
}

}  // namespace

void DrawGlyph(Canvas& c, const Sdf& glyph) {
    c.Shadow(glyph, {0.f, 3.f}, 3.f, Hex(palette::TextOutline, 0.45f));
    c.FillGradient(glyph, Hex(0xFFFFFF), Hex(0xE2E7FF));
}

void AddIcons(PictureList& out) {
    static const GlyphDef glyphs[] = {
        {"icon_close", "close (X)", CloseGlyph},
        {"icon_play", "play", PlayGlyph},
        {"icon_pause", "pause", PauseGlyph},
        {"icon_home", "home", HomeGlyph},
        {"icon_retry", "retry / restart", RetryGlyph},
        {"icon_settings", "settings gear", GearGlyph},
        {"icon_sound_on", "sound on", SoundOnGlyph},
        {"icon_sound_off", "sound off", SoundOffGlyph},
        {"icon_music_on", "music on", NoteGlyph},
        {"icon_music_off", "music off", [] { return Slashed(NoteGlyph()); }},
        {"icon_vibration_on", "vibration on", PhoneGlyph},
        {"icon_vibration_off", "vibration off", VibrationOffGlyph},
        {"icon_video", "rewarded advertisement (watch a video)", VideoGlyph},
        {"icon_lock", "locked", LockGlyph},
        {"icon_check", "checkmark", CheckGlyph},
        {"icon_arrow_right", "arrow right", [] { return ArrowGlyph(0.f); }},
        {"icon_arrow_left", "arrow left", [] { return ArrowGlyph(180.f); }},
        {"icon_arrow_up", "arrow up", [] { return ArrowGlyph(-90.f); }},
        {"icon_arrow_down", "arrow down", [] { return ArrowGlyph(90.f); }},
        {"icon_plus", "plus (get more)", PlusGlyph},
        {"icon_language", "language (globe)", GlobeGlyph},
        {"icon_more_games", "more games (grid)", GridGlyph},
        {"icon_info", "information", InfoGlyph},
        {"icon_question", "help / tutorial", QuestionGlyph},
        {"icon_star", "star (rate us)", StarGlyph},
        {"icon_trophy", "trophy", TrophyGlyph},
        {"icon_share", "share", ShareGlyph},
    };
    for (const GlyphDef& g : glyphs) {
        Picture pic =
            Make(g.name, std::string("white glyph, tint through vertex colour: ") + g.use, kIcon, kIcon);
        DrawGlyph(pic.canvas, g.make());
        // Leaves an 80 px body on the 96 px canvas. Designated initialisers must follow the order
        // in which Slice declares its fields, so bottom comes before right.
        pic.body = {.left = 8, .bottom = 8, .right = 8, .top = 8};
        out.push_back(std::move(pic));
    }
    out.push_back(Bulb());
    out.push_back(Hammer());
    out.push_back(Bomb());
}

}  // namespace tavik::assetgen
