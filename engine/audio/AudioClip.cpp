/*
 * Works out a sound's length, sample rate and channel count from container headers, without
 * decoding samples. Load reads the first bytes of a file and picks a parser by the leading "OggS"
 * mark, not by the file extension. The WAV parser walks chunks and needs the total file size,
 * while the Ogg parser also needs the file's last bytes, because the length stands on the final
 * page. Parsers report failure as an empty optional plus a short reason, which Load turns into a
 * log line and a null clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/TextResources.h"

namespace engine {
namespace {

// Assembles a little-endian value, so the bytes 44 AC 00 00 (hex) give 44100 on any host. The
// unsigned char casts stop bytes of 0x80 and above from being sign-extended into the higher bits.
// There is no bounds check: the caller must ensure that at + 4 lies within `s`.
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

// Lets a parser record its reason and leave in one statement; `error` may be null when the caller
// does not want the reason.
std::optional<WavInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

uint64_t ReadU64(std::string_view s, size_t at) {
    return static_cast<uint64_t>(ReadU32(s, at)) | static_cast<uint64_t>(ReadU32(s, at + 4)) << 32;
}

// One Ogg page header at `at`: "OggS", version 0, and its segment table within `bytes`.
struct OggPage {
    uint8_t type = 0;
    uint64_t granule = 0;
    // Identifies the logical stream, so pages of another stream can be told apart.
    uint32_t serial = 0;
    size_t bodyAt = 0;    // first byte after the segment table
    size_t bodySize = 0;  // sum of the lacing values
};

// Checks that the fixed header and the segment table fit, but not the body: bodyAt + bodySize may
// lie past the end of `bytes`, so callers must test that before relying on a whole page.
std::optional<OggPage> ReadOggPage(std::string_view bytes, size_t at) {
    constexpr size_t kFixed = 27;
    // The size test has to come first, since it makes the fixed offsets read here and below valid.
    if (at + kFixed > bytes.size() || bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0)
        return std::nullopt;
    OggPage page;
    page.type = static_cast<uint8_t>(bytes[at + 5]);
    page.granule = ReadU64(bytes, at + 6);
    page.serial = ReadU32(bytes, at + 14);
    const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    if (at + kFixed + segments > bytes.size()) return std::nullopt;
    page.bodyAt = at + kFixed + segments;
    // A body size is the sum of its table bytes: entries 255, 255 and 10 make 520 bytes.
    for (size_t i = 0; i < segments; ++i) page.bodySize += static_cast<unsigned char>(bytes[at + kFixed + i]);
    return page;
}

std::optional<OggVorbisInfo> FailOgg(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ParseWavHeader(std::string_view head, uint64_t fileSize, std::string* error) {
    // Keeps the chunk walk from accepting bytes beyond the stated file size.
    if (head.size() > fileSize) head = head.substr(0, static_cast<size_t>(fileSize));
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
        // Held in 64 bits so that adding a size near 4 GiB to an offset cannot wrap around.
        uint64_t size = ReadU32(head, pos + 4);
        uint64_t body = pos + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size()) return Fail(error, "truncated format chunk");
            info.formatTag = ReadU16(head, body);
            info.channels = ReadU16(head, body + 2);
            // Capping before the cast avoids a negative int; a capped rate is still refused by the
            // range check below.
            info.sampleRate = static_cast<int>(std::min<uint32_t>(ReadU32(head, body + 4), 0x7fffffff));
            info.bitsPerSample = ReadU16(head, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The walk stops at the data chunk, so a format chunk placed after it would never be
            // seen.
            if (!haveFormat) return Fail(error, "data chunk before the format chunk");
            uint64_t present = fileSize > body ? fileSize - body : 0;
            // With a declared size of 1000 but only 600 bytes left in the file, 600 is used. The
            // samples themselves need not lie within `head`.
            info.dataBytes = std::min(size, present);
            haveData = true;
            break;
        }
        // Chunks are padded to an even size.
        uint64_t next = body + size + (size & 1);
        if (next <= pos) return Fail(error, "bad chunk size");
        pos = static_cast<size_t>(std::min<uint64_t>(next, head.size()));
        // The next chunk begins beyond the bytes at hand; the checks after the loop then report
        // what was not found.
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
    // Cannot be zero, as channels and sample size were checked above. For 16-bit stereo it is 4,
    // so 176400 data bytes are 44100 frames, or one second at 44100 Hz.
    uint64_t frameBytes =
        static_cast<uint64_t>(info.channels) * static_cast<uint64_t>(info.bitsPerSample / 8);
    // Integer division drops an incomplete last frame.
    uint64_t frames = info.dataBytes / frameBytes;
    info.lengthSeconds = static_cast<double>(frames) / static_cast<double>(info.sampleRate);
    return info;
}

std::optional<OggVorbisInfo> ParseOggVorbisHeader(std::string_view head, std::string_view tail,
                                                  std::string* error) {
    std::optional<OggPage> first = ReadOggPage(head, 0);
    if (!first) return FailOgg(error, "not an Ogg stream");
    // Bit 0x02 marks the page that begins a logical stream.
    if (!(first->type & 0x02)) return FailOgg(error, "the first page does not begin a stream");
    // The identification header: packet type 1, "vorbis", version 0, channels, rate, three bitrates,
    // the block sizes and the framing bit: 30 bytes, alone on the first page.
    constexpr size_t kIdBytes = 30;
    if (first->bodySize < kIdBytes || first->bodyAt + kIdBytes > head.size())
        return FailOgg(error, "truncated identification header");
    std::string_view id = head.substr(first->bodyAt, kIdBytes);
    if (id[0] != 1 || id.substr(1, 6) != "vorbis") return FailOgg(error, "not a Vorbis stream");
    if (ReadU32(id, 7) != 0) return FailOgg(error, "unknown Vorbis version");
    OggVorbisInfo info;
    info.channels = static_cast<unsigned char>(id[11]);
    info.sampleRate = static_cast<int>(std::min<uint32_t>(ReadU32(id, 12), 0x7fffffff));
    if (info.channels < 1 || info.channels > 8) return FailOgg(error, "bad channel count");
    if (info.sampleRate < 1 || info.sampleRate > 384000) return FailOgg(error, "bad sample rate");
    if ((id[29] & 1) == 0) return FailOgg(error, "bad framing bit");

    // The last page of the stream whose granule position is set (-1 marks a page on which no packet
    // ends): searched backwards through the tail, checking each capture pattern as a page header.
    for (size_t at = tail.size() >= 4 ? tail.size() - 4 : 0;; --at) {
        if (tail.substr(at, 4) == "OggS") {
            std::optional<OggPage> page = ReadOggPage(tail, at);
            // "OggS" can also occur by chance inside packet data, hence the further tests. A page
            // cut off by the end of the tail is passed over, and the search goes on to an earlier
            // one.
            if (page && page->serial == first->serial && page->granule != ~uint64_t(0) &&
                page->bodyAt + page->bodySize <= tail.size()) {
                // Refuses absurd positions; accepted counts also convert to double exactly.
                if (page->granule > (uint64_t(1) << 48)) return FailOgg(error, "bad granule position");
                // For Vorbis the granule position counts samples per channel, so 441000 at 44100
                // Hz means 10 seconds.
                info.frames = page->granule;
                info.lengthSeconds = static_cast<double>(info.frames) / static_cast<double>(info.sampleRate);
                return info;
            }
        }
        if (at == 0) break;
    }
    return FailOgg(error, "no last page");
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view assetPath) {
    std::string full = TextResources::FullPath(assetPath);
    if (full.empty()) {
        Log::Error(Format("AudioClip.Load: refused path: {0}", assetPath));
        return nullptr;
    }
    std::error_code ec;
    uint64_t fileSize = std::filesystem::file_size(full, ec);
    // `ec` is tested before the second call, which reuses it.
    if (ec || !std::filesystem::is_regular_file(full, ec)) {
        Log::Error(Format("AudioClip.Load: not found: {0}", assetPath));
        return nullptr;
    }
    std::ifstream in(full, std::ios::binary);
    std::string head(static_cast<size_t>(std::min<uint64_t>(fileSize, kMaxHeaderBytes)), '\0');
    // The buffer is sized to what the file should hold, so a short read counts as a failure. An
    // empty file passes here and is refused by the WAV parser.
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) {
        Log::Error(Format("AudioClip.Load: cannot read: {0}", assetPath));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    std::string why;
    if (head.substr(0, 4) == "OggS") {
        // The last page: the tail of the file (which is the head itself for a small file).
        std::string tail = head;
        if (fileSize > head.size()) {
            // The two ranges may overlap: for 70000 bytes the head covers 0 to 65535 and the tail
            // 4464 to 69999.
            const uint64_t tailBytes = std::min<uint64_t>(fileSize, kMaxTailBytes);
            tail.assign(static_cast<size_t>(tailBytes), '\0');
            if (!in.seekg(static_cast<std::streamoff>(fileSize - tailBytes)) ||
                !in.read(tail.data(), static_cast<std::streamsize>(tail.size()))) {
                Log::Error(Format("AudioClip.Load: cannot read: {0}", assetPath));
                return nullptr;
            }
        }
        std::optional<OggVorbisInfo> info = ParseOggVorbisHeader(head, tail, &why);
        if (!info) {
            Log::Error(Format("AudioClip.Load: {0} is not a usable Ogg Vorbis file: {1}", assetPath, why));
            return nullptr;
        }
        clip->_length = info->lengthSeconds;
        clip->_sampleRate = info->sampleRate;
        clip->_channels = info->channels;
    } else {
        std::optional<WavInfo> info = ParseWavHeader(head, fileSize, &why);
        if (!info) {
            Log::Error(Format("AudioClip.Load: {0} is not a usable WAV file: {1}", assetPath, why));
            return nullptr;
        }
        clip->_length = info->lengthSeconds;
        clip->_sampleRate = info->sampleRate;
        clip->_channels = info->channels;
    }
    clip->_path = std::string(assetPath);
    clip->_fullPath = std::move(full);
    return clip;
}

// Rate and channel count are stored as given, without the range checks that parsed files go
// through.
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
