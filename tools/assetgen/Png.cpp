/*
 * Turns 8-bit RGBA pixels into a PNG in memory through libpng and saves such a PNG to disk.
 * WritePng encodes first and takes an empty result as failure, so a wrong size or a libpng error
 * ends before a file is opened. The bytes then go to a temporary file, which is renamed to the
 * real path only once it is complete.
 */
#include "Png.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>

namespace tavik::assetgen {

namespace {

// libpng hands back the pointer given to png_set_write_fn, so the vector must live until writing
// ends.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

constexpr png_size_t kIdatBytes = png_size_t{16} << 20;

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // The cast comes first so that the product is computed in size_t; a 2 x 3 picture needs
    // exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> out;
    // libpng reports errors by longjmp back here; nothing above owns anything but `out`.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Every row gets the filter that makes it smallest, then the strongest compression.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    // One IDAT chunk for the whole picture rather than one per 8 KiB.
    png_set_compression_buffer_size(png, kIdatBytes);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * stride));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    const std::vector<uint8_t> data = EncodePng(width, height, rgba);
    if (data.empty()) return false;
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose is tested first so that the file is closed even after a short write; buffered data
    // may also fail only here.
    if (std::fclose(f) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace tavik::assetgen
