#pragma once
// A picture in memory (8-bit RGBA, rows top to bottom) and the replaceable codec that turns it into
// PNG or JPEG bytes and back. The engine has no codec of its own: the platform installs one
// (SDL_image in the SDL backend). Without one, encoding and decoding log a line and fail.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PixelImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    bool IsValid() const {
        return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
    }
};

enum class ImageFormat { Png, Jpeg };

struct ImageCodec {
    // Encoded bytes, or nullopt on failure. JPEG uses the encoder's default quality.
    std::function<std::optional<std::string>(const PixelImage&, ImageFormat)> encode;
    // The decoded picture at its own size, or nullopt.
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
