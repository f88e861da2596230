#pragma once
// AudioClip: a sound asset known by its path below the assets folder ("sounds/coin.wav") and its
// length. Only the WAV header is read here (format, rate, data size) so that timing works on every
// backend, the silent one included; decoding the samples is the backend's business.
//
// Clips are shared, immutable once made, and cached by path (Audio::LoadClip). Main thread only.
// Nothing throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a WAV (RIFF "WAVE") header says about the samples that follow.
struct WavInfo {
    int formatTag = 0;       // 1 PCM, 3 IEEE float, 0xFFFE extensible
    int channels = 0;        // 1..8
    int sampleRate = 0;      // frames per second, 1..384000
    int bitsPerSample = 0;   // 8, 16, 24 or 32
    uint64_t dataBytes = 0;  // bytes of sample data actually present in the file
    double lengthSeconds = 0.0;
};

// Reads the header of a WAV file from its first bytes (`head`) and the full file size. The data
// size is bounded by what the file really holds, so a truncated file gives its true length. Returns
// nullopt (and sets `error` to a short reason) for anything that is not a usable PCM/float WAV.
std::optional<WavInfo> ParseWavHeader(std::string_view head, uint64_t fileSize, std::string* error = nullptr);

class AudioClip {
public:
    // How many leading bytes of a file are searched for the "fmt " and "data" chunks.
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;

    // Reads the header of the WAV file at `assetPath` (relative to the assets folder, checked like
    // a text resource). Null, with one log line "AudioClip.Load: ...", when the path is refused,
    // the file is missing or the header is not a usable WAV.
    static std::shared_ptr<AudioClip> Load(std::string_view assetPath);
    // A clip with a given length and no file behind it (tests, generated sounds). A negative or
    // non-finite length becomes 0.
    static std::shared_ptr<AudioClip> Make(std::string name, double lengthSeconds, int sampleRate = 44100,
                                           int channels = 1);

    // The asset path (or the name given to Make).
    const std::string& Path() const { return _path; }
    // The file on disk; "" for a clip made with Make.
    const std::string& FullPath() const { return _fullPath; }
    // Length of one pass in seconds.
    double Length() const { return _length; }
    int Frequency() const { return _sampleRate; }
    int Channels() const { return _channels; }

private:
    std::string _path;
    std::string _fullPath;
    double _length = 0.0;
    int _sampleRate = 0;
    int _channels = 0;
};

}  // namespace engine
