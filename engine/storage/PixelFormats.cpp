// The pixel formats of PixelImage and the conversions between them (PixelImage.h says the rules).
#include <limits>

#include "engine/base/Log.h"
#include "engine/storage/PixelImage.h"

namespace engine {

namespace {

using Rgba = std::array<uint8_t, 4>;

// The nearest of the 2^bits levels of a channel to v: k * (2^bits - 1) / 255 rounded. Never a tie:
// 2 v (2^bits - 1) is even and 255 is odd.
constexpr unsigned Narrow(unsigned v, unsigned bits) {
    // Adding 127, half of 255, before dividing rounds to nearest. For v = 128 and 5 bits: (128 *
    // 31 + 127) / 255 = 16.
    const unsigned top = (1u << bits) - 1u;
    return (v * top + 127u) / 255u;
}
// The 8-bit value a level stands for: k * 255 / (2^bits - 1) rounded.
constexpr unsigned Widen(unsigned k, unsigned bits) {
    // The ends map exactly, 0 to 0 and the top level to 255. Level 16 of 5 bits gives (16 * 255 +
    // 15) / 31 = 132, which Narrow turns back into 16.
    const unsigned top = (1u << bits) - 1u;
    return (k * 255u + top / 2u) / top;
}
// Samples of the rule that widening a level and narrowing it again gives the same level, so packed
// pixels survive a trip through 8 bits.
static_assert(Narrow(Widen(17, 5), 5) == 17 && Narrow(Widen(40, 6), 6) == 40 && Widen(15, 4) == 255);

// The weights add up to 1000, so white stays 255 and the result always fits a byte; 500 rounds to
// nearest. Pure red gives 76. Alpha plays no part.
uint8_t Luma(const Rgba& c) { return uint8_t((299u * c[0] + 587u * c[1] + 114u * c[2] + 500u) / 1000u); }

// Every format is expanded to 8-bit red, green, blue, alpha, so Write needs no knowledge of the
// source format. Formats without alpha read as opaque.
Rgba Read(PixelFormat f, const uint8_t* p) {
    switch (f) {
    case PixelFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
    case PixelFormat::ARGB32: return {p[1], p[2], p[3], p[0]};
    case PixelFormat::BGRA32: return {p[2], p[1], p[0], p[3]};
    case PixelFormat::RGB24: return {p[0], p[1], p[2], 255};
    case PixelFormat::RGB565: {
        // The low byte comes first whatever the host's byte order. Red sits in the top five bits:
        // bytes 00 F8 form 0xF800, level 31, which widens to 255.
        const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
        return {uint8_t(Widen(v >> 11, 5)), uint8_t(Widen((v >> 5) & 63u, 6)), uint8_t(Widen(v & 31u, 5)),
                255};
    }
    case PixelFormat::RGBA4444: {
        const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
        return {uint8_t(Widen(v >> 12, 4)), uint8_t(Widen((v >> 8) & 15u, 4)),
                uint8_t(Widen((v >> 4) & 15u, 4)), uint8_t(Widen(v & 15u, 4))};
    }
    // A mask has no colour of its own, so it reads as white carrying the stored alpha.
    case PixelFormat::Alpha8: return {255, 255, 255, p[0]};
    case PixelFormat::Grey8: return {p[0], p[0], p[0], 255};
    }
    return {0, 0, 0, 0};
}

// The counterpart of Read, with the same byte and bit order. Formats that lack a channel drop it:
// RGB24, RGB565 and Grey8 lose alpha without blending, and Alpha8 keeps nothing else.
void Write(PixelFormat f, const Rgba& c, uint8_t* p) {
    switch (f) {
    case PixelFormat::RGBA32: p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = c[3]; return;
    case PixelFormat::ARGB32: p[0] = c[3], p[1] = c[0], p[2] = c[1], p[3] = c[2]; return;
    case PixelFormat::BGRA32: p[0] = c[2], p[1] = c[1], p[2] = c[0], p[3] = c[3]; return;
    case PixelFormat::RGB24: p[0] = c[0], p[1] = c[1], p[2] = c[2]; return;
    case PixelFormat::RGB565: {
        const unsigned v = Narrow(c[0], 5) << 11 | Narrow(c[1], 6) << 5 | Narrow(c[2], 5);
        p[0] = uint8_t(v & 0xFFu), p[1] = uint8_t(v >> 8);
        return;
    }
    case PixelFormat::RGBA4444: {
        const unsigned v =
            Narrow(c[0], 4) << 12 | Narrow(c[1], 4) << 8 | Narrow(c[2], 4) << 4 | Narrow(c[3], 4);
        p[0] = uint8_t(v & 0xFFu), p[1] = uint8_t(v >> 8);
        return;
    }
    case PixelFormat::Alpha8: p[0] = c[3]; return;
    case PixelFormat::Grey8: p[0] = Luma(c); return;
    }
}

// width * height * bytes, or SIZE_MAX for a negative size or one past what memory could hold.
size_t ByteCount(int32_t width, int32_t height, PixelFormat format) {
    // No vector can hold SIZE_MAX bytes, so HasMatchingPixels is false for such an image.
    if (width < 0 || height < 0) return std::numeric_limits<size_t>::max();
    // Two non-negative 32-bit sizes times at most 4 bytes stay below 2^64, so this product cannot
    // wrap.
    const uint64_t n = uint64_t(width) * uint64_t(height) * uint64_t(BytesPerPixel(format));
    return n > std::numeric_limits<size_t>::max() / 2 ? std::numeric_limits<size_t>::max() : size_t(n);
}

}  // namespace

int BytesPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA32:
    case PixelFormat::ARGB32:
    case PixelFormat::BGRA32: return 4;
    case PixelFormat::RGB24: return 3;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA4444: return 2;
    case PixelFormat::Alpha8:
    case PixelFormat::Grey8: return 1;
    }
    return 4;
}

