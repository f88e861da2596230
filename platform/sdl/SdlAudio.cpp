/*
 * Routes voices, which are plain indices into _channels, either to the mixer channel of the same
 * number or, for a long clip while the music player is free, to PlayStream. _musicVoice remembers
 * which voice took the second route, and later calls on a voice compare against it to pick the
 * right mixer function. Whether a voice still sounds lives in file-level atomic flags, raised on
 * the main thread before a start and cleared by the mixer's callbacks. Play positions are worked
 * out from performance-counter times, not asked of the mixer. EnsureVoices has to create a voice
 * before it can be played.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::platform {
namespace {

// Written by the mixer's finished callback on the audio thread, read on the main thread.
std::atomic<bool> g_active[SdlAudio::kMaxChannels];
// The music player's: cleared by its finished hook on the audio thread.
std::atomic<bool> g_musicActive{false};

int ToMixVolume(float volume) {
    if (!(volume > 0.f)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

// The device may own more channels than g_active has entries, so the range is checked here. The
// release store pairs with the acquire load in IsActive.
void SdlAudio::OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) g_active[channel].store(false, std::memory_order_release);
}

void SdlAudio::OnMusicFinished() { g_musicActive.store(false, std::memory_order_release); }

bool SdlAudio::IsDeviceOpen() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

SdlAudio::SdlAudio() {
    // Position divides by this, so it is kept at 1 or more.
    _frequency = std::max<uint64_t>(SDL_GetPerformanceFrequency(), 1);
    // The flags outlive any one instance, so they are reset before a callback can touch them.
    for (auto& a : g_active) a.store(false);
    Mix_ChannelFinished(&SdlAudio::OnChannelFinished);
    g_musicActive.store(false);
    Mix_HookMusicFinished(&SdlAudio::OnMusicFinished);
    _previous = Audio::SetBackend(this);  // announces the voices handed out so far
}

SdlAudio::~SdlAudio() {
    // Only the backend still installed is replaced; one installed later stays in place.
    if (&Audio::Backend() == this) Audio::SetBackend(_previous);
    // With the callbacks detached first, the halts below no longer reach them, which is why the
    // flags are cleared by hand at the end.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    // Playback ends before the chunks and streams it reads from are freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    _chunks.clear();
    for (auto& [path, music] : _music) Mix_FreeMusic(music);
    _music.clear();
    g_musicActive.store(false);
    for (auto& a : g_active) a.store(false);
}

// The bound is the number of voices created so far. EnsureVoices keeps that within kMaxChannels,
// so a valid voice also indexes g_active in range.
bool SdlAudio::Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(_channels.size()); }

// Looks up by Path() but reads from FullPath(). A failure is remembered in _failed, shared with
// Music, so a bad file is tried and logged once rather than at each play. The cache owns the
// returned chunk.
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
    // SDL_mixer keeps its whole conversion buffer, a multiple of the file's samples (twice and
    // more for a mono file); the sound needs only its converted part.
    if (chunk->allocated && chunk->abuf && chunk->alen > 0)
        if (void* fit = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fit);
    _chunks.emplace(clip.Path(), chunk);
    return chunk;
}

// Callers come here only after Streams() accepted the clip, so FullPath() is not empty. The opened
// stream stays cached for later plays until the destructor frees it.
Mix_Music* SdlAudio::Music(const AudioClip& clip) {
    auto it = _music.find(clip.Path());
    if (it != _music.end()) return it->second;
    if (_failed.count(clip.Path())) return nullptr;
    Mix_Music* music = Mix_LoadMUS(clip.FullPath().c_str());
    if (!music) {
        _failed.insert(clip.Path());
        Log::Error(Format("SdlAudio.LoadClip: cannot stream {0}: {1}", clip.Path(), Mix_GetError()));
        return nullptr;
    }
    _music.emplace(clip.Path(), music);
    return music;
}

bool SdlAudio::LoadClip(const AudioClip& clip) {
    // A long clip only opens its stream (a header read); the rest is decoded now, not at its play.
    if (Streams(clip)) return Music(clip) != nullptr;
    return Chunk(clip) != nullptr;
}

// Play has already checked the voice and that the music player is free, already this voice's, or
// finished with its last stream.
bool SdlAudio::PlayStream(int voice, const AudioClip& clip, bool loop, float volume) {
    Mix_Music* music = Music(clip);
    if (!music) return false;
    // A decoded sound may still run on this voice's channel; once _musicVoice names the voice,
    // Stop would no longer reach it.
    Mix_HaltChannel(voice);
    g_active[voice].store(false, std::memory_order_release);
    Mix_HookMusicFinished(nullptr);  // the old stream's end must not clear the new one's flag
    Mix_HaltMusic();
    Mix_HookMusicFinished(&SdlAudio::OnMusicFinished);
    Channel& c = _channels[static_cast<size_t>(voice)];
    c = Channel{};
    c.loop = loop;
    c.length = clip.Length();
    // Raised before the start, so an early finish on the audio thread clears it instead of being
    // overwritten.
    g_musicActive.store(true, std::memory_order_release);
    Mix_VolumeMusic(ToMixVolume(volume));
    // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel counts repeats, so there once
    // is 0. In both, -1 loops without end.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        g_musicActive.store(false, std::memory_order_release);
        Log::Error(Format("SdlAudio.Play: {0}: {1}", clip.Path(), Mix_GetError()));
        _musicVoice = -1;
        return false;
    }
    _musicVoice = voice;
    c.startedAt = SDL_GetPerformanceCounter();
    return true;
}

void SdlAudio::EnsureVoices(int count) {
    // g_active has kMaxChannels entries, so voices beyond that are not created and calls on them
    // are turned away by Valid().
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
    // The player can be taken when no voice owns it, this voice owns it, or its owner's stream has
    // ended. Otherwise a long clip falls through and is decoded. The length test is strict: a clip
    // of exactly 8 seconds is decoded too.
    if (Streams(clip) && (_musicVoice < 0 || _musicVoice == voice || !g_musicActive.load()))
        return PlayStream(voice, clip, loop, volume);
    // Stop also resets _musicVoice; otherwise later calls for this voice would go to the music
    // player.
    if (voice == _musicVoice) Stop(voice);  // the voice now plays a decoded clip
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    // Halt first: the finished callback of the old sound runs inside the halt, before the flag of
    // the new one is raised, so it cannot clear it.
    Mix_HaltChannel(voice);
    Channel& c = _channels[static_cast<size_t>(voice)];
    c = Channel{};
    c.loop = loop;
    c.length = clip.Length();
    // A very short sound could finish before Mix_PlayChannel returns; raising the flag afterwards
    // would leave the voice active for good.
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

// Both branches clear the flag and the paused mark, so a Resume after a Stop does nothing.
void SdlAudio::Stop(int voice) {
    if (!Valid(voice)) return;
    if (voice == _musicVoice) {
        Mix_HaltMusic();
        g_musicActive.store(false, std::memory_order_release);
        _musicVoice = -1;
        _channels[static_cast<size_t>(voice)].paused = false;
        return;
    }
    Mix_HaltChannel(voice);
    g_active[voice].store(false, std::memory_order_release);
    _channels[static_cast<size_t>(voice)].paused = false;
}

void SdlAudio::Pause(int voice) {
    if (!IsActive(voice)) return;
    Channel& c = _channels[static_cast<size_t>(voice)];
    // A second pause must not move pausedAt, or the reported position would jump ahead.
    if (c.paused) return;
    if (voice == _musicVoice)
        Mix_PauseMusic();
    else
        Mix_Pause(voice);
    c.paused = true;
    c.pausedAt = SDL_GetPerformanceCounter();
}

void SdlAudio::Resume(int voice) {
    if (!Valid(voice)) return;
    Channel& c = _channels[static_cast<size_t>(voice)];
    if (!c.paused) return;
    if (voice == _musicVoice)
        Mix_ResumeMusic();
    else
        Mix_Resume(voice);
    c.paused = false;
    // Moves the start forward by the time spent paused. Started at 1000, paused at 4000 and
    // resumed at 6000, it becomes 3000, so the elapsed time is 3000 again, as at the pause.
    c.startedAt += SDL_GetPerformanceCounter() - c.pausedAt;
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (!Valid(voice)) return;
    if (voice == _musicVoice)
        Mix_VolumeMusic(ToMixVolume(volume));
    else
        Mix_Volume(voice, ToMixVolume(volume));
}

// A paused voice still counts as active, since pausing leaves its flag raised.
bool SdlAudio::IsActive(int voice) {
    if (!Valid(voice)) return false;
    if (voice == _musicVoice) return g_musicActive.load(std::memory_order_acquire);
    return g_active[voice].load(std::memory_order_acquire);
}

double SdlAudio::Position(int voice) {
    if (!IsActive(voice)) return 0.0;
    const Channel& c = _channels[static_cast<size_t>(voice)];
    // While paused the clock stands at pausedAt, which freezes the position.
    uint64_t now = c.paused ? c.pausedAt : SDL_GetPerformanceCounter();
    double t = static_cast<double>(now - c.startedAt) / static_cast<double>(_frequency);
    t = std::max(t, 0.0);
    // A looping 2.5 second clip heard for 6 seconds is at 1.0. A length of zero skips the fmod,
    // which would give NaN, and ends up as 0 below.
    if (c.loop && c.length > 0.0) return std::fmod(t, c.length);
    return std::min(t, c.length);
}

int SdlAudio::ChannelVolume(int voice) const {
    if (!Valid(voice)) return -1;
    // Passing -1 as the volume asks for the current value without changing it.
    return voice == _musicVoice ? Mix_VolumeMusic(-1) : Mix_Volume(voice, -1);
}

int SdlAudio::ChannelCount() const { return Mix_AllocateChannels(-1); }

}  // namespace engine::platform
