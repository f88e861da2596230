// CRC-32 of the saves on the page. The desktop takes it from zlib (engine/storage/Crc32.cpp); the
// browser build has no zlib (Debian ships none for Emscripten, and Emscripten's port downloads
// its source at build time), so the page computes the same checksum (polynomial 0xEDB88320,
// reflected, as zip and PNG) here. The test FileIO.Crc32MatchesTheStandardCheckValue holds the
// desktop's to the standard check value; the browser test reads back a save the page wrote.
#include <array>
#include <cstdint>

#include "engine/storage/FileIO.h"

namespace engine {

uint32_t Crc32(std::string_view data, uint32_t previous) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = ~previous;
    for (char ch : data) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace engine
