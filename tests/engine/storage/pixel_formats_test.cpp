// Pictures in every pixel format: the bytes each format holds for known pixels, what they read
// back as, every conversion from one format to another, and pictures without pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/PixelImage.h"

namespace {

using engine::PixelFormat;
using engine::PixelImage;
using Rgba = std::array<uint8_t, 4>;

// Four pixels (2 x 2): a pure colour, and three whose channels fall between the levels of the
// narrow formats.
const std::vector<Rgba> kPixels = {
    {255, 0, 0, 255}, {0x80, 0x40, 0x20, 0x7F}, {0x12, 0xED, 0x99, 0x00}, {8, 9, 250, 200}};

// The same pixels written in each format, byte by byte, worked out by hand from the layouts.
const std::map<PixelFormat, std::vector<uint8_t>> kBytes = {
    {PixelFormat::RGBA32, {255, 0, 0, 255, 0x80, 0x40, 0x20, 0x7F, 0x12, 0xED, 0x99, 0x00, 8, 9, 250, 200}},
    {PixelFormat::ARGB32, {255, 255, 0, 0, 0x7F, 0x80, 0x40, 0x20, 0x00, 0x12, 0xED, 0x99, 200, 8, 9, 250}},
    {PixelFormat::BGRA32, {0, 0, 255, 255, 0x20, 0x40, 0x80, 0x7F, 0x99, 0xED, 0x12, 0x00, 250, 9, 8, 200}},
    {PixelFormat::RGB24, {255, 0, 0, 0x80, 0x40, 0x20, 0x12, 0xED, 0x99, 8, 9, 250}},
    // 0xF800, 0x8204 (red 16 of 31, green 16 of 63, blue 4 of 31), 0x1773, 0x085E; low byte first.
    {PixelFormat::RGB565, {0x00, 0xF8, 0x04, 0x82, 0x73, 0x17, 0x5E, 0x08}},
    // 0xF00F, 0x8427, 0x1E90, 0x01FC.
    {PixelFormat::RGBA4444, {0x0F, 0xF0, 0x27, 0x84, 0x90, 0x1E, 0xFC, 0x01}},
    {PixelFormat::Alpha8, {255, 0x7F, 0x00, 200}},
    // Luma 76.245, 79.1, 162.4, 36.0.
    {PixelFormat::Grey8, {76, 79, 162, 36}},
};

// What those bytes read back as, also by hand: the narrow channels widened to their levels.
const std::map<PixelFormat, std::vector<Rgba>> kRead = {
    {PixelFormat::RGBA32, kPixels},
    {PixelFormat::ARGB32, kPixels},
    {PixelFormat::BGRA32, kPixels},
    {PixelFormat::RGB24,
     {{255, 0, 0, 255}, {0x80, 0x40, 0x20, 255}, {0x12, 0xED, 0x99, 255}, {8, 9, 250, 255}}},
    {PixelFormat::RGB565, {{255, 0, 0, 255}, {132, 65, 33, 255}, {16, 239, 156, 255}, {8, 8, 247, 255}}},
    {PixelFormat::RGBA4444, {{255, 0, 0, 255}, {136, 68, 34, 119}, {17, 238, 153, 0}, {0, 17, 255, 204}}},
    {PixelFormat::Alpha8,
     {{255, 255, 255, 255}, {255, 255, 255, 0x7F}, {255, 255, 255, 0}, {255, 255, 255, 200}}},
    {PixelFormat::Grey8, {{76, 76, 76, 255}, {79, 79, 79, 255}, {162, 162, 162, 255}, {36, 36, 36, 255}}},
};

// Bits each format keeps of red, green, blue, alpha (0: not held; Grey8 is handled apart).
std::array<int, 4> Bits(PixelFormat f) {
    switch (f) {
    case PixelFormat::RGB24: return {8, 8, 8, 0};
    case PixelFormat::RGB565: return {5, 6, 5, 0};
    case PixelFormat::RGBA4444: return {4, 4, 4, 4};
    case PixelFormat::Alpha8: return {0, 0, 0, 8};
    case PixelFormat::Grey8: return {8, 8, 8, 0};
    default: return {8, 8, 8, 8};
    }
}

// The documented reading of `c` written into `f`: a channel the format lacks reads 255, a full
// one is exact, a narrow one is the level nearest to it (searched, not computed), read back rounded; grey is
// the Rec. 601 luma.
Rgba Expected(const Rgba& c, PixelFormat f) {
    if (f == PixelFormat::Grey8) {
        const auto l = uint8_t((299 * c[0] + 587 * c[1] + 114 * c[2] + 500) / 1000);
        return {l, l, l, 255};
    }
    Rgba out{};
    for (int i = 0; i < 4; ++i) {
        const int bits = Bits(f)[size_t(i)];
        if (bits == 0) {
            out[size_t(i)] = 255;
        } else if (bits == 8) {
            out[size_t(i)] = c[size_t(i)];
        } else {
            const int top = (1 << bits) - 1, v = c[size_t(i)];
            int best = 0;  // the level whose exact value k * 255 / top lies nearest to v
            for (int k = 1; k <= top; ++k)
                if (std::abs(k * 255 - v * top) < std::abs(best * 255 - v * top)) best = k;
            best = (best * 255 * 2 + top) / (2 * top);  // read back as k * 255 / top, rounded
            out[size_t(i)] = uint8_t(best);
        }
    }
    return out;
}

PixelImage Picture(PixelFormat f) { return PixelImage{2, 2, kBytes.at(f), f}; }

std::vector<Rgba> ReadAll(const PixelImage& p) {
    std::vector<Rgba> out;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.push_back(engine::PixelAt(p, x, y));
    return out;
}

TEST(PixelFormatsTest, KnownPixelsGiveTheBytesOfEachFormatAndReadBackAsDocumented) {
    const PixelImage rgba{2, 2, kBytes.at(PixelFormat::RGBA32), PixelFormat::RGBA32};
    for (PixelFormat f : engine::kPixelFormats) {
        SCOPED_TRACE(std::string(engine::PixelFormatName(f)));
        const PixelImage p = engine::ConvertPixels(rgba, f);
        EXPECT_EQ(p.pixels, kBytes.at(f));
        EXPECT_EQ(ReadAll(p), kRead.at(f));
        for (size_t i = 0; i < kPixels.size(); ++i) EXPECT_EQ(kRead.at(f)[i], Expected(kPixels[i], f)) << i;
    }
}

TEST(PixelFormatsTest, EveryPairOfFormatsConvertsExactlyWhereTheTargetKeepsTheValueAndRoundsElsewhere) {
    for (PixelFormat from : engine::kPixelFormats) {
        for (PixelFormat to : engine::kPixelFormats) {
            SCOPED_TRACE(std::string(engine::PixelFormatName(from)) + " to " +
                         std::string(engine::PixelFormatName(to)));
            const PixelImage source = Picture(from);
            const PixelImage p = engine::ConvertPixels(source, to);
            EXPECT_EQ(p.width, 2);
            EXPECT_EQ(p.height, 2);
            EXPECT_EQ(p.format, to);
            ASSERT_EQ(p.pixels.size(), size_t(4 * engine::BytesPerPixel(to)));
            const std::vector<Rgba> read = ReadAll(p);
            for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], Expected(kRead.at(from)[i], to)) << i;

            // Where the target holds every level of every channel the source has, the way back
            // gives the source's bytes.
            bool keeps = to == PixelFormat::Grey8 ? from == PixelFormat::Grey8 : true;
            for (size_t c = 0; c < 4 && to != PixelFormat::Grey8; ++c) {
                const int a = Bits(from)[c], b = Bits(to)[c];
                keeps = keeps && (a == 0 || b == 8 || a == b);
            }
            if (keeps) {
                EXPECT_EQ(engine::ConvertPixels(p, from).pixels, source.pixels) << "the way back";
            }
        }
    }
}

