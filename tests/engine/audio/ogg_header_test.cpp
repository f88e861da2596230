// Ogg Vorbis header reading: a clip's length comes from its identification header and the granule
// position of its last page, and every stream that is not one usable Vorbis stream is refused with
// a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

void Put(std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// One page: its header (no checksum: the reader does not check it) and one packet as its body.
std::string Page(uint8_t type, uint64_t granule, uint32_t serial, const std::string& body) {
    std::string p = "OggS";
    p.push_back(0);
    p.push_back(static_cast<char>(type));
    Put(p, granule, 8);
    Put(p, serial, 4);
    Put(p, 0, 4);  // sequence
    Put(p, 0, 4);  // checksum
    std::vector<uint8_t> lacing;
    size_t left = body.size();
    do {
        const size_t n = std::min<size_t>(left, 255);
        lacing.push_back(static_cast<uint8_t>(n));
        left -= n;
        if (n < 255) break;
    } while (true);
    p.push_back(static_cast<char>(lacing.size()));
    for (uint8_t l : lacing) p.push_back(static_cast<char>(l));
    return p + body;
}

struct Id {
    int channels = 1;
    uint32_t rate = 22050;
    uint32_t version = 0;
    char framing = 1;
};
std::string IdHeader(const Id& id) {
    std::string h = "\x01vorbis";
    Put(h, id.version, 4);
    h.push_back(static_cast<char>(id.channels));
    Put(h, id.rate, 4);
    Put(h, 0, 4);
    Put(h, 64000, 4);
    Put(h, 0, 4);
    h.push_back(static_cast<char>(0xb8));  // block sizes 256 and 2048
    h.push_back(id.framing);
    return h;
}

// A stream: the identification page, a middle page and a last page ending on `frames`.
std::string Stream(const Id& id = {}, uint64_t frames = 44100, uint32_t lastSerial = 7) {
    return Page(0x02, 0, 7, IdHeader(id)) + Page(0x00, 1000, 7, std::string(300, 'a')) +
           Page(0x00, ~uint64_t(0), 7, std::string(40, 'b')) +
           Page(0x04, frames, lastSerial, std::string(50, 'c'));
}

TEST(OggHeader, TheLengthIsTheLastPagesGranuleOverTheRate) {
    const std::string s = Stream({.channels = 2, .rate = 22050}, 33075);
    std::string error;
    auto info = engine::ParseOggVorbisHeader(s, s, &error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->frames, 33075u);
    EXPECT_DOUBLE_EQ(info->lengthSeconds, 1.5);

    // Only the file's end was read: the last page is found in a tail that starts mid-page, and a
    // last page whose granule is unset (-1) is passed over for the one before it.
    const std::string tail = s.substr(s.size() - 120);
    info = engine::ParseOggVorbisHeader(s.substr(0, 80), tail, &error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->frames, 33075u);
    const std::string unset =
        Page(0x02, 0, 7, IdHeader({})) + Page(0, 500, 7, "x") + Page(0x04, ~uint64_t(0), 7, "y");
    info = engine::ParseOggVorbisHeader(unset, unset, &error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->frames, 500u);

    // A file cut short in its last page plays to the end of its last whole page.
    const std::string cut = s.substr(0, s.size() - 10);
    info = engine::ParseOggVorbisHeader(cut, cut, &error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->frames, 1000u);
}

TEST(OggHeader, MalformedStreamsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string head;
        std::string tail;
    };
    const std::string good = Stream();
    std::string truncatedId = Page(0x02, 0, 7, IdHeader({}).substr(0, 20));
    std::string notFirst = good;
    notFirst[5] = 0;  // no "begins a stream" flag
    std::string oldVersion = good;
    oldVersion[4] = 1;
    const std::vector<Case> cases{
        {"empty", "", ""},
        {"a WAV file", "RIFF....WAVEfmt ", "RIFF....WAVEfmt "},
        {"capture pattern only", "OggS", "OggS"},
        {"unknown page version", oldVersion, oldVersion},
        {"first page not a stream start", notFirst, notFirst},
        {"truncated identification header", truncatedId, truncatedId},
        {"an Opus stream", Page(0x02, 0, 7, "OpusHead" + std::string(30, '\1')), good},
        {"no channels", Stream({.channels = 0}), Stream({.channels = 0})},
        {"nine channels", Stream({.channels = 9}), Stream({.channels = 9})},
        {"no sample rate", Stream({.rate = 0}), Stream({.rate = 0})},
        {"unknown Vorbis version", Stream({.version = 1}), Stream({.version = 1})},
        {"no framing bit", Stream({.framing = 0}), Stream({.framing = 0})},
        {"the last page of another stream", good, Page(0x04, 44100, 8, "z")},
        {"an absurd granule", Stream({}, uint64_t(1) << 60), Stream({}, uint64_t(1) << 60)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::ParseOggVorbisHeader(c.head, c.tail, &error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
