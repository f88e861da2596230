/*
 * Decodes picture files into one pixel layout, and reads a PNG's size from its first 24 bytes
 * without decoding. The two paths are independent: the header check may give no answer for a
 * picture that the decoder can still read.
 */
#include "platform/sdl/PictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace engine::platform {

namespace {
// Larger sides are not believed from a header; decoding then decides.
constexpr uint32_t kMaxHeaderSide = 1u << 16;

// Each byte is widened before shifting, as a first byte of 128 or more would overflow a signed
// int. Bytes 0, 0, 1, 64 give 320.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

void PrepareLoader() { IMG_Init(IMG_INIT_PNG); }

SDL_Surface* LoadPicture(const std::string& fullPath, std::string& error) {
    SDL_Surface* raw = IMG_Load(fullPath.c_str());
    if (!raw) {
        error = IMG_GetError();
        return nullptr;
    }
    // One pixel layout for every picture: 8-bit straight-alpha RGBA.
    SDL_Surface* out = raw->format->format == SDL_PIXELFORMAT_RGBA32
                           ? raw
                           : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // A failed conversion leaves `out` null, which also differs from `raw`, so the original is
    // freed on that path too.
    if (out != raw) SDL_FreeSurface(raw);
    if (!out) error = std::string("cannot convert it: ") + SDL_GetError();
    return out;
}

std::optional<Vec2Int> ReadPictureSize(const std::string& fullPath) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fullPath.c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    unsigned char head[24];
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG opens with its 8-byte signature, then a 4-byte chunk length, the type IHDR at 12, the
    // width at 16 and the height at 20.
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
    if (w == 0 || h == 0 || w > kMaxHeaderSide || h > kMaxHeaderSide) return std::nullopt;
    return Vec2Int{int(w), int(h)};
}

}  // namespace engine::platform
