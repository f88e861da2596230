// Checks the committed pictures, sounds and fonts against their descriptions: the files the game
// loads exist, their headers are valid and agree with pictures.json and sounds.json (the sounds
// decoded whole), and slicing borders and hexagon geometry fit inside the pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;
// Compares asset files with their JSON descriptions, which drive the picture and sound loops, so
// each of those tests first asserts that its document parsed. Pictures are tested twice: once from
// raw header bytes and once decoded through SDL_image for real pixel alpha. Sounds also go two
// ways, through the engine's header parser and through a full libvorbisfile decode, and the two
// results must agree. The tests share only the asset root and small readers, so they can run in
// any order. A failed ASSERT ends its test at that entry, while a failed EXPECT lets the loop go
// on.
const fs::path kAssets = MIRRUN_ASSETS_DIR;

// A file that cannot be opened gives an empty vector and no error, so callers notice it through
// their size or header checks.
std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// PNG stores integers with the high byte first: 00 00 01 00 reads as 256. Widening before the
// shift keeps a top byte of 0x80 or more out of the sign bit. The caller must make sure that at +
// 3 is inside the data.
uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
    return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
}

// With exceptions off, a missing or malformed file gives a discarded value whose is_object() is
// false, so the caller's ASSERT reports it.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream f(path);
    return nlohmann::json::parse(f, nullptr, /*allow_exceptions=*/false);
}

TEST(Assets, EveryDescribedPictureIsAnRgbaPngOfItsSizeAndNoPictureIsUndescribed) {
    const nlohmann::json doc = ReadJson(kAssets / "pictures" / "pictures.json");
    ASSERT_TRUE(doc.is_object() && doc.contains("pictures")) << "pictures.json missing or malformed";
    std::set<std::string> described;
    for (const auto& p : doc["pictures"]) {
        const std::string file = p.value("file", "");
        SCOPED_TRACE(file);
        described.insert(file);
        const std::vector<uint8_t> d = ReadAll(kAssets / "pictures" / file);
        // 33 bytes are the 8-byte signature plus the whole IHDR chunk (4 length, 4 type, 13 data,
        // 4 checksum). This must be an ASSERT, because the reads below go up to byte 25.
        ASSERT_GE(d.size(), 33u);
        const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        EXPECT_TRUE(std::equal(signature, signature + 8, d.begin()));
        EXPECT_EQ(std::string(d.begin() + 12, d.begin() + 16), "IHDR");
        const int w = p.value("width", -1), h = p.value("height", -1);
        // The IHDR data starts at byte 16: width, height at 20, bit depth at 24, colour type at
        // 25. A width missing from the description becomes -1, cast to 4294967295, and so fails
        // here.
        EXPECT_EQ(Be32(d, 16), static_cast<uint32_t>(w));
        EXPECT_EQ(Be32(d, 20), static_cast<uint32_t>(h));
        EXPECT_EQ(d[24], 8) << "bit depth";
        EXPECT_EQ(d[25], 6) << "colour type RGBA";

        const auto& b = p["border"];
        const int l = b.value("left", -1), r = b.value("right", -1), t = b.value("top", -1),
                  bo = b.value("bottom", -1);
        EXPECT_TRUE(l >= 0 && r >= 0 && t >= 0 && bo >= 0);
        // Strict for the width, so borders of 10 and 10 need at least 21 pixels. The height below
        // may be used up entirely by its borders.
        EXPECT_LT(l + r, w) << "nine-slice needs a stretchable middle column";
        EXPECT_LE(t + bo, h);
        if (p.contains("hex")) {
            const auto& x = p["hex"];
            // The hexagon has a flat top, so it reaches one circumradius sideways but only one
            // apothem downwards. The 0.01 allows for rounding in the description.
            EXPECT_LE(x["centreX"].get<float>() + x["circumradius"].get<float>(), w + 0.01f);
            EXPECT_LE(x["centreY"].get<float>() + x["apothem"].get<float>(), h + 0.01f);
            // In a regular hexagon, apothem / circumradius is cos 30°, or sqrt(3) / 2.
            EXPECT_NEAR(x["apothem"].get<float>() / x["circumradius"].get<float>(), 0.8660254f, 1e-3f);
        }
    }
    // The reverse direction: a picture on disk that the loop above did not collect fails.
    // Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(kAssets / "pictures")) {
        if (entry.path().extension() != ".png") continue;
        EXPECT_TRUE(described.count(entry.path().filename().string())) << entry.path();
    }
}

