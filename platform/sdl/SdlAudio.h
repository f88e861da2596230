#pragma once
// SdlAudio: the SDL_mixer sound output behind the engine's audio layer (engine::IAudioBackend).
//
// Voice n is mixer channel n; the channel count grows with the voices (Mix_AllocateChannels, never
// below what the device allocated). Each channel is tagged with the id of the mixer group its player
// sends to (Mix_GroupChannel): a group owns its channels, and the engine sets each channel's volume
// from the group's level and the player's volume, since SDL_mixer has no volume per group. Clips
// are decoded once per file (Mix_LoadWAV) when they are loaded and kept until this object goes.
// Clips longer than kStreamSeconds (the music loop) are not decoded whole: they stream from their
// file through SDL_mixer's music player (one at a time; a second long clip meanwhile is decoded as
// usual), with the voice's volume as the music volume, so the music group's level applies alike.
//
// "Is playing" comes from Mix_ChannelFinished, which SDL_mixer calls on its audio thread (and, for
// a halt, on the calling thread): the callback only clears an atomic flag per channel.
//
// Lifetime: construct it after AudioDevice::Open() succeeded; it installs itself with
// Audio::SetBackend and uninstalls itself (falling back to the silent backend) in its destructor,
// which must run before the device is closed. One instance at a time. Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::platform {

class SdlAudio final : public IAudioBackend {
public:
    static constexpr int kMaxChannels = Audio::kMaxVoices;
    static constexpr double kStreamSeconds = 8.0;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True while the SDL_mixer device is open (Mix_QuerySpec).
    static bool IsDeviceOpen();

    bool LoadClip(const AudioClip& clip) override;
    void EnsureVoices(int count) override;
    void SetVoiceGroup(int voice, int groupId) override;
    bool Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsActive(int voice) override;
    double Position(int voice) override;

    // Mixer volume (0..128) of a channel (the music volume for the streaming voice), as SDL_mixer
    // reports it; -1 for an unknown channel.
    int ChannelVolume(int voice) const;
    // The voice playing the streamed clip, -1 when none.
    int StreamingVoice() const { return _musicVoice; }
    // Clips decoded into memory.
    size_t DecodedClipCount() const { return _chunks.size(); }
    int ChannelCount() const;

private:
    struct Channel {
        bool loop = false;
        bool paused = false;
        double length = 0.0;
        uint64_t startedAt = 0;  // performance counter at position 0 (shifted by pauses)
        uint64_t pausedAt = 0;   // counter value when paused
    };
    Mix_Chunk* Chunk(const AudioClip& clip);
    Mix_Music* Music(const AudioClip& clip);
    static bool Streams(const AudioClip& clip) {
        return clip.Length() > kStreamSeconds && !clip.FullPath().empty();
    }
    bool PlayStream(int voice, const AudioClip& clip, bool loop, float volume);
    static void OnMusicFinished();
    bool Valid(int voice) const;
    static void OnChannelFinished(int channel);

    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<std::string, Mix_Music*> _music;  // opened streams, by path
    int _musicVoice = -1;
    std::unordered_set<std::string> _failed;
    std::vector<Channel> _channels;
    uint64_t _frequency = 1;
    IAudioBackend* _previous = nullptr;
};

}  // namespace engine::platform
