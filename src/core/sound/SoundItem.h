#pragma once
// SoundItem: one sound player of the sound service: a component beside an engine::AudioSource on
// the same object. The player is taken when the item awakes (right after the item's template has
// been built); an object without one gives an item that plays nothing and counts as free.
#include <memory>

#include "core/sound/SoundConfig.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavik {

class SoundItem : public engine::Component {
public:
    // Sets the player's clip, loop flag, output group and volume from `data` and starts it,
    // replacing what it played.
    void Play(const SoundConfig& data, std::shared_ptr<engine::AudioMixerGroup> group);
    void Stop();

    // The player exists and is playing.
    bool IsPlaying() const;
    engine::AudioSource* GetAudioSource() const { return _audioSource.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace tavik
