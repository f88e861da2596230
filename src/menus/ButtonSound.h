#pragma once
// ButtonSound: plays a sound of the sound service (interface group) each time the Button on its
// own object is clicked. Subscribed when it first starts; without the service it stays silent.
#include <string>

#include "core/InjectField.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavik {
class SoundsAndVibroService;
}

namespace tavik::menus {

class ButtonSound final : public engine::Component, public IInjectable {
public:
    static constexpr const char* DefaultSound = "ui_click";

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
