/*
 * Turns float samples into a 16-bit mono WAV file, and measures or scales their level. WriteWav
 * has EncodeWav build the complete file in memory, then writes it under a temporary name and
 * renames it. Normalise takes its peak from Measure and belongs before encoding, because encoding
 * cuts off whatever lies beyond full scale. No state is kept between calls.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavik::soundgen {

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the first 8 bytes of the file, hence 44 - 8 = 36: 3 samples make 6 data
    // bytes, 42 here and a file of 50 bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<uint32_t>(sampleRate));
    PutU32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    PutU16(out, 2);                                      // bytes per frame
    PutU16(out, 16);                                     // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Clamping before scaling keeps the value within int16_t: 1.5 becomes 32767 and -1 becomes
        // -32767.
        const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const std::vector<uint8_t> data = EncodeWav(samples, sampleRate);
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose is tested first so that the file is closed even after a short write; buffered bytes
    // may also fail only at this point.
    if (std::fclose(f) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

Levels Measure(const std::vector<float>& s) {
    Levels l;
    if (s.empty()) return l;
    double sum = 0.0, sq = 0.0;
    for (float v : s) {
        l.peak = std::max(l.peak, std::fabs(v));
        sum += v;
        sq += static_cast<double>(v) * v;
        if (std::fabs(v) >= 32767.f / 32768.f) ++l.clipped;
    }
    l.dc = static_cast<float>(sum / s.size());
    l.rms = static_cast<float>(std::sqrt(sq / s.size()));
    return l;
}

void Normalise(std::vector<float>& s, float peakDb) {
    const float peak = Measure(s).peak;
    // Silence has no peak to divide by and stays as it is.
    if (peak <= 0.f) return;
    const float gain = std::pow(10.f, peakDb / 20.f) / peak;
    for (float& v : s) v *= gain;
}

}  // namespace tavik::soundgen
