#pragma once
// What the engine needs to know from the backend that draws: picture sizes and text metrics.
// Layout therefore comes out the same on every backend that uses the same pictures and font.
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    // Size in pixels of the picture at `path` (relative to the assets folder, e.g.
    // "pictures/cell_blue.png"); {0, 0} when it cannot be loaded (the backend logs it once).
    virtual Vec2Int TextureSize(std::string_view path) = 0;

    // Width of one line of UTF-8 text and the font's line height, both in the units of `fontSize`
    // (a text of font size 40 canvas units measures in canvas units).
    struct TextMetrics {
        float width = 0.f;
        float lineHeight = 0.f;
        float ascent = 0.f;
    };
    virtual TextMetrics MeasureText(std::string_view font, float fontSize, std::string_view utf8) = 0;
};

// Interns picture paths as small ids so draw commands stay cheap to build and compare.
class TextureRegistry {
public:
    static TextureId Intern(std::string_view path);  // same path, same id; never 0
    static const std::string& Path(TextureId id);    // "" for 0 or an unknown id
};

}  // namespace engine
