// The colour-blind look as players with the common colour-vision deficiencies see it. The shipped
// figure-cell pictures of the colour-blind list (assets/config/MirrunGameConfig.json) are sampled
// where their body shows, the empty cell and the board where they show over the round's
// background, and each colour is passed through the simulation of protanopia, deuteranopia and
// tritanopia of Machado, Oliveira and Fernandes (2009, severity 1.0; on linear sRGB). Every pair
// of figure colours, and each figure colour against the empty cell and against the board, in the
// usual board and the high-contrast one, must differ by at least kMinDifference in CIEDE2000 in
// all four views (normal vision too). 15 is far above the 2-3 of a just-noticeable difference: two
// such colours read as different colours at a glance, not as shades of one. (The usual palette
// does not pass: its blue and purple are 0.5 apart for a deuteranope.)
//
// The target marks keep their shapes in every look: the five marks are the same pictures whatever
// the look, and no two of their silhouettes overlap by more than four fifths (five discs of
// different colours would overlap wholly), so they are told apart without colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mirrun/views/BoardView.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = MIRRUN_ASSETS_DIR;
constexpr double kMinDifference = 15.0;

using Rgb = std::array<double, 3>;  // sRGB, 0..255

struct Rgba {
    Rgb rgb{};
    double alpha = 0.0;  // 0..1
};

