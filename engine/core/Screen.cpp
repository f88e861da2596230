/*
 * Answers size and safe-area queries from the current World, or with 1080 x 1920 when there is
 * none. SetSafeArea stores the rectangle unclamped and SafeArea clamps it on each read, so a later
 * resize needs no new call.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/detail/World.h"

namespace engine {

int Screen::Width() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->screenSize.x : 1080;
}

int Screen::Height() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->screenSize.y : 1920;
}

Rect Screen::SafeArea() {
    detail::World* w = detail::CurrentWorld();
    Rect full{0.f, 0.f, static_cast<float>(Width()), static_cast<float>(Height())};
    if (!w || !w->hasSafeArea) return full;
    // Keep it inside the current screen (the window may have shrunk since it was set).
    float x0 = std::clamp(w->safeArea.x, 0.f, full.w), y0 = std::clamp(w->safeArea.y, 0.f, full.h);
    // Using x0 as the lower bound keeps the width from going negative: x = 1200 on a 1080-wide
    // screen gives x0 = x1 = 1080.
    float x1 = std::clamp(w->safeArea.x + w->safeArea.w, x0, full.w);
    float y1 = std::clamp(w->safeArea.y + w->safeArea.h, y0, full.h);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSafeArea(Rect pixels) {
    detail::World* w = detail::CurrentWorld();
    if (!w) return;
    w->hasSafeArea = pixels.w > 0.f && pixels.h > 0.f;
    w->safeArea = pixels;
}

}  // namespace engine
