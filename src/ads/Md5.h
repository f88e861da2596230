#pragma once
// MD5 message digest (RFC 1321) of a byte string, for identifiers and checksums (not for security),
// from nettle. Desktop builds only (see Md5.cpp).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavik {

std::array<uint8_t, 16> Md5Digest(std::string_view bytes);
// The digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace tavik
