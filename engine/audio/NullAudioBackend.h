#pragma once
// The silent backend: plays nothing, but each voice runs its clip's length on the engine's real
// clock (Time::RealtimeSinceStartup, advanced by every Engine::Step), so IsActive and Position are
// what a real device would report. Paused voices keep their position. Used headless, in tests and
// when no sound device could be opened.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public IAudioBackend {
public:
    bool LoadClip(const AudioClip& clip) override;
    void EnsureVoices(int count) override;
    bool Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsActive(int voice) override;
    double Position(int voice) override;

    // For tests: the last volume set on a voice (0 for an unknown voice) and the voice count.
    float Volume(int voice) const;
    int VoiceCount() const { return static_cast<int>(_voices.size()); }

private:
    struct Voice {
        bool active = false;
        bool loop = false;
        bool paused = false;
        double length = 0.0;
        double startedAt = 0.0;  // clock value at position 0 (shifted by pauses)
        double pausedAt = 0.0;   // elapsed seconds when paused
        float volume = 0.f;
    };
    Voice* Find(int voice);
    double Elapsed(const Voice& v) const;
    static double Now();

    std::vector<Voice> _voices;
};

}  // namespace engine
