// MD5 from nettle (Debian's nettle-dev). The browser build leaves this file out: nothing on the
// page asks for a digest, and Emscripten has no nettle.
#include "ads/Md5.h"

#include <nettle/md5.h>

#include "ads/NetworkConfiguration.h"

namespace tavik {

std::array<uint8_t, 16> Md5Digest(std::string_view bytes) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    std::array<uint8_t, 16> out{};
    md5_digest(&context, out.size(), out.data());
    return out;
}

std::string Md5Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (uint8_t b : Md5Digest(bytes)) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0f]);
    }
    return hex;
}

std::string NetworkConfiguration::Md5Sum(std::string_view strToEncrypt) { return Md5Hex(strToEncrypt); }

}  // namespace tavik
