#pragma once
// Audio: the process-wide side of the audio layer. It holds the installed backend (the silent
// NullAudioBackend unless a platform installs one), hands out voices to players, and caches clips
// by asset path.
//
// Voices: each AudioSource takes one voice at its first Play and gives it back when it is
// destroyed; a returned voice is handed out again before the count grows. The count (the largest
// number of players alive at once) is announced to the backend with EnsureVoices, also to a
// backend installed later. At most kMaxVoices voices exist.
//
// Main thread only. Nothing throws.
#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class NullAudioBackend;

class Audio {
public:
    static constexpr int kMaxVoices = 256;

    // The installed backend, or the silent one.
    static IAudioBackend& Backend();
    // Installs `backend` (null: back to the silent one) and returns the one installed before (null
    // when that was the silent one). The caller keeps ownership and must uninstall it before
    // destroying it. Voices already handed out are announced to the new backend.
    static IAudioBackend* SetBackend(IAudioBackend* backend);
    // The silent backend of the process (tests inspect its voices).
    static NullAudioBackend& Silent();
    static bool IsSilent();

    // The clip of a WAV asset, read once per path (AudioClip::Load) and handed to the installed
    // output to prepare at once (a backend installed later prepares every known clip), so no play
    // decodes on the frame thread; null (logged) on failure, and a failed path is tried again on
    // the next call.
    static std::shared_ptr<AudioClip> LoadClip(std::string_view assetPath);

    // A free voice, or -1 (logged) when kMaxVoices are in use.
    static int AcquireVoice();
    // Gives a voice back (ignored for -1 or a voice not handed out).
    static void ReleaseVoice(int voice);
    // Voices handed out at the same time, at most, so far.
    static int VoiceCount();
    static int VoicesInUse();

    // Tests: the silent backend again (a fresh one), no cached clips, no voices. Players still
    // alive keep stale voice numbers; reset only between tests.
    static void Reset();
};

}  // namespace engine
