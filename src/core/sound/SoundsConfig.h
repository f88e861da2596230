#pragma once
// SoundsConfig: the authored list of the game's sounds ("config/SoundsConfig.json"):
//
//   { "Sounds": [ { "Id": "ui_click", "Clip": "sounds/ui_click.ogg", "Loop": false,
//                   "IsMusic": false, "Volume": 1.0 }, ... ] }
//
// "Clip" is an Ogg Vorbis (or WAV) file below the assets folder, read through engine::Audio::LoadClip; a clip
// that cannot be read leaves the entry without a clip (logged by the clip reader). "Volume" is kept within
// 0..1. At most kMaxSounds entries are read; the rest are dropped with a log line. A file that is missing,
// not JSON, or of the wrong shape gives nullopt (ConfigLoader logs why).
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/persistence/ConfigAsset.h"
#include "core/sound/SoundConfig.h"

namespace tavik {

class SoundsConfig : public ConfigAsset {
public:
    static constexpr std::string_view DefaultPath = "config/SoundsConfig.json";
    static constexpr size_t kMaxSounds = 1024;

    std::vector<SoundConfig> Sounds;

    [[nodiscard]] static std::optional<SoundsConfig> Load(std::string_view path = DefaultPath);
};

}  // namespace tavik
