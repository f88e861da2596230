#include "platform/sdl/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine::platform {

bool AudioDevice::TryOpen(const char* driver) {
    // Override priority: a driver named in the environment must not win over the fallback.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixingChannels);
    const char* name = SDL_GetCurrentAudioDriver();
    _driver = name ? name : "";
    return true;
}

bool AudioDevice::Open() {
    if (_open || _tried) return _open;
    _tried = true;
    if (TryOpen(nullptr)) {
        _open = true;
        return true;
    }
    std::string firstError = Mix_GetError();
    if (TryOpen("dummy")) {
        _open = true;
        Log::Info(Format("AudioDevice: no sound output ({0}); sound runs on the silent dummy driver", firstError));
        return true;
    }
    Log::Warning(Format("AudioDevice: no sound output ({0}); the game runs silent", firstError));
    return false;
}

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