TEST(PixelFormatsTest, PicturesWithoutPixelsConvertToPicturesWithoutPixels) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {3, 0}}) {
        for (PixelFormat from : engine::kPixelFormats) {
            for (PixelFormat to : engine::kPixelFormats) {
                engine::LogCapture log;
                const PixelImage p = engine::ConvertPixels(PixelImage{w, h, {}, from}, to);
                EXPECT_EQ(p.width, w);
                EXPECT_EQ(p.height, h);
                EXPECT_EQ(p.format, to);
                EXPECT_TRUE(p.pixels.empty());
                EXPECT_TRUE(p.HasMatchingPixels());
                EXPECT_FALSE(p.IsValid());
                EXPECT_TRUE(log.Lines().empty());
            }
        }
    }
}

TEST(PixelFormatsTest, APictureWhoseBytesDoNotMatchItsSizeIsToldAndGivesNoPixels) {
    struct Case {
        PixelImage picture;
        const char* what;
    };
    const std::vector<Case> cases = {
        {PixelImage{2, 2, std::vector<uint8_t>(15), PixelFormat::RGBA32}, "a byte short"},
        {PixelImage{2, 2, std::vector<uint8_t>(16), PixelFormat::RGB565}, "bytes of another format"},
        {PixelImage{-1, 4, {}, PixelFormat::Alpha8}, "a negative size"},
        {PixelImage{1 << 30, 1 << 30, {}, PixelFormat::RGBA32}, "a size past memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const PixelImage p = engine::ConvertPixels(c.picture, PixelFormat::RGB24);
        EXPECT_EQ(p.width, c.picture.width);
        EXPECT_EQ(p.format, PixelFormat::RGB24);
        EXPECT_TRUE(p.pixels.empty());
        EXPECT_FALSE(p.IsValid());
        EXPECT_TRUE(log.Contains("PixelImage:"));
        EXPECT_EQ(engine::PixelAt(c.picture, 0, 0), (Rgba{0, 0, 0, 0}));
    }
}

}  // namespace
