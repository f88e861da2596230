#pragma once
// IAudioBackend: what the engine's audio layer needs from a sound output. The engine talks in
// voices: small integers 0, 1, 2, ... each of which plays one clip at a time (SDL_mixer: one
// channel each). Every AudioSource owns one voice for its whole life; the number of voices only
// grows. Volumes handed to the backend are final linear gains in [0, 1] (player volume times its
// mixer group's level); the backend does no mixing policy of its own.
//
// Backends are installed with Audio::SetBackend; without one the NullAudioBackend runs: it plays
// nothing but keeps each voice's timing from the clip length, so "is playing" behaves the same
// everywhere. Main thread only (a backend may use an audio thread internally).
#include "engine/audio/AudioClip.h"

namespace engine {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Prepares `clip` (decode, cache). False if it cannot be played; the backend logs why once.
    virtual bool LoadClip(const AudioClip& clip) = 0;
    // Makes voices [0, count) available. Never asked to shrink.
    virtual void EnsureVoices(int count) = 0;
    // The mixer group a voice plays through (an id from AudioMixer, -1 none). For backends that
    // tag their channels; volume never depends on it.
    virtual void SetVoiceGroup(int voice, int groupId) {
        (void)voice;
        (void)groupId;
    }

    // Starts `clip` on `voice` from its beginning, replacing whatever the voice played. `loop`
    // repeats it until Stop. False if it could not start.
    virtual bool Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // True from Play until the clip ends (never for a loop) or Stop; a paused voice stays active.
    virtual bool IsActive(int voice) = 0;
    // Seconds into the current pass of the clip (0 when idle).
    virtual double Position(int voice) = 0;
};

}  // namespace engine
