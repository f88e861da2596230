#include "platform/sdl/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/storage/FileIO.h"

namespace engine::platform {

namespace {

// Any kind of entry counts, as sound servers leave sockets here and not regular files.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

bool AudioDevice::LooksLikeSoundOutput() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && *driver) return true;  // asked for by name: let SDL try it
    if (SDL_getenv("PULSE_SERVER")) return true;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        std::string dir(runtime);
        if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0")) return true;
    }
    // ALSA lists its cards here; "--- no soundcards ---" when there are none.
    engine::FileReadResult cards = engine::ReadWholeFile("/proc/asound/cards", 64 * 1024);
    // With no server found above, an unreadable card list counts as no sound output, and Open goes
    // straight to the dummy driver.
    if (!cards.Ok()) return false;
    return cards.bytes.find("no soundcards") == std::string::npos && !cards.bytes.empty();
}

bool AudioDevice::TryOpen(const char* driver, int chunkSize) {
    // Override priority: a driver named in the environment must not win over the fallback.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, chunkSize) != 0) {
        // Balances the SDL_InitSubSystem above. If audio stayed started, the next attempt would
        // only raise SDL's count and not switch to another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixingChannels);
    const char* name = SDL_GetCurrentAudioDriver();
    _driver = name ? name : "";
    return true;
}

bool AudioDevice::Open() {
    // One attempt is made per object, whatever its outcome; later calls only report the present
    // state.
    if (_open || _tried) return _open;
    _tried = true;
    if (!LooksLikeSoundOutput()) {
        // Probing ALSA on a machine without a sound card floods stderr with its own error lines.
        if (TryOpen("dummy", kSilentChunkSize)) {
            _open = true;
            Log::Info("AudioDevice: no sound card or sound server; sound runs on the silent dummy driver");
            return true;
        }
        Log::Warning("AudioDevice: no sound card or sound server; the game runs silent");
        return false;
    }
    if (TryOpen(nullptr, kChunkSize)) {
        _open = true;
        return true;
    }
    // Taken before the second attempt, which may overwrite SDL's error text.
    std::string firstError = Mix_GetError();
    if (TryOpen("dummy", kSilentChunkSize)) {
        _open = true;
        Log::Info(
            Format("AudioDevice: no sound output ({0}); sound runs on the silent dummy driver", firstError));
        return true;
    }
    Log::Warning(Format("AudioDevice: no sound output ({0}); the game runs silent", firstError));
    return false;
}

// Takes down in reverse order of opening: playback stops, then the mixer closes, then SDL's audio.
// A second call, such as the destructor's after an explicit Close, returns at once.
void AudioDevice::Close() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
    _driver.clear();
}

}  // namespace engine::platform