class Picture {
public:
    explicit Picture(const std::string& file) {
        if (SDL_Surface* raw = IMG_Load((kAssets / file).string().c_str())) {
            _s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(_s); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Ok() const { return _s != nullptr; }
    int W() const { return _s->w; }
    int H() const { return _s->h; }
    Rgba At(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(_s->pixels) + y * _s->pitch + x * 4;
        return {{double(p[0]), double(p[1]), double(p[2])}, p[3] / 255.0};
    }

private:
    SDL_Surface* _s = nullptr;
};

Rgb Over(const Rgba& top, const Rgb& under) {
    Rgb out;
    for (int i = 0; i < 3; ++i) out[i] = top.rgb[i] * top.alpha + under[i] * (1.0 - top.alpha);
    return out;
}

double Linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Gamma(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
const char* Name(Vision v) {
    switch (v) {
    case Vision::Normal: return "normal vision";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    return "";
}

// Machado et al. 2009, table of simulation matrices, severity 1.0 (linear RGB).
Rgb Simulate(const Rgb& c, Vision v) {
    static constexpr double kMatrices[3][3][3] = {
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
    };
    if (v == Vision::Normal) return c;
    const auto& m = kMatrices[static_cast<int>(v) - 1];
    const Rgb l{Linear(c[0]), Linear(c[1]), Linear(c[2])};
    Rgb out;
    for (int i = 0; i < 3; ++i) out[i] = Gamma(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
    return out;
}

// sRGB (D65) to CIELAB.
Rgb Lab(const Rgb& c) {
    const double r = Linear(c[0]), g = Linear(c[1]), b = Linear(c[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIEDE2000 (Sharma, Wu and Dalal 2005), kL = kC = kH = 1.
double DeltaE2000(const Rgb& lab1, const Rgb& lab2) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double r) { return r * 180.0 / kPi; };
    auto rad = [](double d) { return d * kPi / 180.0; };
    const double c1 = std::hypot(lab1[1], lab1[2]), c2 = std::hypot(lab2[1], lab2[2]);
    const double cb7 = std::pow((c1 + c2) / 2.0, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(cb7 / (cb7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * lab1[1], a2 = (1.0 + g) * lab2[1];
    const double c1p = std::hypot(a1, lab1[2]), c2p = std::hypot(a2, lab2[2]);
    auto hue = [&](double a, double b) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(a1, lab1[2]), h2 = hue(a2, lab2[2]);
    const double dL = lab2[0] - lab1[0], dC = c2p - c1p;
    double dh = 0.0;
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2.0));
    const double lb = (lab1[0] + lab2[0]) / 2.0, cb = (c1p + c2p) / 2.0;
    double hb = h1 + h2;
    if (c1p * c2p != 0.0)
        hb = std::abs(h1 - h2) <= 180.0
                 ? (h1 + h2) / 2.0
                 : (h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0);
    const double t = 1.0 - 0.17 * std::cos(rad(hb - 30.0)) + 0.24 * std::cos(rad(2.0 * hb)) +
                     0.32 * std::cos(rad(3.0 * hb + 6.0)) - 0.20 * std::cos(rad(4.0 * hb - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hb - 275.0) / 25.0, 2.0));
    const double cb7p = std::pow(cb, 7.0);
    const double rc = 2.0 * std::sqrt(cb7p / (cb7p + std::pow(25.0, 7.0)));
    const double sl = 1.0 + 0.015 * (lb - 50.0) * (lb - 50.0) / std::sqrt(20.0 + (lb - 50.0) * (lb - 50.0));
    const double sc = 1.0 + 0.045 * cb, sh = 1.0 + 0.015 * cb * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) +
                     rt * (dC / sc) * (dH / sh));
}

TEST(ColourVision, TheDifferenceTakesItsPublishedValues) {
    // Pairs of the CIEDE2000 test data of Sharma, Wu and Dalal (2005), given as Lab.
    struct Case {
        Rgb a, b;
        double expected;
    } cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, -1.0, 2.0}, {50.0, 0.0, 0.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Case& c : cases) EXPECT_NEAR(DeltaE2000(c.a, c.b), c.expected, 1e-4);
    // The simulations leave black, white and greys as they are.
    for (double v : {0.0, 128.0, 255.0})
        for (Vision k : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia})
            for (double channel : Simulate({v, v, v}, k)) EXPECT_NEAR(channel, v, 1.0) << Name(k);
}

class ColourVisionPictures : public ::testing::Test {
protected:
    void SetUp() override { IMG_Init(IMG_INIT_PNG); }
    void TearDown() override { IMG_Quit(); }
};

TEST_F(ColourVisionPictures, TheColourBlindCellsStandApartUnderEveryDeficiencyOnBothBoards) {
    std::ifstream f(kAssets / "config" / "MirrunGameConfig.json");
    const nlohmann::json config = nlohmann::json::parse(f, nullptr, false);
    ASSERT_TRUE(config.is_object());
    ASSERT_TRUE(config.contains("ColorBlindCellSprites"));
    std::vector<std::pair<std::string, Rgb>> cells;
    for (const auto& file : config["ColorBlindCellSprites"]) {
        const Picture p(file.get<std::string>());
        ASSERT_TRUE(p.Ok()) << file;
        // Below the gloss, in the middle of the body.
        cells.push_back({file.get<std::string>(), p.At(p.W() / 2, p.H() * 4 / 7).rgb});
    }
    ASSERT_GE(cells.size(), 5u);

    const Picture background("pictures/background.png"), plate("pictures/board_plate.png"),
        empty("pictures/cell_empty.png"), contrast("pictures/cell_empty_contrast.png");
    ASSERT_TRUE(background.Ok() && plate.Ok() && empty.Ok() && contrast.Ok());
    const Rgb back = background.At(background.W() / 2, background.H() / 2).rgb;
    const Rgba plateAt = plate.At(plate.W() / 2, plate.H() / 2);
    Rgba darkPlate = plateAt;
    const engine::Color tint = tavik::mirrun::BoardView::HighContrastPlateTint;
    for (int i = 0; i < 3; ++i) darkPlate.rgb[i] *= (i == 0 ? tint.r : i == 1 ? tint.g : tint.b);
    const Rgb board = Over(plateAt, back), darkBoard = Over(darkPlate, back);
    struct Ground {
        const char* name;
        Rgb rgb;
    };
    const Ground grounds[] = {
        {"the board", board},
        {"an empty cell", Over(empty.At(empty.W() / 2, empty.H() / 2), board)},
        {"the high-contrast board", darkBoard},
        {"a high-contrast empty cell", Over(contrast.At(contrast.W() / 2, contrast.H() / 2), darkBoard)},
    };

    for (Vision v : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        SCOPED_TRACE(Name(v));
        for (size_t i = 0; i < cells.size(); ++i) {
            const Rgb a = Lab(Simulate(cells[i].second, v));
            for (size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_GE(DeltaE2000(a, Lab(Simulate(cells[j].second, v))), kMinDifference)
                    << cells[i].first << " and " << cells[j].first;
            for (const Ground& g : grounds)
                EXPECT_GE(DeltaE2000(a, Lab(Simulate(g.rgb, v))), kMinDifference)
                    << cells[i].first << " on " << g.name;
        }
    }
}

TEST_F(ColourVisionPictures, TheTargetMarksAreToldApartByTheirShapes) {
    std::vector<std::vector<bool>> masks;
    int w = 0, h = 0;
    for (int k = 0; k < 5; ++k) {
        const Picture p("pictures/target_" + std::to_string(k) + ".png");
        ASSERT_TRUE(p.Ok());
        w = p.W();
        h = p.H();
        std::vector<bool> mask(size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) mask[size_t(y * w + x)] = p.At(x, y).alpha > 0.5;
        masks.push_back(std::move(mask));
    }
    for (size_t i = 0; i < masks.size(); ++i)
        for (size_t j = i + 1; j < masks.size(); ++j) {
            int both = 0, either = 0;
            for (size_t k = 0; k < masks[i].size(); ++k) {
                both += masks[i][k] && masks[j][k];
                either += masks[i][k] || masks[j][k];
            }
            EXPECT_LT(double(both) / double(either), 0.8) << "target_" << i << " and target_" << j;
        }
}

}  // namespace
