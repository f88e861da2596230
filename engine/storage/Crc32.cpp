// CRC-32 of the saves, from Boost.CRC (the polynomial and bit order of zip and PNG, so stored
// checksums are those the game has always written). The header-only library builds for the page
// as well, so the desktop and the browser compute it with the same code.
#include <boost/crc.hpp>

#include "engine/storage/FileIO.h"

namespace engine {

namespace {

// Boost keeps a reflected CRC's register bit-reversed: a checksum to continue from goes in as the
// reversal of its complement.
uint32_t ReverseBits(uint32_t v) {
    v = (v >> 16) | (v << 16);
    v = ((v >> 8) & 0x00FF00FFu) | ((v & 0x00FF00FFu) << 8);
    v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
    v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
    return ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
}

}  // namespace

uint32_t Crc32(std::string_view data, uint32_t previous) {
    boost::crc_32_type crc(ReverseBits(~previous));
    crc.process_bytes(data.data(), data.size());
    return crc.checksum();
}

}  // namespace engine
