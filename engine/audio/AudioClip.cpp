/*
 * Turns the leading bytes of a WAV file into a clip that carries only timing and format data. Load
 * resolves the path, reads up to kMaxHeaderBytes and passes them with the real file size to
 * ParseWavHeader, which walks the chunk list without touching the disk. A refusal there yields a
 * short reason that Load puts in its log line. Make skips all of this and takes the length from
 * its caller.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/TextResources.h"

namespace engine {
namespace {

// Little-endian. The casts to unsigned char prevent sign extension: bytes 44 AC 00 00 (hex) give
// 44100. The caller must make sure that four bytes exist from `at` on.
uint32_t ReadU32(std::string_view s, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

uint16_t ReadU16(std::string_view s, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1])
                                                                         << 8);
}

std::optional<WavInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ParseWavHeader(std::string_view head, uint64_t fileSize, std::string* error) {
    // Keeps `head` within the stated file size, so a bounds check against head.size() holds for
    // the file as well.
    if (head.size() > fileSize) head = head.substr(0, static_cast<size_t>(fileSize));
    // The size test must come first, since substr throws when its start lies past the end.
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE")
        return Fail(error, "not a RIFF WAVE file");

    WavInfo info;
    bool haveFormat = false;
    bool haveData = false;
    size_t pos = 12;
    // Walk the chunks; every size comes from the file, so each step is checked against what is
    // really there before it is used.
    while (pos + 8 <= head.size()) {
        std::string_view id = head.substr(pos, 4);
        // Held in 64 bits so that adding a size near the 32-bit maximum to the position below
        // cannot wrap around.
        uint64_t size = ReadU32(head, pos + 4);
        uint64_t body = pos + 8;
        if (id == "fmt ") {
            // The fields read below end at byte 16 of the chunk body, so both the declared size
            // and the bytes at hand must reach that far.
            if (size < 16 || body + 16 > head.size()) return Fail(error, "truncated format chunk");
            info.formatTag = ReadU16(head, body);
            info.channels = ReadU16(head, body + 2);
            // Capped before the cast so that a huge value cannot turn negative; the rate check
            // after the loop then refuses it.
            info.sampleRate = static_cast<int>(std::min<uint32_t>(ReadU32(head, body + 4), 0x7fffffff));
            info.bitsPerSample = ReadU16(head, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Fail(error, "data chunk before the format chunk");
            // Measured against the whole file and not `head`, because samples normally run on past
            // the bytes read. A declared 1000000 bytes starting at offset 44 of a 500044-byte file
            // count as 500000.
            uint64_t present = fileSize > body ? fileSize - body : 0;
            info.dataBytes = std::min(size, present);
            haveData = true;
            break;
        }
        // Chunks are padded to an even size.
        uint64_t next = body + size + (size & 1);
        if (next <= pos) return Fail(error, "bad chunk size");
        pos = static_cast<size_t>(std::min<uint64_t>(next, head.size()));
        // The next chunk starts beyond the bytes at hand, so the search ends and the checks below
        // report which chunk was not found.
        if (next > head.size()) break;
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (info.formatTag != 1 && info.formatTag != 3 && info.formatTag != 0xFFFE)
        return Fail(error, "unsupported sample format");
    if (info.channels < 1 || info.channels > 8) return Fail(error, "bad channel count");
    if (info.sampleRate < 1 || info.sampleRate > 384000) return Fail(error, "bad sample rate");
    if (info.bitsPerSample != 8 && info.bitsPerSample != 16 && info.bitsPerSample != 24 &&
        info.bitsPerSample != 32)
        return Fail(error, "bad sample size");
    if (!haveData) return Fail(error, "no data chunk");
    // The checks above leave at least 1 channel and 8 bits, so this divisor is never zero. Two
    // channels of 16 bits give 4 bytes.
    uint64_t frameBytes =
        static_cast<uint64_t>(info.channels) * static_cast<uint64_t>(info.bitsPerSample / 8);
    // Integer division drops an incomplete last frame: 176403 bytes at 4 per frame are 44100
    // frames, exactly 1 second at 44100 Hz.
    uint64_t frames = info.dataBytes / frameBytes;
    info.lengthSeconds = static_cast<double>(frames) / static_cast<double>(info.sampleRate);
    return info;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view assetPath) {
    std::string full = TextResources::FullPath(assetPath);
    if (full.empty()) {
        Log::Error(Format("AudioClip.Load: refused path: {0}", assetPath));
        return nullptr;
    }
    std::error_code ec;
    uint64_t fileSize = std::filesystem::file_size(full, ec);
    // The error_code overloads report failure without throwing. The second test refuses things
    // that exist but are not plain files, such as directories.
    if (ec || !std::filesystem::is_regular_file(full, ec)) {
        Log::Error(Format("AudioClip.Load: not found: {0}", assetPath));
        return nullptr;
    }
    std::ifstream in(full, std::ios::binary);
    // Sized to what the file holds, so a short read counts as a failure; a file that could not be
    // opened fails at the same read. An empty file passes it and is refused by the parser.
    std::string head(static_cast<size_t>(std::min<uint64_t>(fileSize, kMaxHeaderBytes)), '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) {
        Log::Error(Format("AudioClip.Load: cannot read: {0}", assetPath));
        return nullptr;
    }
    std::string why;
    std::optional<WavInfo> info = ParseWavHeader(head, fileSize, &why);
    if (!info) {
        Log::Error(Format("AudioClip.Load: {0} is not a usable WAV file: {1}", assetPath, why));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->_path = std::string(assetPath);
    clip->_fullPath = std::move(full);
    clip->_length = info->lengthSeconds;
    clip->_sampleRate = info->sampleRate;
    clip->_channels = info->channels;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, double lengthSeconds, int sampleRate,
                                           int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->_path = std::move(name);
    clip->_length = (std::isfinite(lengthSeconds) && lengthSeconds > 0.0) ? lengthSeconds : 0.0;
    clip->_sampleRate = sampleRate;
    clip->_channels = channels;
    return clip;
}

}  // namespace engine
