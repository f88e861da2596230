#pragma once
// A picture in memory (rows top to bottom, in one of the pixel formats below), the conversions
// between the formats, and the replaceable codec that turns a picture into PNG or JPEG bytes and
// back. The engine has no codec of its own: the platform installs one (SDL_image in the SDL
// backend). Without one, encoding and decoding log a line and fail.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The pixel formats a picture can hold; the bytes of one pixel, in memory order:
//   RGBA32    r g b a
//   ARGB32    a r g b
//   BGRA32    b g r a
//   RGB24     r g b                         (opaque)
//   RGB565    one 16-bit value, low byte first: red bits 11-15, green 5-10, blue 0-4 (opaque)
//   RGBA4444  one 16-bit value, low byte first: red bits 12-15, green 8-11, blue 4-7, alpha 0-3
//   Alpha8    a                             (read as white with that alpha)
//   Grey8     a grey level                  (opaque, read as r = g = b = the level)
enum class PixelFormat : uint8_t { RGBA32, ARGB32, BGRA32, RGB24, RGB565, RGBA4444, Alpha8, Grey8 };
inline constexpr std::array<PixelFormat, 8> kPixelFormats = {
    PixelFormat::RGBA32, PixelFormat::ARGB32,   PixelFormat::BGRA32, PixelFormat::RGB24,
    PixelFormat::RGB565, PixelFormat::RGBA4444, PixelFormat::Alpha8, PixelFormat::Grey8};

int BytesPerPixel(PixelFormat format);
std::string_view PixelFormatName(PixelFormat format);  // "RGBA32", "RGB565", ...

struct PixelImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // width * height pixels of `format`, no padding between rows
    PixelFormat format = PixelFormat::RGBA32;

    // Whether `pixels` holds exactly width * height pixels of the format (a zero-size picture
    // holds none); a negative size never does.
    bool HasMatchingPixels() const;
    // Holds at least one pixel and HasMatchingPixels.
    bool IsValid() const { return width > 0 && height > 0 && HasMatchingPixels(); }
};

// A new picture of the same size in `format`, each pixel converted through 8-bit straight RGBA:
//  - read: channels a format lacks come out as 255 (alpha of the opaque formats, the colour of
//    Alpha8); level k of an n-bit channel reads as round(k * 255 / (2^n - 1)); Grey8 gives its
//    level in all three colours;
//  - written: an n-bit channel (n < 8) takes the level k whose exact value k * 255 / (2^n - 1)
//    lies nearest (never a tie), so a value read from the format is written back unchanged;
//    Grey8 takes round((299 r + 587 g + 114 b) / 1000), the Rec. 601 luma weights; a format
//    without alpha drops it, the colour unchanged; Alpha8 keeps only the alpha.
// So a pixel comes back unchanged from a trip through a format that holds each of its channels
// whole (8 bits) or with as many bits as it has (RGB565 through RGB24 or RGBA32, not RGBA4444).
// A picture whose pixels do not match its size gives a picture of that size with no pixels (not
// valid), and a log line.
PixelImage ConvertPixels(const PixelImage& image, PixelFormat format);
// The pixel at (x, y) as 8-bit RGBA, read as ConvertPixels reads it; {0, 0, 0, 0} outside the
// picture or when its pixels do not match its size.
std::array<uint8_t, 4> PixelAt(const PixelImage& image, int32_t x, int32_t y);

enum class ImageFormat { Png, Jpeg };

struct ImageCodec {
    // Encoded bytes, or nullopt on failure. JPEG uses the encoder's default quality. It is handed
    // RGBA32 pictures only: ImageCodecs::Encode converts the others first.
    std::function<std::optional<std::string>(const PixelImage&, ImageFormat)> encode;
    // The decoded picture at its own size (any format), or nullopt.
    std::function<std::optional<PixelImage>(std::string_view bytes)> decode;
};

class ImageCodecs {
public:
    // Installs the codec; returns the previous one.
    static ImageCodec Set(ImageCodec codec);
    static std::optional<std::string> Encode(const PixelImage& image, ImageFormat format);
    static std::optional<PixelImage> Decode(std::string_view bytes);
};

}  // namespace engine
