/*
 * Each method reaches the AudioSource through the reference taken in Awake and tests it first, so
 * a call made before Awake, or on an object with no source, is dropped.
 */
#include "core/sound/SoundItem.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace tavik {

void SoundItem::Awake() {
    _audioSource = GetComponent<engine::AudioSource>();
    if (!_audioSource)
        engine::Log::Error(engine::Format("SoundItem.Awake: {0} has no audio player", GetName()));
}

void SoundItem::Play(const SoundConfig& data, std::shared_ptr<engine::AudioMixerGroup> group) {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // A reused source still holds its previous sound's settings, so all four are overwritten
    // before Play.
    source->SetClip(data.Clip);
    source->SetLoop(data.Loop);
    source->SetOutputAudioMixerGroup(std::move(group));
    source->SetVolume(data.Volume);
    source->Play();
}

void SoundItem::Stop() {
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

bool SoundItem::IsPlaying() const {
    engine::AudioSource* source = _audioSource.Get();
    return source && source->IsPlaying();
}

}  // namespace tavik
