#pragma once
// Sprite: a picture (by path, interned through TextureRegistry) with optional nine-slice borders in
// pixels of the picture. One picture pixel is one canvas unit at pixelsPerUnitMultiplier 1.
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct SpriteBorder {
    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;
    bool operator==(const SpriteBorder&) const = default;
    bool IsZero() const { return left == 0.f && bottom == 0.f && right == 0.f && top == 0.f; }
};

struct Sprite {
    TextureId texture = 0;
    SpriteBorder border;

    static Sprite FromPath(std::string_view path, SpriteBorder border = {});
    bool IsEmpty() const { return texture == 0; }
    const std::string& Path() const;
    // Size in pixels from the render backend (cached per picture); {0, 0} without a backend or
    // when the picture cannot be loaded.
    Vec2 PixelSize() const;
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
