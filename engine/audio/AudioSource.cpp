/*
 * Drives one backend voice on behalf of a component. Play takes the voice when first needed, and
 * until then the other controls leave the backend alone. Changes from the player and from its
 * mixer group meet in ApplyVolume. The pause flag lives here, while whether a clip has ended is
 * asked of the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioSource::~AudioSource() {
    // Does nothing if OnDestroy has already released the voice, since that sets _voice to -1.
    ReleaseVoice();
    if (_output) _output->Leave(this);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    _volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    if (group == _output) return;
    // Done while _output still holds the old group, because the assignment below may drop the last
    // reference to it.
    if (_output) _output->Leave(this);
    _output = std::move(group);
    if (_output) _output->Join(this);
    if (_voice >= 0) Audio::Backend().SetVoiceGroup(_voice, _output ? _output->Id() : -1);
    ApplyVolume();
}

float AudioSource::EffectiveVolume() const {
    float gain = _output ? _output->Gain() : 1.f;
    // A group gain can reach 10, so it can lift a quiet player but not beyond full volume: 0.5
    // times 10 is cut to 1.
    return std::clamp(_volume * gain, 0.f, 1.f);
}

void AudioSource::ApplyVolume() {
    if (_voice >= 0) Audio::Backend().SetVolume(_voice, EffectiveVolume());
}

void AudioSource::Play() {
    if (!_clip) {
        Log::Warning(Format("AudioSource.Play: {0} has no clip", GetName()));
        return;
    }
    GameObject* go = GetGameObject();
    if (!go || !go->ActiveInHierarchy() || !IsEnabled() || IsDestroying()) {
        Log::Warning(Format("AudioSource.Play: {0} is inactive and cannot play", GetName()));
        return;
    }
    IAudioBackend& backend = Audio::Backend();
    if (_voice < 0) {
        _voice = Audio::AcquireVoice();
        if (_voice < 0) return;
        // A reused voice may still carry the tag of its former player, so it is set or cleared at
        // once.
        backend.SetVoiceGroup(_voice, _output ? _output->Id() : -1);
    }
    _paused = false;
    // Covers clips that did not come through Audio::LoadClip, such as those from AudioClip::Make.
    if (!backend.LoadClip(*_clip)) return;
    backend.Play(_voice, *_clip, _loop, EffectiveVolume());
}

void AudioSource::Stop() {
    _paused = false;
    if (_voice >= 0) Audio::Backend().Stop(_voice);
}

void AudioSource::Pause() {
    // Being true also proves that _voice is valid, so the call below needs no check.
    if (!IsPlaying()) return;
    Audio::Backend().Pause(_voice);
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (_voice >= 0) Audio::Backend().Resume(_voice);
}

bool AudioSource::IsPlaying() const { return _voice >= 0 && !_paused && Audio::Backend().IsActive(_voice); }

bool AudioSource::IsPaused() const { return _paused && _voice >= 0 && Audio::Backend().IsActive(_voice); }

double AudioSource::Time() const { return _voice >= 0 ? Audio::Backend().Position(_voice) : 0.0; }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

void AudioSource::ReleaseVoice() {
    if (_voice < 0) return;
    // Silenced before it is given back, as the next player to ask may receive this same number.
    Audio::Backend().Stop(_voice);
    Audio::ReleaseVoice(_voice);
    _voice = -1;
    _paused = false;
}

}  // namespace engine
