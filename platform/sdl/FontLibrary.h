#pragma once
// The fonts text is measured and drawn with (SDL_ttf). Faces by name:
//   "" or "regular", "bold"   DejaVu Sans, from `<assets>/fonts/` when present, else the system's
//                             (fonts-dejavu-core): Latin, Greek, Cyrillic
//   "display"                 Comfortaa Bold, a rounded face for titles and numbers, from
//                             `<assets>/fonts/` or the system's (fonts-comfortaa): Latin, Greek,
//                             Cyrillic; a text with a character it lacks is drawn whole with the
//                             bold face (DejaVu); without the file, "display" is the bold face
//   "cjk"                     WenQuanYi Micro Hei (fonts-wqy-microhei: a 1.6 MB download, 5 MB on
//                             disk, read on first use): Chinese, Japanese kana and kanji, Korean
//                             Hangul, and Latin, Greek and Cyrillic with digits, so mixed texts such
//                             as "レベル 12" need no second face
//   "cjk-bold"                Noto Sans CJK SC Bold (fonts-noto-cjk's collection, 20 MB, streamed
//                             from the file, read on first use), the same scripts in a drawn bold
//                             (the Simplified Chinese forms of shared characters, as the regular
//                             face); without it, the regular CJK face, crisp (never emboldened)
// Any other name falls back to regular (logged once); a CJK face that cannot be found falls back
// to the regular face (logged once), which draws missing-glyph boxes for CJK text.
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
    // The face to draw `utf8` in when `font` is asked for: `font`, or "bold" for a display text
    // with a character the display face lacks.
    std::string_view FaceFor(std::string_view font, std::string_view utf8);
    // FontAt(FaceFor(font, utf8), pixelSize).
    TTF_Font* FontFor(std::string_view font, std::string_view utf8, int pixelSize) {
        return FontAt(FaceFor(font, utf8), pixelSize);
    }

    // Which file each face was read from ("" if none; a CJK face before its first use too).
    const std::string& FacePath(std::string_view font) const;

    // The code points of `utf8` that the face for `font` has no glyph for, in text order (each
    // once); line breaks are not counted. Everything when the library is not ready.
    std::u32string MissingGlyphs(std::string_view font, std::string_view utf8);

    // Where the CJK faces are looked for, in order: the assets folder, then the system's.
    static std::vector<std::string> CjkFontCandidates(const std::string& assetsDir);
    static std::vector<std::string> CjkBoldFontCandidates(const std::string& assetsDir);
    // The face of the bold collection used: Noto Sans CJK SC (0 JP, 1 KR, 2 SC, 3 TC, 4 HK).
    static constexpr int kCjkBoldFaceIndex = 2;

private:
    enum FaceSlot { kRegular = 0, kBold = 1, kCjk = 2, kCjkBold = 3, kDisplay = 4, kFaceCount = 5 };
    struct FontBytes;
    struct Face {
        std::string path;
        // The whole font file; open fonts read from it. Shared by the two CJK slots.
        std::shared_ptr<const FontBytes> bytes;
        // A large file (the CJK face, about 5 MiB) is not held: open fonts read it from the file
        // as FreeType needs its tables and glyphs.
        bool streamed = false;
        bool embolden = false;  // drawn with SDL_ttf's bold style
        int index = 0;          // the face within a collection (.ttc)
    };
    // Files larger than this are read from the file instead of held in memory.
    static constexpr int64_t kStreamFontBytes = int64_t(2) * 1024 * 1024;
    static TTF_Font* OpenFace(const Face& face, int pixelSize);
    struct OpenFont {
        int face = 0;
        int pixelSize = 0;
        TTF_Font* font = nullptr;
    };
    int FaceIndex(std::string_view font);
    bool LoadFace(int slot, const std::vector<std::string>& candidates, int faceIndex = 0);
    void LoadCjkFaces();

    bool _ttfStarted = false;
    bool _ready = false;
    std::string _assetsDir;
    bool _cjkTried = false;
    Face _faces[kFaceCount];
    std::list<OpenFont> _open;                            // most recently used first
    std::unordered_map<std::string, float> _widths;       // face + '\n' + text -> width at kMeasurePixelSize
    std::vector<std::string> _unknownFonts;               // already logged
    std::unordered_map<std::string, bool> _displayLacks;  // display text -> a character is missing
};

}  // namespace engine::platform
