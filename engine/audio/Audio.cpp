/*
 * Keeps one process-wide state: the chosen output, the clip cache and a table of voice flags.
 * Players take a voice number here and then talk to the output directly through Backend().
 * Installing an output replays the state to it, voice count first and cached clips second, so it
 * can take over in the middle of a run.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<NullAudioBackend> silent = std::make_unique<NullAudioBackend>();
    IAudioBackend* installed = nullptr;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    // The index is the voice number. Entries are added at the end and removed only by Reset, so a
    // number keeps its meaning while a player holds it.
    std::vector<bool> inUse;  // per voice
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

IAudioBackend& Audio::Backend() {
    AudioState& s = State();
    return s.installed ? *s.installed : *s.silent;
}

NullAudioBackend& Audio::Silent() { return *State().silent; }

bool Audio::IsSilent() { return State().installed == nullptr; }

IAudioBackend* Audio::SetBackend(IAudioBackend* backend) {
    AudioState& s = State();
    IAudioBackend* previous = s.installed;
    s.installed = backend;
    // Backend() already resolves to the new output here, or to the silent one for null. The table
    // size counts freed voices too: flags {true, false, true} announce 3, because voice 2 is still
    // held.
    if (!s.inUse.empty()) Backend().EnsureVoices(static_cast<int>(s.inUse.size()));
    // The new output prepares the clips already known now, not on their first play.
    if (backend)
        for (const auto& [path, clip] : s.clips) backend->LoadClip(*clip);
    return previous;
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view assetPath) {
    AudioState& s = State();
    auto it = s.clips.find(assetPath);
    if (it != s.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip = AudioClip::Load(assetPath);
    if (!clip) return clip;
    s.clips.emplace(std::string(assetPath), clip);
    // Prepared as it is loaded (with the scene's sound list), so a first play costs nothing.
    Backend().LoadClip(*clip);
    return clip;
}

int Audio::AcquireVoice() {
    AudioState& s = State();
    // The lowest free number wins, so {true, false, true} gives 1. The table does not grow then,
    // and the backend needs no new announcement.
    auto free = std::find(s.inUse.begin(), s.inUse.end(), false);
    if (free != s.inUse.end()) {
        *free = true;
        return static_cast<int>(free - s.inUse.begin());
    }
    if (static_cast<int>(s.inUse.size()) >= kMaxVoices) {
        Log::Error(Format("Audio.AcquireVoice: all {0} voices are in use", kMaxVoices));
        return -1;
    }
    s.inUse.push_back(true);
    int count = static_cast<int>(s.inUse.size());
    Backend().EnsureVoices(count);
    return count - 1;
}

void Audio::ReleaseVoice(int voice) {
    AudioState& s = State();
    // Also covers numbers kept from before a Reset that lie past the end of the new table.
    if (voice < 0 || voice >= static_cast<int>(s.inUse.size())) return;
    s.inUse[static_cast<size_t>(voice)] = false;
}

int Audio::VoiceCount() { return static_cast<int>(State().inUse.size()); }

int Audio::VoicesInUse() {
    const auto& v = State().inUse;
    return static_cast<int>(std::count(v.begin(), v.end(), true));
}

void Audio::Reset() {
    AudioState& s = State();
    s.installed = nullptr;
    // Destroys the former silent backend, so a reference to it must not be kept across this call.
    s.silent = std::make_unique<NullAudioBackend>();
    s.clips.clear();
    s.inUse.clear();
}

}  // namespace engine
