#pragma once
// The game's colours (sRGB, 0xRRGGBB). The UI uses the same values for texts and backgrounds;
// main.cpp writes them into pictures.json under "palette".
#include <cstdint>
#include <string_view>

namespace tavik::assetgen::palette {

// Backgrounds: a deep navy to indigo night.
constexpr uint32_t BackgroundTop = 0x252B6E;
constexpr uint32_t BackgroundBottom = 0x0E1233;
constexpr uint32_t BackgroundFlat = 0x171C4A;  // one colour for fills and the window clear
constexpr uint32_t BoardSlot = 0x1D2363;       // empty board cell, a step lighter than the plate (75 % alpha)
constexpr uint32_t Panel = 0x2F3785;           // menu panels, top of their gradient
constexpr uint32_t PanelDark = 0x222868;       // menu panels, bottom of their gradient
constexpr uint32_t PanelRim = 0x5A66C8;
constexpr uint32_t PanelInset = 0x161A4C;  // wells inside panels, progress bar back

// Texts.
constexpr uint32_t TextPrimary = 0xFFFFFF;
constexpr uint32_t TextSecondary = 0xB9C1FF;  // labels, captions
constexpr uint32_t TextGold = 0xFFD45C;       // scores, coin amounts, titles on dark
constexpr uint32_t TextDark = 0x1B1F4F;       // on light or yellow surfaces
constexpr uint32_t TextOutline = 0x0B0E2C;    // shadow or outline under white texts

// Figure cells.
constexpr uint32_t CellRed = 0xFF5964;
constexpr uint32_t CellOrange = 0xFF9438;
constexpr uint32_t CellYellow = 0xFFD23F;
constexpr uint32_t CellGreen = 0x4FD96B;
constexpr uint32_t CellTeal = 0x23D2CF;
constexpr uint32_t CellBlue = 0x3C8DFF;
constexpr uint32_t CellPurple = 0xA065FF;
constexpr uint32_t CellPink = 0xFF6FC3;
constexpr uint32_t CellTarget = 0xE4E8FF;  // the cell that carries a target mark

// Figure cells of the colour-blind look: told apart under protanopia, deuteranopia and
// tritanopia as well as with full colour vision (tests/tools/colour_vision_test.cpp).
constexpr uint32_t CellBlindVermilion = 0xFF3700;
constexpr uint32_t CellBlindYellow = 0xF0F037;
constexpr uint32_t CellBlindGreen = 0x23AF7D;
constexpr uint32_t CellBlindMauve = 0xBE6EA0;
constexpr uint32_t CellBlindLavender = 0xC8A0FF;
constexpr uint32_t CellBlindMint = 0x82FFC8;
// The empty board cell of the high-contrast look: lighter, with a bright rim.
constexpr uint32_t BoardSlotContrast = 0x3A4496;
constexpr uint32_t BoardSlotContrastRim = 0xD6DCFF;

// Buttons.
constexpr uint32_t ButtonGreen = 0x38C768;
constexpr uint32_t ButtonBlue = 0x3A86F5;
constexpr uint32_t ButtonOrange = 0xFF9A2E;
constexpr uint32_t ButtonRed = 0xF0505A;
constexpr uint32_t ButtonGrey = 0x7C82AE;

// Accents.
constexpr uint32_t Gold = 0xFFC83A;
constexpr uint32_t GoldDark = 0xD98E16;
constexpr uint32_t GoldLight = 0xFFE89A;
constexpr uint32_t Ribbon = 0xFF5C8A;
constexpr uint32_t Highlight = 0xFFFFFF;  // hover rim, tinted by the game if it likes

struct Named {
    std::string_view name;
    uint32_t rgb;
};
inline constexpr Named kAll[] = {
    {"backgroundTop", BackgroundTop},
    {"backgroundBottom", BackgroundBottom},
    {"backgroundFlat", BackgroundFlat},
    {"boardSlot", BoardSlot},
    {"panel", Panel},
    {"panelDark", PanelDark},
    {"panelRim", PanelRim},
    {"panelInset", PanelInset},
    {"textPrimary", TextPrimary},
    {"textSecondary", TextSecondary},
    {"textGold", TextGold},
    {"textDark", TextDark},
    {"textOutline", TextOutline},
    {"cellRed", CellRed},
    {"cellOrange", CellOrange},
    {"cellYellow", CellYellow},
    {"cellGreen", CellGreen},
    {"cellTeal", CellTeal},
    {"cellBlue", CellBlue},
    {"cellPurple", CellPurple},
    {"cellPink", CellPink},
    {"cellTarget", CellTarget},
    {"cellBlindVermilion", CellBlindVermilion},
    {"cellBlindYellow", CellBlindYellow},
    {"cellBlindGreen", CellBlindGreen},
    {"cellBlindMauve", CellBlindMauve},
    {"cellBlindLavender", CellBlindLavender},
    {"cellBlindMint", CellBlindMint},
    {"boardSlotContrast", BoardSlotContrast},
    {"boardSlotContrastRim", BoardSlotContrastRim},
    {"buttonGreen", ButtonGreen},
    {"buttonBlue", ButtonBlue},
    {"buttonOrange", ButtonOrange},
    {"buttonRed", ButtonRed},
    {"buttonGrey", ButtonGrey},
    {"gold", Gold},
    {"goldDark", GoldDark},
    {"goldLight", GoldLight},
    {"ribbon", Ribbon},
};

}  // namespace tavik::assetgen::palette
