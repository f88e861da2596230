/*
 * Sends picture encoding and decoding through one process-wide codec whose two functions start out
 * empty, so each is tested before it is called. Pictures are checked on both sides: before the
 * encoder gets them and after the decoder returns them.
 */
#include "engine/storage/PixelImage.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {
ImageCodec& Current() {
    static ImageCodec codec;
    return codec;
}
}  // namespace

ImageCodec ImageCodecs::Set(ImageCodec codec) { return std::exchange(Current(), std::move(codec)); }

std::optional<std::string> ImageCodecs::Encode(const PixelImage& image, ImageFormat format) {
    if (!image.IsValid()) {
        Log::Error("ImageCodecs.Encode: the picture is empty or its pixel data does not match its size");
        return std::nullopt;
    }
    if (!Current().encode) {
        Log::Error("ImageCodecs.Encode: no picture encoder is installed");
        return std::nullopt;
    }
    if (image.format != PixelFormat::RGBA32)
        return Current().encode(ConvertPixels(image, PixelFormat::RGBA32), format);
    return Current().encode(image, format);
}

std::optional<PixelImage> ImageCodecs::Decode(std::string_view bytes) {
    if (!Current().decode) {
        Log::Error("ImageCodecs.Decode: no picture decoder is installed");
        return std::nullopt;
    }
    std::optional<PixelImage> image = Current().decode(bytes);
    // A decoded picture of zero size or with a mismatched buffer becomes a failure, so a returned
    // picture has at least one pixel.
    if (image && !image->IsValid()) return std::nullopt;
    return image;
}

}  // namespace engine
