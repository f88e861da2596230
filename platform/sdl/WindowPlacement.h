#pragma once
// Where the desktop window opens, and what the game remembers of it between runs: its position
// and size in screen points and whether it was full screen, kept in the preference store as the
// text "x y w h f" (f 1 for full screen).
//
// A remembered placement is fitted to the displays there are now: a size is kept within
// MinSide .. the usable area of the display it lands on, and a window whose middle lies on no
// display (a monitor unplugged since) is centred on the first one. Text that does not read as a
// placement is logged and ignored. The window backend uses these in small functions of its own.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine::platform {

struct WindowPlacement {
    Vec2Int position{};
    Vec2Int size{540, 960};
    bool fullScreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr std::string_view WindowPlacementKey = "WindowPlacement";
inline constexpr int WindowMinSide = 64;

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text);
std::string FormatWindowPlacement(const WindowPlacement& placement);
// `displays`: the usable area of each display, in screen points (x, y of the top-left corner).
// None when there is no display at all.
std::optional<WindowPlacement> FitToDisplays(WindowPlacement placement, std::span<const Rect> displays);

}  // namespace engine::platform
