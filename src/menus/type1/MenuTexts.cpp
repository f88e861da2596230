/*
 * Turns text keys and numbers into the strings that menus display, through small helpers that keep
 * no state of their own.
 */
#include "menus/type1/MenuTexts.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/localization/LocalizationService.h"
#include "core/services/InjectService.h"

namespace tavik::menus::type1 {

std::string MenuText(std::string_view key) {
    if (const LocalizationService* service = InjectService::Get<LocalizationService>())
        return service->GetStrById(key);
    return std::string(key);
}
std::string FormatText(std::string_view text, std::string_view param) {
    std::string out;
    out.reserve(text.size() + param.size());
    for (size_t i = 0; i < text.size();) {
        // The scan steps past the marker after adding `param`, so a "{0}" inside `param` itself is
        // not replaced again.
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
    // toupper is undefined for negative values, which a plain char of non-ASCII text can hold,
    // hence the unsigned cast.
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
    // 0.5 prints as "0.50" and loses one zero; a whole number from 9.0e15 up also comes here and
    // loses both zeros and the point.
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace tavik::menus::type1
