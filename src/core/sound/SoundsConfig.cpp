/*
 * Converts the JSON sound list into SoundConfig records, loading each named clip while its entry
 * is parsed. Load hands the path to ConfigLoader, the list conversion checks the shape, and
 * get<SoundConfig>() calls the per-entry conversion.
 */
#include "core/sound/SoundsConfig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/config/ConfigLoaderJson.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"

namespace tavik {

using Json = nlohmann::ordered_json;

void from_json(const Json& j, SoundConfig& sound) {
    configjson::ReadMember(j, "Id", sound.Id);
    std::string clip;
    configjson::ReadMember(j, "Clip", clip);
    configjson::ReadMember(j, "Loop", sound.Loop);
    configjson::ReadMember(j, "IsMusic", sound.IsMusic);
    configjson::ReadMember(j, "Volume", sound.Volume);
    // NaN and infinities are tested separately because std::clamp would pass NaN through. So 1.5
    // becomes 1, -0.2 becomes 0 and NaN becomes 1.
    if (!std::isfinite(sound.Volume) || sound.Volume < 0.f || sound.Volume > 1.f) {
        engine::Log::Warning(engine::Format("SoundsConfig: volume of '{0}' is outside 0..1", sound.Id));
        sound.Volume = std::isfinite(sound.Volume) ? std::clamp(sound.Volume, 0.f, 1.f) : 1.f;
    }
    if (!clip.empty()) sound.Clip = engine::Audio::LoadClip(clip);
}

void from_json(const Json& j, SoundsConfig& config) {
    if (!j.is_object()) throw Json::type_error::create(302, "a configuration record must be an object", &j);
    auto it = j.find("Sounds");
    // A missing or null list is accepted and leaves Sounds empty, whereas a value of another type
    // throws.
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw Json::type_error::create(302, "Sounds must be an array", &*it);
    // The limit is applied before reserve and the loop, so an oversized list costs neither memory
    // nor clip loads beyond it.
    size_t count = std::min(it->size(), SoundsConfig::kMaxSounds);
    if (it->size() > count)
        engine::Log::Error(engine::Format("SoundsConfig: {0} sounds listed, only the first {1} are read",
                                          it->size(), count));
    config.Sounds.reserve(count);
    for (size_t i = 0; i < count; ++i) config.Sounds.push_back((*it)[i].get<SoundConfig>());
}

std::optional<SoundsConfig> SoundsConfig::Load(std::string_view path) {
    return ConfigLoader::Load<SoundsConfig>(path);
}

}  // namespace tavik
