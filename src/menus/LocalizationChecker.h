#pragma once
// LocalizationChecker: a component of the first scene after start-up. When it starts and the
// player has never chosen a language, it waits one second of game time and, if the player still
// has not chosen one, shows the menu "LanguageMenu" through the scene's menu service with no data
// (a scene without that menu shows nothing).
#include "core/services/InjectField.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavik {
class LocalizationService;
}

namespace tavik::menus {

class LocalizationChecker : public engine::Component, public IInjectable {
public:
    static constexpr const char* MenuName = "LanguageMenu";
    static constexpr float DelaySeconds = 1.f;

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;

private:
    engine::Ref<LocalizationService> _localizationService;
};

}  // namespace tavik::menus
