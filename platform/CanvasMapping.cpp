/*
 * Works out the scale and offset that place a canvas in a window, and turns canvas rectangles into
 * clip rectangles of whole render pixels. For replaces unusable sizes and scales before storing
 * them, because the conversions built on the mapping divide by its scale and do not check it.
 */
#include "platform/CanvasMapping.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

CanvasMapping CanvasMapping::For(Vec2 canvasSize, float canvasScale, Vec2Int pixelSize) {
    CanvasMapping m;
    m.pixelSize = {std::max(pixelSize.x, 1), std::max(pixelSize.y, 1)};
    bool sizeOk = std::isfinite(canvasSize.x) && std::isfinite(canvasSize.y) && canvasSize.x > 0.f &&
                  canvasSize.y > 0.f;
    if (!sizeOk) canvasSize = {1080.f, 1920.f};
    float scale = canvasScale;
    if (!std::isfinite(scale) || scale <= 0.f)
        scale = std::min(m.pixelSize.x / canvasSize.x, m.pixelSize.y / canvasSize.y);
    m.scale = scale;
    // A 1080 x 1920 canvas without a usable scale in a 1080 x 2400 window gets min(1, 1.25) = 1
    // and the offset (0, 240).
    m.offset = {(m.pixelSize.x - canvasSize.x * scale) * 0.5f, (m.pixelSize.y - canvasSize.y * scale) * 0.5f};
    return m;
}

PixelRect CanvasMapping::ClipToRender(const Rect& r) const {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h) ||
        r.w <= 0.f || r.h <= 0.f)
        return {};
    Vec2 lo = CanvasToScreen(r.Min());
    Vec2 hi = CanvasToScreen(r.Max());
    // Screen y up -> render y down: the canvas rectangle's top edge becomes the pixel rectangle's y.
    double left = std::round(lo.x), right = std::round(hi.x);
    double top = std::round(pixelSize.y - hi.y), bottom = std::round(pixelSize.y - lo.y);
    left = std::clamp(left, 0.0, double(pixelSize.x));
    right = std::clamp(right, 0.0, double(pixelSize.x));
    top = std::clamp(top, 0.0, double(pixelSize.y));
    bottom = std::clamp(bottom, 0.0, double(pixelSize.y));
    // A rectangle wholly outside the window has both edges clamped to the same border, so it ends
    // here.
    if (right <= left || bottom <= top) return {};
    return {int(left), int(top), int(right - left), int(bottom - top)};
}

}  // namespace engine::platform
