#pragma once
// Small value helpers: angles, packed colours, times, 2-D geometry, pictures.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/storage/PixelImage.h"

namespace tavik {

// An 8-bit RGBA colour.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

class AngleExtensions {
public:
    // Into [0, 360]: 360 itself stays 360, 720 becomes 360, -90 becomes 270.
    static int NormalizeAngle360(int angle);
};

class ColorExtensions {
public:
    // 0xAARRGGBB.
    static Color32 IntToColor(int aCol);
};

class FloatExtensions {
public:
    // seconds * 1000, truncated toward zero (kept within the int range; NaN gives 0).
    static int ToMilliseconds(float seconds);
};

class Vector2Extensions {
public:
    // Counter-clockwise by `radiance` radians.
    static engine::Vec2 Rotate(engine::Vec2 v, float radiance);
    // Whether segment p1-p2 meets p3-p4 (end points included; parallel segments never meet).
    static bool SegmentsIntersect(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4);
};

class Vector3Extensions {
public:
    // (x, z): the depth becomes the second component.
    static engine::Vec2 ToVector2(engine::Vec3 v) { return {v.x, v.z}; }
};

class TextureExtensions {
public:
    // A new picture with the same size, pixel format and pixels (maxWidth and maxHeight are not
    // used).
    static engine::PixelImage Clone(const engine::PixelImage& oldTexture, float maxWidth = 0.f,
                                    float maxHeight = 0.f);
    // A new picture of the same size in `newFormat` with the pixels copied over, converted as
    // engine::ConvertPixels says (engine/storage/PixelImage.h).
    static engine::PixelImage ChangeFormat(const engine::PixelImage& oldTexture,
                                           engine::PixelFormat newFormat);
};

}  // namespace tavik
