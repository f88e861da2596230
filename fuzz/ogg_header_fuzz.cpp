// The Ogg Vorbis header reader: any bytes give a stream's description or a reason, never a crash or
// a read past the input. A stream it accepts, written back as a plain stream of the same channels,
// rate and length, must read the same.
#include <algorithm>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

namespace {

// `bytes` little-endian bytes of `v`; past the eighth, zeros (a shift by 64 or more is undefined).
void Put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(i < 8 ? (v >> (8 * i)) & 0xFF : 0));
}

// A page of one packet shorter than 255 bytes.
std::string Page(uint8_t type, uint64_t granule, const std::string& body) {
    std::string p = "OggS";
    p.push_back(0);
    p.push_back(static_cast<char>(type));
    Put(p, granule, 8);
    Put(p, 1, 4);
    Put(p, 0, 8);
    p.push_back(1);
    p.push_back(static_cast<char>(body.size()));
    return p + body;
}

std::string PlainStream(const engine::OggVorbisInfo& info) {
    std::string id = "\x01vorbis";
    Put(id, 0, 4);
    id.push_back(static_cast<char>(info.channels));
    Put(id, uint32_t(info.sampleRate), 4);
    Put(id, 0, 12);
    id.push_back(static_cast<char>(0xb8));
    id.push_back(1);
    return Page(0x02, 0, id) + Page(0x04, info.frames, "end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::Scratch();
    if (size < 2) return 0;
    // The first byte says where the file's tail starts (in 256ths of what follows), so the reader
    // sees heads and tails that overlap, touch or leave a gap, as real files give.
    const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
    const size_t tailAt = bytes.size() * data[0] / 256;
    std::string error;
    auto first = engine::ParseOggVorbisHeader(bytes, bytes.substr(tailAt), &error);
    if (!first) {
        fuzz::Check(!error.empty(), "a refused stream gives no reason");
        return 0;
    }
    fuzz::Check(first->lengthSeconds >= 0.0, "a negative length");
    const std::string plain = PlainStream(*first);
    auto second = engine::ParseOggVorbisHeader(plain, plain, &error);
    fuzz::Check(second.has_value(), "the written stream does not read");
    fuzz::Check(second->channels == first->channels && second->sampleRate == first->sampleRate &&
                    second->frames == first->frames,
                "the stream changed on the way back");
    return 0;
}