std::string_view PixelFormatName(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA32: return "RGBA32";
    case PixelFormat::ARGB32: return "ARGB32";
    case PixelFormat::BGRA32: return "BGRA32";
    case PixelFormat::RGB24: return "RGB24";
    case PixelFormat::RGB565: return "RGB565";
    case PixelFormat::RGBA4444: return "RGBA4444";
    case PixelFormat::Alpha8: return "Alpha8";
    case PixelFormat::Grey8: return "Grey8";
    }
    return "?";
}

// Guards the raw pointer walks below. An image with a zero side matches only when it has no
// pixels.
bool PixelImage::HasMatchingPixels() const { return pixels.size() == ByteCount(width, height, format); }

PixelImage ConvertPixels(const PixelImage& image, PixelFormat format) {
    PixelImage out{image.width, image.height, {}, format};
    if (!image.HasMatchingPixels()) {
        Log::Error("PixelImage: a picture of " + std::to_string(image.width) + " x " +
                   std::to_string(image.height) + " " + std::string(PixelFormatName(image.format)) +
                   " pixels holds " + std::to_string(image.pixels.size()) +
                   " bytes; it is converted to one without pixels");
        return out;
    }
    // A plain copy keeps the bytes exactly and skips the round trip through Rgba.
    if (image.format == format) {
        out.pixels = image.pixels;
        return out;
    }
    const size_t count = size_t(image.width) * size_t(image.height);
    const int from = BytesPerPixel(image.format), to = BytesPerPixel(format);
    out.pixels.resize(count * size_t(to));
    const uint8_t* src = image.pixels.data();
    uint8_t* dst = out.pixels.data();
    // Both pointers advance by their own format's pixel size; rows are packed without padding, so
    // one loop covers the picture.
    for (size_t i = 0; i < count; ++i, src += from, dst += to) Write(format, Read(image.format, src), dst);
    return out;
}

std::array<uint8_t, 4> PixelAt(const PixelImage& image, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || !image.HasMatchingPixels())
        return {0, 0, 0, 0};
    // The checks above keep this offset inside the buffer. In an RGB24 picture 10 wide, x = 2, y =
    // 1 lies at (10 + 2) * 3 = 36.
    const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * size_t(BytesPerPixel(image.format));
    return Read(image.format, image.pixels.data() + at);
}

}  // namespace engine
