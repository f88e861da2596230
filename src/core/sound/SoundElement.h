#pragma once
// SoundElement: lets a scene object fire its configured sound and vibration in one call (cell
// completion, target flights, the win menu). The sound service is injected when the component
// awakes.
//
// Play(): the sound `_soundId` (if not empty) through the game group, then the vibration (if not
// None). Without a service nothing plays and one line is logged.
#include <string>

#include "core/services/InjectField.h"
#include "core/sound/VibrationType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavik {

class SoundsAndVibroService;

class SoundElement : public engine::Component, public IInjectable {
public:
    SoundElement() = default;
    SoundElement(std::string soundId, VibrationType vibrationType)
        : _soundId(std::move(soundId)), _vibrationType(vibrationType) {}

    // Authored.
    void SetSoundId(std::string soundId) { _soundId = std::move(soundId); }
    const std::string& GetSoundId() const { return _soundId; }
    void SetVibrationType(VibrationType type) { _vibrationType = type; }
    VibrationType GetVibrationType() const { return _vibrationType; }

    void Play();

protected:
    void Awake() override;
    void DeclareInjectFields(InjectTable& table) override;

private:
    std::string _soundId;
    VibrationType _vibrationType = VibrationType::None;
    engine::Ref<SoundsAndVibroService> _soundsAndVibroService;
};

}  // namespace tavik
