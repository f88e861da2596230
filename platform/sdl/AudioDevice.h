#pragma once
// The sound output: SDL_mixer on the default audio device. On a machine without a sound card
// SDL's audio starts but Mix_OpenAudio fails; the device then retries with SDL's dummy driver
// (which plays in real time, so "is playing" still behaves) and else stays silent. Either way the
// game runs; one log line says what happened.
#include <string>

namespace engine::platform {

class AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kChunkSize = 1024;
    // On the silent dummy driver nobody hears the latency: four times the samples a buffer, so its
    // thread wakes 11 times a second instead of 43.
    static constexpr int kSilentChunkSize = 4096;
    static constexpr int kMixingChannels = 32;

    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the device (idempotent). Returns whether sound is available.
    bool Open();
    void Close();
    bool IsOpen() const { return _open; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), "" when silent.
    const std::string& DriverName() const { return _driver; }

    // Whether this machine seems to have a sound card or sound server worth probing (a driver
    // named in SDL_AUDIODRIVER always counts).
    static bool LooksLikeSoundOutput();

private:
    bool TryOpen(const char* driver, int chunkSize);
    bool _open = false;
    bool _tried = false;
    std::string _driver;
};

}  // namespace engine::platform
