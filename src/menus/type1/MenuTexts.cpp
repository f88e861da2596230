#include "menus/type1/MenuTexts.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

namespace tavik::menus::type1 {

std::string MenuText(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 25> kTexts{{
        {"strNoAds", "No video available right now. Try again in a moment."},
        {"strNoSpins", "No spins left today. Come back tomorrow!"},
        {"strCollectX", "collect x{0}"},
        {"strScore", "Score {0}"},
        {"strBest", "Best {0}"},
        {"strNewBest", "New best!"},
        {"strComingSoon", "Coming soon"},
        {"tutorial_step_1", "Drag a piece from the tray onto the board."},
        {"tutorial_step_2", "Fill a whole line of cells to clear it."},
        {"tutorial_step_3", "Clear lines through marked cells to collect the level's targets."},
        {"difficulty_easy", "Easy"},
        {"difficulty_normal", "Normal"},
        {"difficulty_hard", "Hard"},
        {"strSelectDifficulty", "Choose a difficulty"},
        {"strPrizeWheel", "Prize wheel"},
        {"strSpin", "Spin"},
        {"strFree", "Free"},
        {"strSettings", "Settings"},
        {"strLanguage", "Language"},
        {"strMusic", "Music"},
        {"strSound", "Sound"},
        {"strVibration", "Vibration"},
        {"strPrivacyPolicy", "Privacy policy"},
        {"strFreeCoins", "Free coins"},
        {"strMoreGames", "More games"},
    }};
    for (const auto& [k, text] : kTexts)
        if (k == key) return std::string(text);
    return std::string(key);
}

std::string FormatText(std::string_view text, std::string_view param) {
    std::string out;
    out.reserve(text.size() + param.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "{0}") == 0) {
            out.append(param);
            i += 3;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::string UpperFirst(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string FormatAmount(double value) {
    if (!std::isfinite(value)) return "0";
    double rounded = std::round(value * 100.0) / 100.0;
    if (std::fabs(rounded) < 9.0e15 && rounded == std::floor(rounded)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
        return buffer;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace tavik::menus::type1
