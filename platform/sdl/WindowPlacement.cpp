/*
 * Turns a window placement into one line of text and back, and fits a placement to the displays
 * present now. Parsing checks only the form of the text and the range of size and flag; any
 * position passes, so a parsed placement needs FitToDisplays before it can be relied on to lie on
 * a display.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/base/Log.h"

namespace engine::platform {

namespace {

bool ReadInt(std::string_view& text, int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // from_chars stops at the first character that is no digit, so the remainder stays in `text`
    // for the next call; a number too big for int fails here too.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc{} || end == text.data()) return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

}  // namespace

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text) {
    // Nothing stored is no error, so it is not logged.
    if (text.empty()) return std::nullopt;
    std::string_view rest = text;
    int v[5] = {};
    for (int& n : v)
        if (!ReadInt(rest, n)) {
            Log::Warning(Format("WindowPlacement: '{0}' is not a window placement; the window opens centred",
                                std::string(text)));
            return std::nullopt;
        }
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (!rest.empty() || v[2] < WindowMinSide || v[3] < WindowMinSide || v[2] > 16384 || v[3] > 16384 ||
        (v[4] != 0 && v[4] != 1)) {
        Log::Warning(Format("WindowPlacement: '{0}' is not a window placement; the window opens centred",
                            std::string(text)));
        return std::nullopt;
    }
    return WindowPlacement{{v[0], v[1]}, {v[2], v[3]}, v[4] == 1};
}

// Writes the five fields in the order ParseWindowPlacement reads them; change both together.
std::string FormatWindowPlacement(const WindowPlacement& p) {
    return Format("{0} {1} {2} {3} {4}", p.position.x, p.position.y, p.size.x, p.size.y,
                  p.fullScreen ? 1 : 0);
}

std::optional<WindowPlacement> FitToDisplays(WindowPlacement p, std::span<const Rect> displays) {
    if (displays.empty()) return std::nullopt;
    // Summed as floats, since a parsed position near the int limit would overflow.
    const float midX = float(p.position.x) + float(p.size.x) * 0.5f;
    const float midY = float(p.position.y) + float(p.size.y) * 0.5f;
    const Rect* on = nullptr;
    for (const Rect& d : displays)
        if (midX >= d.x && midX < d.x + d.w && midY >= d.y && midY < d.y + d.h) {
            on = &d;
            break;
        }
    const Rect& d = on ? *on : displays.front();
    // The inner max keeps the clamp's limits in order on a display narrower than WindowMinSide.
    p.size.x = std::clamp(p.size.x, WindowMinSide, std::max(WindowMinSide, int(d.w)));
    p.size.y = std::clamp(p.size.y, WindowMinSide, std::max(WindowMinSide, int(d.h)));
    if (!on) {
        // A 540 x 960 window on a 1920 x 1040 area at (0, 0) goes to (690, 40).
        p.position = {int(d.x + (d.w - float(p.size.x)) * 0.5f), int(d.y + (d.h - float(p.size.y)) * 0.5f)};
    } else {
        // Kept inside the display it is on, so its title bar can be reached.
        p.position.x = std::clamp(p.position.x, int(d.x), int(d.x + d.w) - p.size.x);
        // Uses the height fitted above: 960 in a 1040 high area at 0 leaves y 0 to 80.
        p.position.y = std::clamp(p.position.y, int(d.y), int(d.y + d.h) - p.size.y);
    }
    return p;
}

}  // namespace engine::platform
