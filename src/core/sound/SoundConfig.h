#pragma once
// SoundConfig: one authored sound: its id, the clip, loop flag and player volume.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace tavik {

struct SoundConfig {
    std::string Id;
    // Null when the authored clip could not be read (logged when the configuration was loaded).
    std::shared_ptr<engine::AudioClip> Clip;
    bool Loop = false;
    // Marks music entries for people editing the list; nothing reads it.
    bool IsMusic = false;
    // Player volume, 0 to 1.
    float Volume = 1.f;
};

}  // namespace tavik