// Decodes with the same loader the game uses and reads alpha at pixel positions.
class Decoded {
public:
    explicit Decoded(const fs::path& path) {
        if (SDL_Surface* raw = IMG_Load(path.string().c_str())) {
            // RGBA32 means the byte order R, G, B, A in memory on every platform, which Alpha
            // relies on. If loading or converting fails, _s stays null and Ok() is false.
            _s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Decoded() { SDL_FreeSurface(_s); }
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    bool Ok() const { return _s != nullptr; }
    int W() const { return _s->w; }
    int H() const { return _s->h; }
    // Rows are pitch bytes apart, which may be more than 4 * width. Coordinates are not checked,
    // and Ok() must hold first.
    int Alpha(int x, int y) const {
        return static_cast<const uint8_t*>(_s->pixels)[y * _s->pitch + x * 4 + 3];
    }

private:
    SDL_Surface* _s = nullptr;
};

TEST(Assets, PicturesDecodeAndCellHexagonsFillTheirPictureEdgeToEdge) {
    const nlohmann::json doc = ReadJson(kAssets / "pictures" / "pictures.json");
    ASSERT_TRUE(doc.is_object() && doc.contains("pictures"));
    int cells = 0;
    for (const auto& p : doc["pictures"]) {
        const std::string file = p.value("file", "");
        SCOPED_TRACE(file);
        const Decoded img(kAssets / "pictures" / file);
        ASSERT_TRUE(img.Ok()) << IMG_GetError();
        EXPECT_EQ(img.W(), p.value("width", -1));
        EXPECT_EQ(img.H(), p.value("height", -1));
        // Pictures skipped here have still had their decoded size checked, but they do not add to
        // the count of cells.
        if (!p.contains("hex") || file == "cell_highlight.png" || file == "cell_empty.png") continue;
        ++cells;
        const int w = img.W(), h = img.H();
        EXPECT_EQ(img.Alpha(w / 2, h / 2), 255);
        EXPECT_EQ(img.Alpha(0, 0), 0) << "corners lie outside the hexagon";
        EXPECT_EQ(img.Alpha(w - 1, h - 1), 0);
        EXPECT_GT(img.Alpha(w / 2, 1), 128) << "flat top edge reaches the top rows";
        EXPECT_GT(img.Alpha(w / 2, h - 2), 128) << "flat bottom edge reaches the bottom rows";
        // Columns 4 and w - 5 each have four columns outside them, so both corners are held to the
        // same distance. At width 100 these are columns 4 and 95.
        EXPECT_GT(img.Alpha(4, h / 2), 128) << "left corner reaches the left columns";
        EXPECT_GT(img.Alpha(w - 5, h / 2), 128) << "right corner reaches the right columns";
    }
    // Without this count, a description that lost its hex entries would skip every alpha check and
    // still pass.
    EXPECT_GE(cells, 7) << "six colours and the target cell at least";
}

TEST(Assets, PicturesTheGameNamesExist) {
    // A fixed list catches a picture removed from both the folder and pictures.json, which the
    // comparison of those two cannot notice.
    const char* required[] = {
        "cell_red",    "cell_orange",   "cell_yellow",   "cell_green",     "cell_teal",     "cell_blue",
        "cell_purple", "cell_pink",     "cell_empty",    "cell_highlight", "cell_target",   "target_0",
        "target_1",    "target_2",      "target_3",      "target_4",       "coin",          "star_small",
        "crown",       "button_green",  "button_blue",   "button_orange",  "button_red",    "panel",
        "ribbon",      "progress_back", "progress_fill", "toggle_on",      "toggle_off",    "icon_close",
        "background",  "white",         "glow",          "wheel",          "wheel_pointer", "wheel_cap",
        "logo_tavik",
    };
    for (const char* name : required) {
        EXPECT_TRUE(fs::exists(kAssets / "pictures" / (std::string(name) + ".png"))) << name;
    }
}

// Decoded as every player hears them: the whole stream, sample for sample.
std::vector<float> DecodeOgg(const fs::path& path, int& rate) {
    std::vector<float> out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return out;
    rate = int(ov_info(&file, -1)->rate);
    float** pcm = nullptr;
    int section = 0;
    for (;;) {
        // Returns samples per channel, often fewer than asked for, 0 at the end and a negative
        // value on an error. Both end the loop, so a damaged stream shows up as a wrong sample
        // count.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n <= 0) break;
        // Only the first channel is kept, which is the whole sound just for mono files. The buffer
        // belongs to the decoder, so its samples are copied before the next read.
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return out;
}

TEST(Assets, EverySoundIsAnUnclippedMonoOggVorbisMatchingItsDescription) {
    const nlohmann::json doc = ReadJson(kAssets / "sounds" / "sounds.json");
    ASSERT_TRUE(doc.is_object() && doc.contains("sounds")) << "sounds.json missing or malformed";
    size_t total = 0;
    for (const auto& s : doc["sounds"]) {
        const std::string file = s.value("file", "");
        SCOPED_TRACE(file);
        const std::vector<uint8_t> d = ReadAll(kAssets / "sounds" / file);
        total += d.size();
        const std::string_view bytes(reinterpret_cast<const char*>(d.data()), d.size());
        std::string why;
        const auto info = engine::ParseOggVorbisHeader(bytes, bytes, &why);
        ASSERT_TRUE(info.has_value()) << why;
        EXPECT_EQ(info->channels, 1) << "mono";
        EXPECT_EQ(info->sampleRate, s.value("sampleRate", 0));
        EXPECT_NEAR(info->lengthSeconds, s.value("seconds", 0.0), 0.01);
        int rate = 0;
        const std::vector<float> samples = DecodeOgg(kAssets / "sounds" / file, rate);
        EXPECT_EQ(rate, info->sampleRate);
        // The header's length is the decoded length: a loop ends where it starts again.
        EXPECT_EQ(samples.size(), info->frames);
        // A sample counts as clipped from 32767 / 32768, about 0.99997, in either direction; a
        // peak of 0.999 passes.
        int clipped = 0;
        for (float v : samples)
            if (v >= 32767.f / 32768.f || v <= -32767.f / 32768.f) ++clipped;
        EXPECT_EQ(clipped, 0);
    }
    // Compressed: the page downloads them before its main menu.
    EXPECT_LT(total, 400u * 1024);
}

TEST(Assets, FontsAreShippedWithTheirLicence) {
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "LICENSE-DejaVu.txt"}) {
        // file_size throws for a missing file, so existence is tested first and a missing file
        // counts as 0 bytes.
        const fs::path path = kAssets / "fonts" / f;
        EXPECT_GT(fs::exists(path) ? fs::file_size(path) : 0u, 1000u) << f;
    }
}

}  // namespace
