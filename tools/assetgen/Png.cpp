/*
 * Turns 8-bit RGBA pixels into a PNG in memory and saves it through a temporary file. Each row is
 * stored with whichever of the five PNG filters looks cheapest, then all rows are deflated
 * together into one IDAT chunk. An empty result means that compression failed, and WritePng
 * reports it as false without touching the disk.
 */
#include "Png.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace tavik::assetgen {

namespace {

// PNG stores its integers with the highest byte first.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length field, because the CRC covers the type and the data but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

// Ties must go to a, then b, then c, as decoders repeat the same choice. With a = 10, b = 20, c =
// 12, p is 18 and b is nearest.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

}  // namespace

// rgba must hold height rows of width * 4 bytes, top row first and without padding.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * height);
    std::array<std::vector<uint8_t>, 5> trial;
    for (auto& t : trial) t.resize(stride);
    const std::vector<uint8_t> zeros(stride, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + y * stride;
        const uint8_t* up = y > 0 ? rgba.data() + (y - 1) * stride : zeros.data();
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = up[i];
            const int c = i >= 4 ? up[i - 4] : 0;
            trial[0][i] = row[i];
            // Differences wrap modulo 256: 3 - 250 is stored as 9, and the decoder gets 250 + 9 =
            // 259, which is 3 again.
            trial[1][i] = static_cast<uint8_t>(row[i] - a);
            trial[2][i] = static_cast<uint8_t>(row[i] - b);
            trial[3][i] = static_cast<uint8_t>(row[i] - ((a + b) >> 1));
            trial[4][i] = static_cast<uint8_t>(row[i] - Paeth(a, b, c));
        }
        int best = 0;
        long bestCost = -1;
        for (int f = 0; f < 5; ++f) {
            long cost = 0;
            // Counts a byte as a signed distance from zero, so 255 costs 1. On a tie the lower
            // filter number stays.
            for (uint8_t v : trial[f]) cost += v < 128 ? v : 256 - v;
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = f;
            }
        }
        raw.push_back(static_cast<uint8_t>(best));
        raw.insert(raw.end(), trial[best].begin(), trial[best].end());
    }

    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    const std::vector<uint8_t> data = EncodePng(width, height, rgba);
    if (data.empty()) return false;
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose comes first so that the file is closed even after a short write, and because buffered
    // data may fail only there. The rename happens only once everything is written.
    if (std::fclose(f) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace tavik::assetgen
