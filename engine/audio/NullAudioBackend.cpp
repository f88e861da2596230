/*
 * Plays no sound but tracks for each voice whether its clip would still be running. Play stamps a
 * start time and later queries compare it with the clock, so no regular update is needed. The end
 * of a clip is noticed in IsActive, which then clears the voice's flags.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

double NullAudioBackend::Now() { return Time::RealtimeSinceStartup(); }

// The pointer is into _voices, so it must not be kept across an EnsureVoices call that grows the
// vector.
NullAudioBackend::Voice* NullAudioBackend::Find(int voice) {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return nullptr;
    return &_voices[static_cast<size_t>(voice)];
}

double NullAudioBackend::Elapsed(const Voice& v) const { return v.paused ? v.pausedAt : Now() - v.startedAt; }

bool NullAudioBackend::LoadClip(const AudioClip&) { return true; }

void NullAudioBackend::EnsureVoices(int count) {
    if (count > static_cast<int>(_voices.size())) _voices.resize(static_cast<size_t>(count));
}

bool NullAudioBackend::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    Voice* v = Find(voice);
    if (!v) return false;
    *v = Voice{};
    v->active = true;
    v->loop = loop;
    v->length = clip.Length();
    v->startedAt = Now();
    v->volume = volume;
    return true;
}

void NullAudioBackend::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        // Carried over the reset so that Volume() still reports the last level after a stop.
        float volume = v->volume;
        *v = Voice{};
        v->volume = volume;
    }
}

void NullAudioBackend::Pause(int voice) {
    Voice* v = Find(voice);
    // IsActive also retires a clip that has run out unnoticed, so an ended clip cannot be paused.
    if (!v || !IsActive(voice) || v->paused) return;
    v->pausedAt = Elapsed(*v);
    v->paused = true;
}

void NullAudioBackend::Resume(int voice) {
    Voice* v = Find(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    // Moves the start forward so that the pause does not count: paused at 2 s and resumed at clock
    // 10, the start becomes 8.
    v->startedAt = Now() - v->pausedAt;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

bool NullAudioBackend::IsActive(int voice) {
    Voice* v = Find(voice);
    if (!v || !v->active) return false;
    // A loop of zero length falls through and ends at once.
    if (v->loop && v->length > 0.0) return true;
    if (Elapsed(*v) >= v->length) {
        v->active = false;
        v->paused = false;
    }
    return v->active;
}

double NullAudioBackend::Position(int voice) {
    // Passing this check also proves that Find returns a voice below.
    if (!IsActive(voice)) return 0.0;
    const Voice& v = *Find(voice);
    double t = Elapsed(v);
    // A 3 s loop that has run for 7.5 s is 1.5 s into its pass.
    if (v.loop && v.length > 0.0) t = std::fmod(t, v.length);
    return t < 0.0 ? 0.0 : t;
}

float NullAudioBackend::Volume(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return 0.f;
    return _voices[static_cast<size_t>(voice)].volume;
}

}  // namespace engine
