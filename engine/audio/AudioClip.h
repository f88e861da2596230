#pragma once
// AudioClip: a sound asset known by its path below the assets folder ("sounds/coin.ogg") and its
// length. Only the file's headers are read here (a WAV header: format, rate, data size; an Ogg
// Vorbis stream: its identification header and the position of its last page) so that timing
// works on every backend, the silent one included; decoding the samples is the backend's business.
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

// What an Ogg Vorbis stream says about itself: the identification header of its first page, and
// the sample count its last page ends on.
struct OggVorbisInfo {
    int channels = 0;     // 1..8
    int sampleRate = 0;   // 1..384000
    uint64_t frames = 0;  // samples per channel
    double lengthSeconds = 0.0;
};

// Reads the stream's first page from `head` (the file's first bytes) and the granule position of
// its last page from `tail` (the file's last bytes; the whole file when it is small, then `head`
// and `tail` are the same bytes). Returns nullopt (and sets `error` to a short reason) for anything
// that is not an Ogg Vorbis stream of one logical bitstream with a usable header.
std::optional<OggVorbisInfo> ParseOggVorbisHeader(std::string_view head, std::string_view tail,
                                                  std::string* error = nullptr);

class AudioClip {
public:
    // How many leading bytes of a file are searched for the "fmt " and "data" chunks.
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;

    // How many trailing bytes of an Ogg file are searched for its last page (a page is at most
    // 65,307 bytes).
    static constexpr size_t kMaxTailBytes = 64 * 1024;

    // Reads the headers of the WAV or Ogg Vorbis file at `assetPath` (relative to the assets
    // folder, checked like a text resource). Null, with one log line "AudioClip.Load: ...", when
    // the path is refused, the file is missing or its headers are not usable.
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
