#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

// Written by the mixer's finished callback on the audio thread, read on the main thread.
std::atomic<bool> g_active[SdlAudio::kMaxChannels];

int ToMixVolume(float volume) {
    if (!(volume > 0.f)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudio::OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) g_active[channel].store(false, std::memory_order_release);
}

bool SdlAudio::IsDeviceOpen() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

SdlAudio::SdlAudio() {
    _frequency = std::max<uint64_t>(SDL_GetPerformanceFrequency(), 1);
    for (auto& a : g_active) a.store(false);
    Mix_ChannelFinished(&SdlAudio::OnChannelFinished);
    _previous = Audio::SetBackend(this);  // announces the voices handed out so far
}

SdlAudio::~SdlAudio() {
    if (&Audio::Backend() == this) Audio::SetBackend(_previous);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    _chunks.clear();
    for (auto& a : g_active) a.store(false);
}

bool SdlAudio::Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(_channels.size()); }

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
    auto it = _chunks.find(clip.Path());
    if (it != _chunks.end()) return it->second;
    if (_failed.count(clip.Path())) return nullptr;
    Mix_Chunk* chunk = clip.FullPath().empty() ? nullptr : Mix_LoadWAV(clip.FullPath().c_str());
    if (!chunk) {
        _failed.insert(clip.Path());
        Log::Error(Format("SdlAudio.LoadClip: cannot load {0}: {1}", clip.Path(),
                          clip.FullPath().empty() ? "no file" : Mix_GetError()));
        return nullptr;
    }
    _chunks.emplace(clip.Path(), chunk);
    return chunk;
}

bool SdlAudio::LoadClip(const AudioClip& clip) { return Chunk(clip) != nullptr; }

void SdlAudio::EnsureVoices(int count) {
    count = std::min(count, kMaxChannels);
    if (count <= static_cast<int>(_channels.size())) return;
    _channels.resize(static_cast<size_t>(count));
    // Grow only: the device may have allocated more channels than voices exist.
    if (Mix_AllocateChannels(-1) < count) Mix_AllocateChannels(count);
}

void SdlAudio::SetVoiceGroup(int voice, int groupId) {
    if (Valid(voice)) Mix_GroupChannel(voice, groupId);
}

bool SdlAudio::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    if (!Valid(voice)) return false;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    // Halt first: the finished callback of the old sound runs inside the halt, before the flag of
    // the new one is raised, so it cannot clear it.
    Mix_HaltChannel(voice);
    Channel& c = _channels[static_cast<size_t>(voice)];
    c = Channel{};
    c.loop = loop;
    c.length = clip.Length();
    g_active[voice].store(true, std::memory_order_release);
    Mix_Volume(voice, ToMixVolume(volume));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
        g_active[voice].store(false, std::memory_order_release);
        Log::Error(Format("SdlAudio.Play: {0}: {1}", clip.Path(), Mix_GetError()));
        return false;
    }
    c.startedAt = SDL_GetPerformanceCounter();
    return true;
}

void SdlAudio::Stop(int voice) {
    if (!Valid(voice)) return;
    Mix_HaltChannel(voice);
    g_active[voice].store(false, std::memory_order_release);
    _channels[static_cast<size_t>(voice)].paused = false;
}

void SdlAudio::Pause(int voice) {
    if (!IsActive(voice)) return;
    Channel& c = _channels[static_cast<size_t>(voice)];
    if (c.paused) return;
    Mix_Pause(voice);
    c.paused = true;
    c.pausedAt = SDL_GetPerformanceCounter();
}

void SdlAudio::Resume(int voice) {
    if (!Valid(voice)) return;
    Channel& c = _channels[static_cast<size_t>(voice)];
    if (!c.paused) return;
    Mix_Resume(voice);
    c.paused = false;
    c.startedAt += SDL_GetPerformanceCounter() - c.pausedAt;
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (Valid(voice)) Mix_Volume(voice, ToMixVolume(volume));
}

bool SdlAudio::IsActive(int voice) {
    return Valid(voice) && g_active[voice].load(std::memory_order_acquire);
}

double SdlAudio::Position(int voice) {
    if (!IsActive(voice)) return 0.0;
    const Channel& c = _channels[static_cast<size_t>(voice)];
    uint64_t now = c.paused ? c.pausedAt : SDL_GetPerformanceCounter();
    double t = static_cast<double>(now - c.startedAt) / static_cast<double>(_frequency);
    t = std::max(t, 0.0);
    if (c.loop && c.length > 0.0) return std::fmod(t, c.length);
    return std::min(t, c.length);
}

int SdlAudio::ChannelVolume(int voice) const { return Valid(voice) ? Mix_Volume(voice, -1) : -1; }

int SdlAudio::ChannelCount() const { return Mix_AllocateChannels(-1); }

}  // namespace engine::platform
