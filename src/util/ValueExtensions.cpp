/*
 * Limits, unpacks and transforms plain values: angles to one turn, packed integers to colour
 * bytes, seconds to a bounded int, plus vector, segment and picture helpers. The functions are
 * static and share no state.
 */
#include "util/ValueExtensions.h"

#include <cmath>
#include <limits>

namespace tavik {

int AngleExtensions::NormalizeAngle360(int angle) {
    // The same result as subtracting / adding 360 one turn at a time, without the loop.
    if (angle > 360) angle = (angle - 1) % 360 + 1;
    // The remainder keeps the dividend's sign: -450 gives -90, then 270, while -360 gives 0 rather
    // than 360.
    if (angle < 0) {
        angle %= 360;
        if (angle < 0) angle += 360;
    }
    return angle;
}

Color32 ColorExtensions::IntToColor(int aCol) {
    const auto v = static_cast<uint32_t>(aCol);
    return Color32{uint8_t((v >> 16) & 0xFF), uint8_t((v >> 8) & 0xFF), uint8_t(v & 0xFF),
                   uint8_t((v >> 24) & 0xFF)};
}

int FloatExtensions::ToMilliseconds(float seconds) {
    const double ms = double(seconds) * 1000.0;
    // Comes before the range checks: comparisons with NaN are false, so it would reach the cast.
    if (std::isnan(ms)) return 0;
    if (ms >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (ms <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(ms);
}

engine::Vec2 Vector2Extensions::Rotate(engine::Vec2 v, float radiance) {
    const float c = std::cos(radiance), s = std::sin(radiance);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Vector2Extensions::SegmentsIntersect(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3,
                                          engine::Vec2 p4) {
    // d is the cross product of the two directions, 0 when parallel; u and w below are the
    // fractions along p1-p2 and p3-p4. (0,0)-(2,2) against (0,2)-(2,0) gives d = -8 and u = w =
    // 0.5.
    const float d = (p2.y - p1.y) * (p3.x - p4.x) - (p2.x - p1.x) * (p3.y - p4.y);
    if (d == 0.f) return false;
    const float s = (p1.x - p3.x) * (p3.y - p4.y) - (p1.y - p3.y) * (p3.x - p4.x);
    const float t = (p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x);
    const float u = s / d, w = t / d;
    return u >= 0.f && u <= 1.f && w >= 0.f && w <= 1.f;
}

engine::PixelImage TextureExtensions::Clone(const engine::PixelImage& oldTexture, float, float) {
    return oldTexture;
}

engine::PixelImage TextureExtensions::ChangeFormat(const engine::PixelImage& oldTexture,
                                                   engine::PixelFormat newFormat) {
    return engine::ConvertPixels(oldTexture, newFormat);
}

}  // namespace tavik
