/*
 * Finds font files, opens them through SDL_ttf at the sizes asked for and measures text with them.
 * A font name becomes a slot in `_faces`, the slot's file is opened at a pixel size, and the
 * opened font joins a short most-recently-used list. Measuring and glyph checks go through that
 * same list at one fixed size, so they too can push out a font opened earlier. The Latin faces are
 * loaded at construction and the CJK ones on first use; a face that is not found borrows another
 * slot's file.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/storage/FileIO.h"

namespace engine::platform {

namespace {
// Each open size keeps SDL_ttf's cache of the glyphs drawn with it, which at a phone's title
// sizes is a few hundred KiB; a screen uses a handful of sizes (and the measuring one).
constexpr size_t kMaxOpenFonts = 6;
constexpr size_t kMaxCachedWidths = 8192;
constexpr size_t kMaxFontFileBytes = size_t(32) * 1024 * 1024;
const char* const kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
const char* const kCjkFileName = "wqy-microhei.ttc";
const char* const kCjkBoldFileName = "NotoSansCJK-Bold.ttc";
const char* const kDisplayFileName = "Comfortaa-Bold.ttf";
constexpr size_t kMaxDisplayChecks = 4096;

// An empty folder gives the relative "fonts/"; plain joining would give "/fonts/", at the root of
// the file system.
std::string FontsDir(const std::string& assetsDir) {
    return assetsDir.empty() ? std::string("fonts/") : assetsDir + "/fonts/";
}
}  // namespace

// A font file's bytes. Mapped read-only from the file where the system allows: FreeType reads its
// tables and glyphs in place, only the pages it reads are resident, and the system may drop them
// again (they are the file's). Elsewhere read whole into memory.
struct FontLibrary::FontBytes {
    const unsigned char* data = nullptr;
    size_t size = 0;
    std::vector<unsigned char> held;  // when not mapped
    // Non-null only after a successful mmap; the destructor relies on this to tell a mapping from
    // bytes in `held`.
    void* mapped = nullptr;

    FontBytes() = default;
    // A copy would unmap the same range a second time, and its `data` would still point into the
    // first object's buffer.
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    ~FontBytes() {
#if defined(__unix__)
        if (mapped) munmap(mapped, size);
#endif
    }

    // Null when the file cannot be read, is empty or is larger than kMaxFontFileBytes.
    static std::shared_ptr<const FontBytes> Read(const std::string& path) {
        auto bytes = std::make_shared<FontBytes>();
#if defined(__unix__)
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // The size is checked to be positive before the unsigned cast, so a negative one cannot
        // pass as huge; mmap also refuses a length of zero.
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && uint64_t(st.st_size) <= kMaxFontFileBytes) {
            void* at = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                bytes->mapped = at;
                bytes->data = static_cast<const unsigned char*>(at);
                bytes->size = size_t(st.st_size);
            }
        }
        // A mapping outlives its descriptor, so the file can be closed here whether or not mmap
        // succeeded.
        if (fd >= 0) close(fd);
        if (bytes->mapped) return bytes;
#endif
        // Reached without mmap support and also when mapping did not work out, so a failed mmap
        // still gets an ordinary read.
        FileReadResult r = ReadWholeFile(path, kMaxFontFileBytes);
        if (!r.Ok() || r.bytes.empty()) return nullptr;
        bytes->held.assign(r.bytes.begin(), r.bytes.end());
        // Taken only after `held` is filled, since assigning to the vector may move its buffer.
        bytes->data = bytes->held.data();
        bytes->size = bytes->held.size();
        return bytes;
    }
};

std::vector<std::string> FontLibrary::CjkFontCandidates(const std::string& assetsDir) {
    return {FontsDir(assetsDir) + kCjkFileName, std::string("/usr/share/fonts/truetype/wqy/") + kCjkFileName};
}

std::vector<std::string> FontLibrary::CjkBoldFontCandidates(const std::string& assetsDir) {
    return {FontsDir(assetsDir) + kCjkBoldFileName,
            std::string("/usr/share/fonts/opentype/noto/") + kCjkBoldFileName};
}

FontLibrary::FontLibrary(std::string assetsDir) : _assetsDir(assetsDir) {
    if (TTF_Init() != 0) {
        Log::Error(Format("FontLibrary: SDL_ttf did not start: {0}", TTF_GetError()));
        // Leaves `_ttfStarted` and `_ready` false: the destructor then skips TTF_Quit, and FontAt
        // returns null.
        return;
    }
    _ttfStarted = true;
    std::string fontsDir = assetsDir.empty() ? std::string("fonts/") : assetsDir + "/fonts/";
    bool regular = LoadFace(0, {fontsDir + "DejaVuSans.ttf", std::string(kSystemFontDir) + "DejaVuSans.ttf"});
    if (!LoadFace(1,
                  {fontsDir + "DejaVuSans-Bold.ttf", std::string(kSystemFontDir) + "DejaVuSans-Bold.ttf"}) &&
        regular) {
        Log::Warning("FontLibrary: no bold face found; bold text uses the regular face");
        // Copies the path and shares the bytes through the shared_ptr, so the file is not held
        // twice.
        _faces[1] = _faces[0];
    }
    _ready = regular;
    if (!_ready) {
        Log::Error("FontLibrary: no font found; text is not drawn");
        return;
    }
    if (!LoadFace(kDisplay, {fontsDir + kDisplayFileName,
                             std::string("/usr/share/fonts/truetype/comfortaa/") + kDisplayFileName})) {
        Log::Warning("FontLibrary: no display face found (fonts-comfortaa); titles use the bold face");
        // The bold slot is settled by now, so this may in turn be the regular face.
        _faces[kDisplay] = _faces[kBold];
    }
}

FontLibrary::~FontLibrary() {
    // Open fonts read from the bytes in `_faces` and belong to SDL_ttf, so they are closed before
    // TTF_Quit and before the members are destroyed.
    for (OpenFont& f : _open) TTF_CloseFont(f.font);
    _open.clear();
    if (_ttfStarted) TTF_Quit();
}

// Takes the first candidate that exists, can be read and opens as a font. When none does, the slot
// is left as it was and the caller picks the fallback.
bool FontLibrary::LoadFace(int slot, const std::vector<std::string>& candidates, int faceIndex) {
    for (const std::string& path : candidates) {
        if (!FileExists(path)) continue;
        Face face;
        face.path = path;
        face.index = faceIndex;
        // Stays -1 when the file cannot be opened here, which sends it to FontBytes::Read below.
        int64_t fileSize = -1;
        if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
            fileSize = SDL_RWsize(file);
            SDL_RWclose(file);
        }
        // With a 2 MiB threshold, a 5 MiB file is streamed and a 1 MiB file is held. One above 32
        // MiB goes to Read, which does not map it.
        if (fileSize > kStreamFontBytes && fileSize <= int64_t(kMaxFontFileBytes)) {
            face.streamed = true;
        } else {
            face.bytes = FontBytes::Read(path);
            if (!face.bytes) {
                Log::Warning(Format("FontLibrary: cannot read font file '{0}'", path));
                continue;
            }
        }
        // Check that SDL_ttf accepts it before settling on it.
        TTF_Font* probe = OpenFace(face, 16);
        if (!probe) {
            Log::Warning(Format("FontLibrary: '{0}' is not a usable font: {1}", path, TTF_GetError()));
            continue;
        }
        TTF_CloseFont(probe);
        _faces[slot] = std::move(face);
        return true;
    }
    return false;
}

TTF_Font* FontLibrary::OpenFace(const Face& face, int pixelSize) {
    // Each streamed font gets its own file handle. A memory source only points at the bytes, so
    // `face.bytes` must outlive the font opened from it.
    SDL_RWops* source = face.streamed ? SDL_RWFromFile(face.path.c_str(), "rb")
                        : face.bytes  ? SDL_RWFromConstMem(face.bytes->data, int(face.bytes->size))
                                      : nullptr;
    if (!source) return nullptr;
    // Closes the source with the font, or at once on failure.
    return TTF_OpenFontIndexRW(source, 1, pixelSize, face.index);
}

void FontLibrary::LoadCjkFaces() {
    if (_cjkTried) return;
    // Set before the search, so a failed one is not repeated, or logged again, for each CJK text.
    // The bold file is looked for only once the regular one has loaded.
    _cjkTried = true;
    if (LoadFace(kCjk, CjkFontCandidates(_assetsDir))) {
        if (!LoadFace(kCjkBold, CjkBoldFontCandidates(_assetsDir), kCjkBoldFaceIndex)) {
            // A regular face drawn as it is stays crisp; an emboldened one smears at small sizes.
            Log::Warning(
                "FontLibrary: no bold CJK face found (install fonts-noto-cjk); bold CJK text "
                "uses the regular CJK face");
            _faces[kCjkBold] = _faces[kCjk];
        }
        return;
    }
    Log::Warning(
        "FontLibrary: no CJK font found (install fonts-wqy-microhei); CJK text uses the regular face");
    _faces[kCjk] = _faces[kRegular];
    _faces[kCjkBold] = _faces[kBold];
}

// Being const, this does not trigger the CJK search or log unknown names. After a fallback it
// gives the path of the borrowed file.
const std::string& FontLibrary::FacePath(std::string_view font) const {
    if (font == "cjk") return _faces[kCjk].path;
    if (font == "cjk-bold") return _faces[kCjkBold].path;
    if (font == "display") return _faces[kDisplay].path;
    return _faces[font == "bold" ? kBold : kRegular].path;
}

int FontLibrary::FaceIndex(std::string_view font) {
    if (font.empty() || font == "regular") return kRegular;
    if (font == "bold") return kBold;
    if (font == "display") return kDisplay;
    if (font == "cjk" || font == "cjk-bold") {
        // Must run before the slot is used: it fills both CJK slots before any font is opened from
        // them.
        LoadCjkFaces();
        return font == "cjk" ? kCjk : kCjkBold;
    }
    // Remembers at most 64 names, which bounds the list and the log; later unknown names get the
    // regular face silently.
    if (std::find(_unknownFonts.begin(), _unknownFonts.end(), font) == _unknownFonts.end() &&
        _unknownFonts.size() < 64) {
        _unknownFonts.emplace_back(font);
        Log::Warning(Format("FontLibrary: unknown font '{0}', the regular face is used", font));
    }
    return 0;
}

TTF_Font* FontLibrary::FontAt(std::string_view font, int pixelSize) {
    if (!_ready) return nullptr;
    int face = FaceIndex(font);
    // Clamped before the lookup, so requests for 600 and 512 share one open font.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    for (auto it = _open.begin(); it != _open.end(); ++it) {
        if (it->face == face && it->pixelSize == pixelSize) {
            // Splicing relinks the node without copying it, so `it` stays valid for the return
            // below.
            _open.splice(_open.begin(), _open, it);
            return it->font;
        }
    }
    const Face& f = _faces[face];
    if (!f.bytes && !f.streamed) return nullptr;
    TTF_Font* opened = OpenFace(f, pixelSize);
    if (!opened) {
        Log::Error(
            Format("FontLibrary: cannot open '{0}' at {1} px: {2}", f.path, pixelSize, TTF_GetError()));
        return nullptr;
    }
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT_SUBPIXEL);
    if (f.embolden) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    _open.push_front(OpenFont{face, pixelSize, opened});
    // The new font is at the front, so the one closed is the least recently used: a seventh font
    // closes the one untouched longest, and pointers to it die.
    while (_open.size() > kMaxOpenFonts) {
        TTF_CloseFont(_open.back().font);
        _open.pop_back();
    }
    return opened;
}

std::string_view FontLibrary::FaceFor(std::string_view font, std::string_view utf8) {
    if (font != "display" || utf8.empty() || !_ready) return font;
    std::string key(utf8);
    auto it = _displayLacks.find(key);
    if (it == _displayLacks.end()) {
        // Emptied whole instead of tracking the age of entries; a dropped answer is simply worked
        // out again.
        if (_displayLacks.size() >= kMaxDisplayChecks) _displayLacks.clear();
        // MissingGlyphs asks FontAt for the display face directly, so it does not come back here.
        // It may open that face at the measuring size and so close another font.
        it = _displayLacks.emplace(std::move(key), !MissingGlyphs(font, utf8).empty()).first;
    }
    return it->second ? std::string_view("bold") : font;
}

IRenderBackend::TextMetrics FontLibrary::Measure(std::string_view font, float fontSize,
                                                 std::string_view utf8) {
    IRenderBackend::TextMetrics m;
    if (!_ready || !std::isfinite(fontSize) || fontSize <= 0.f) return m;
    // Resolved first, so a display text with a missing character is measured in the bold face it
    // will be drawn with.
    font = FaceFor(font, utf8);
    int face = FaceIndex(font);
    TTF_Font* f = FontAt(font, kMeasurePixelSize);
    if (!f) return m;
    // For fontSize 16 this is 16 / 64 = 0.25, so a text 200 pixels wide at the measuring size
    // gives a width of 50.
    const float perPixel = fontSize / float(kMeasurePixelSize);
    m.lineHeight = float(TTF_FontHeight(f)) * perPixel;
    m.ascent = float(TTF_FontAscent(f)) * perPixel;
    // Empty text still has a line height and ascent; only its width is zero.
    if (utf8.empty()) return m;

    std::string key;
    key.reserve(utf8.size() + 2);
    // Slots run from 0 to 4, so this is one digit and the prefix is two bytes: "Hi" in bold has
    // the key "1\nHi", apart from the same text in other faces.
    key += char('0' + face);
    key += '\n';
    key.append(utf8);
    auto it = _widths.find(key);
    float width = 0.f;
    if (it != _widths.end()) {
        width = it->second;
    } else {
        int w = 0, h = 0;
        // TTF_SizeUTF8 wants a terminated string; the key holds one after the prefix.
        if (TTF_SizeUTF8(f, key.c_str() + 2, &w, &h) != 0) w = 0;
        width = float(w);
        if (_widths.size() >= kMaxCachedWidths) _widths.clear();
        // Stored unscaled, so one entry serves every fontSize. A text that SDL_ttf failed to size
        // is kept as zero.
        _widths.emplace(std::move(key), width);
    }
    m.width = width * perPixel;
    return m;
}

std::u32string FontLibrary::MissingGlyphs(std::string_view font, std::string_view utf8) {
    std::u32string missing;
    // Uses the named face without FaceFor, as FaceFor depends on this answer. A null font makes
    // every character except line breaks count as missing.
    TTF_Font* f = FontAt(font, kMeasurePixelSize);
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\n') continue;
        if ((!f || TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) == 0) &&
            missing.find(c) == std::u32string::npos)
            missing.push_back(c);
    }
    return missing;
}

}  // namespace engine::platform
