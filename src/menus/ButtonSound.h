#pragma once
// ButtonSound: plays a sound of the sound service through the game group each time the Button on
// its own object is clicked (the sound switch mutes that group). Subscribed when it first starts;
// without the service it stays silent. The sound id is scene data: the look kit's buttons play
// "ui_click".
#include <string>

#include "core/services/InjectField.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavik {
class SoundsAndVibroService;
}

namespace tavik::menus {

class ButtonSound final : public engine::Component, public IInjectable {
public:
    static constexpr const char* DefaultSound = "click";

    explicit ButtonSound(std::string soundId = DefaultSound) : _soundId(std::move(soundId)) {}
    const std::string& SoundId() const { return _soundId; }

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string _soundId;
    SoundsAndVibroService* _sounds = nullptr;
    engine::Ref<engine::Component> _button;
};

}  // namespace tavik::menus
