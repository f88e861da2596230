// The WAV header reader: any bytes give a header or a reason, never a crash or a read past the
// input. A PCM or float header it accepts is written back as a plain header and must read the same.
#include <cstring>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

namespace {

void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A canonical header: RIFF, a 16-byte fmt chunk, then the data chunk's header.
std::string PlainHeader(const engine::WavInfo& info) {
    const uint32_t blockAlign = uint32_t(info.channels) * uint32_t(info.bitsPerSample / 8);
    std::string h = "RIFF";
    Put(h, uint32_t(36 + info.dataBytes), 4);
    h += "WAVEfmt ";
    Put(h, 16, 4);
    Put(h, uint32_t(info.formatTag), 2);
    Put(h, uint32_t(info.channels), 2);
    Put(h, uint32_t(info.sampleRate), 4);
    Put(h, uint32_t(info.sampleRate) * blockAlign, 4);
    Put(h, blockAlign, 2);
    Put(h, uint32_t(info.bitsPerSample), 2);
    h += "data";
    Put(h, uint32_t(info.dataBytes), 4);
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::Scratch();
    if (size < 4) return 0;
    // The first four bytes say how much larger than the header bytes the whole file is.
    uint32_t extra = 0;
    std::memcpy(&extra, data, 4);
    const std::string_view head = fuzz::AsText(data + 4, size - 4);
    std::string error;
    auto first = engine::ParseWavHeader(head, uint64_t(head.size()) + extra, &error);
    if (!first) {
        fuzz::Check(!error.empty(), "a refused header gives no reason");
        return 0;
    }
    if (first->formatTag != 1 && first->formatTag != 3) return 0;
    if (first->dataBytes > 0xFFFFFFFFull - 44) return 0;
    const std::string plain = PlainHeader(*first);
    auto second = engine::ParseWavHeader(plain, plain.size() + first->dataBytes, &error);
    fuzz::Check(second.has_value(), "the written header does not read");
    fuzz::Check(second->formatTag == first->formatTag && second->channels == first->channels &&
                    second->sampleRate == first->sampleRate &&
                    second->bitsPerSample == first->bitsPerSample && second->dataBytes == first->dataBytes,
                "the header changed on the way back");
    return 0;
}
