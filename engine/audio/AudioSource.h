#pragma once
// AudioSource: a component that plays one clip at a time (a "sound player"). It sends its sound
// through an optional mixer group; what reaches the backend is Volume() times the group's gain,
// re-applied at once when either changes.
//
// The player takes a voice of the backend at its first Play and keeps it until it is destroyed.
// Stop and OnDisable stop the sound; a paused player is not "playing" but keeps its position for
// UnPause. Clip and loop changes take effect at the next Play. Main thread only.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    // 0..1 (clamped; NaN ignored), 1 unless set.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // The group the sound goes through; null plays at the player's own volume.
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _output; }

    // Starts the clip from its beginning (restarting it if it plays). Logs and does nothing without
    // a clip, on an inactive object, or when the backend cannot play the clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // Started, not paused, and the clip has not ended (a loop plays until Stop).
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the current pass of the clip (0 when idle).
    double Time() const;

    // The backend voice (-1 before the first Play) and the final gain handed to it.
    int Voice() const { return _voice; }
    float EffectiveVolume() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioMixerGroup;
    void ApplyVolume();
    void ReleaseVoice();

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    float _volume = 1.f;
    bool _loop = false;
    bool _paused = false;
    int _voice = -1;
};

}  // namespace engine
