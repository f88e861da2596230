// WAV header reading: the length of a clip comes from the header and the real file size, and every
// malformed header is refused with a reason instead of being trusted.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace {

// Appends the value least significant byte first, the order RIFF files use whatever the host's own
// order is: 16000 (0x3E80) becomes 80 3E 00 00.
void PutU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

// The defaults describe exactly one second: 16000 data bytes over 8000 frames per second times 1
// channel times 2 bytes. The length cases below depend on that, since they change a few fields and
// expect the result to scale from 1.0.
struct WavSpec {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    uint32_t declaredData = 16000;  // what the data chunk claims
    size_t presentData = 16000;     // bytes that follow it in the file
    std::string extraChunkBeforeData;
    bool withFormat = true;
    bool withData = true;
};

std::string MakeWav(const WavSpec& w) {
    std::string s = "RIFF";
    PutU32(s, 0);  // the RIFF size is not read
    s += "WAVE";
    if (w.withFormat) {
        s += "fmt ";
        PutU32(s, 16);
        PutU16(s, w.format);
        PutU16(s, w.channels);
        PutU32(s, w.rate);
        // bits / 8 is an integer division, so the 12-bit case writes a byte rate as if a sample
        // took 1 byte.
        PutU32(s, w.rate * w.channels * (w.bits / 8));
        PutU16(s, static_cast<uint16_t>(w.channels * (w.bits / 8)));
        PutU16(s, w.bits);
    }
    s += w.extraChunkBeforeData;
    if (w.withData) {
        s += "data";
        PutU32(s, w.declaredData);
        // Filled by presentData and not declaredData, so a case can claim more bytes than the file
        // holds.
        s.append(w.presentData, '\0');
    }
    return s;
}

// Applies the change to a fresh default WavSpec, so a table entry names just the fields in which
// it differs.
template <typename F>
WavSpec Tweak(F change) {
    WavSpec w;
    change(w);
    return w;
}

// The size field says 3 while 4 bytes follow it, as RIFF pads chunks to an even length without
// counting the pad. A reader that advanced by 3 would look for the next chunk id one byte too
// early and miss the data chunk.
std::string OddListChunk() {
    std::string c = "LIST";
    PutU32(c, 3);
    c += "abc";
    c.push_back('\0');  // padding to an even size
    return c;
}

TEST(WavHeader, LengthsFromHeaderAndFileSize) {
    struct Case {
        const char* name;
        WavSpec wav;
        double seconds;
    };
    const Case cases[] = {
        {"mono 16-bit, 1 s", WavSpec{}, 1.0},
        {"stereo 16-bit halves the length", Tweak([](WavSpec& w) { w.channels = 2; }), 0.5},
        {"8-bit doubles it", Tweak([](WavSpec& w) { w.bits = 8; }), 2.0},
        {"truncated data counts what is there", Tweak([](WavSpec& w) {
             // 4000 bytes present at 16000 bytes per second give 0.25 s; going by the declared
             // 160000 would give 10 s.
             w.declaredData = 160000;
             w.presentData = 4000;
         }),
         0.25},
        {"odd chunk before data is skipped with its padding",
         Tweak([](WavSpec& w) { w.extraChunkBeforeData = OddListChunk(); }), 1.0},
        {"empty data chunk", Tweak([](WavSpec& w) {
             w.declaredData = 0;
             w.presentData = 0;
         }),
         0.0},
        {"float samples", Tweak([](WavSpec& w) {
             // Four bytes a sample double the byte rate to 32000, so the data doubles too in order
             // to stay at 1 s.
             w.format = 3;
             w.bits = 32;
             w.declaredData = 32000;
             w.presentData = 32000;
         }),
         1.0},
    };
    for (const Case& c : cases) {
        std::string bytes = MakeWav(c.wav);
        std::string error;
        auto info = engine::ParseWavHeader(bytes, bytes.size(), &error);
        ASSERT_TRUE(info.has_value()) << c.name << ": " << error;
        EXPECT_NEAR(info->lengthSeconds, c.seconds, 1e-9) << c.name;
    }
}

TEST(WavHeader, RefusesMalformedHeaders) {
    std::string good = MakeWav(WavSpec{});
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string notWave = good;
    notWave.replace(8, 4, "AVI ");
    // The cuts follow the layout MakeWav writes: 12 bytes end right after "WAVE", and 24 bytes
    // keep the 8-byte chunk head at offset 12 plus 4 of the 16 format bytes.
    const Case cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", notWave},
        {"only the RIFF header", good.substr(0, 12)},
        {"format chunk cut short", good.substr(0, 24)},
        {"no format chunk", MakeWav(Tweak([](WavSpec& w) { w.withFormat = false; }))},
        {"no data chunk", MakeWav(Tweak([](WavSpec& w) { w.withData = false; }))},
        {"zero channels", MakeWav(Tweak([](WavSpec& w) { w.channels = 0; }))},
        {"zero sample rate", MakeWav(Tweak([](WavSpec& w) { w.rate = 0; }))},
        {"12-bit samples", MakeWav(Tweak([](WavSpec& w) { w.bits = 12; }))},
        {"compressed format", MakeWav(Tweak([](WavSpec& w) { w.format = 2; }))},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a reason left by an earlier case cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(engine::ParseWavHeader(c.bytes, c.bytes.size(), &error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(AudioClip, LoadsShippedSoundsAndRefusesBadPaths) {
    engine::Audio::Reset();
    auto click = engine::Audio::LoadClip("sounds/ui_click.ogg");
    ASSERT_NE(click, nullptr);
    EXPECT_NEAR(click->Length(), 0.070, 0.002);
    EXPECT_EQ(click->Frequency(), 44100);
    EXPECT_EQ(engine::Audio::LoadClip("sounds/ui_click.ogg"), click);  // cached by path

    auto music = engine::Audio::LoadClip("sounds/music_loop.ogg");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Length(), 24.0, 0.01);

    // Must exist before the failing loads, because the checks below look for their messages in it.
    engine::LogCapture log;
    EXPECT_EQ(engine::Audio::LoadClip("sounds/missing.ogg"), nullptr);
    EXPECT_EQ(engine::Audio::LoadClip("../secret.wav"), nullptr);
    EXPECT_EQ(engine::Audio::LoadClip("grids/figures.json"), nullptr);  // exists, not a WAV
    EXPECT_TRUE(log.Contains("AudioClip.Load: not found: sounds/missing.ogg"));
    EXPECT_TRUE(log.Contains("AudioClip.Load: refused path: ../secret.wav"));
    EXPECT_TRUE(log.Contains("is not a usable WAV file"));
    engine::Audio::Reset();
}

}  // namespace
