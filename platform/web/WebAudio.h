#pragma once
// Sound through the page's Web Audio API (platform/web/bridge.js, `audio`). Short clips are
// decoded by the browser once and played from buffers; long ones (over 8 s: the music) play
// through a media element, which decodes as it goes instead of holding the whole piece. Browsers start sound
// only after the player's first touch: until then voices keep their timing and play silently, so
// "is playing" behaves as everywhere. Installs itself as the engine's audio backend while it
// lives. Main thread only.
#include "engine/audio/AudioBackend.h"

namespace engine::platform {

class WebAudio final : public IAudioBackend {
public:
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    bool LoadClip(const AudioClip& clip) override;
    void EnsureVoices(int count) override { (void)count; }
    bool Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsActive(int voice) override;
    double Position(int voice) override;

private:
    IAudioBackend* _previous = nullptr;
};

}  // namespace engine::platform
