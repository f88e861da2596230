// CRC-32 of the saves, from zlib (the same polynomial and bit order as zip and PNG, so stored
// checksums are those the game has always written).
#include <zlib.h>

#include <algorithm>
#include <climits>

#include "engine/storage/FileIO.h"

namespace engine {

uint32_t Crc32(std::string_view data, uint32_t previous) {
    uLong crc = previous;
    const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
    size_t left = data.size();
    // zlib takes a length of type uInt: longer data goes in pieces.
    do {
        const size_t piece = std::min<size_t>(left, UINT_MAX);
        crc = crc32(crc, bytes, static_cast<uInt>(piece));
        bytes += piece;
        left -= piece;
    } while (left > 0);
    return static_cast<uint32_t>(crc);
}

}  // namespace engine
