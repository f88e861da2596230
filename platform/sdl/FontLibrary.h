#pragma once
// The fonts text is measured and drawn with (SDL_ttf). Two faces: "" (regular) and "bold"; any
// other name falls back to regular (logged once). Font files come from `<assets>/fonts/` when
// present, else from the system's DejaVu fonts.
//
// Metrics are taken at one fixed pixel size and scaled linearly, so MeasureText gives the same
// answer whatever size is asked and whatever the window; with light sub-pixel hinting the drawn
// width at any pixel size stays within about half a percent of it.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::platform {

class FontLibrary {
public:
    static constexpr int kMeasurePixelSize = 64;
    static constexpr int kMaxPixelSize = 512;  // larger requests are drawn at this size and scaled

    explicit FontLibrary(std::string assetsDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // True when SDL_ttf started and the regular face could be read.
    bool IsReady() const { return _ready; }

    // Width, line height and ascent of one line in units of `fontSize`. Zeroes when not ready or
    // when fontSize is not a positive finite number.
    IRenderBackend::TextMetrics Measure(std::string_view font, float fontSize, std::string_view utf8);

    // The face for `font` opened at `pixelSize` (clamped to 1..kMaxPixelSize); owned by the
    // library, valid until the next call that opens a size not yet open (a small LRU set is kept).
    TTF_Font* FontAt(std::string_view font, int pixelSize);

    // Which file each face was read from ("" if none).
    const std::string& FacePath(std::string_view font) const;

private:
    struct Face {
        std::string path;
        std::vector<unsigned char> bytes;  // the whole font file; open fonts read from it
    };
    struct OpenFont {
        int face = 0;
        int pixelSize = 0;
        TTF_Font* font = nullptr;
    };
    int FaceIndex(std::string_view font);
    bool LoadFace(int index, const std::vector<std::string>& candidates);

    bool _ttfStarted = false;
    bool _ready = false;
    Face _faces[2];  // 0 regular, 1 bold
    std::list<OpenFont> _open;  // most recently used first
    std::unordered_map<std::string, float> _widths;  // face + '\n' + text -> width at kMeasurePixelSize
    std::vector<std::string> _unknownFonts;  // already logged
};

}  // namespace engine::platform
