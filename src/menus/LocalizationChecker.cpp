/*
 * Offers the language menu once, and only to a player without a chosen language, testing that both
 * before and after the wait.
 */
#include "menus/LocalizationChecker.h"

#include "core/localization/LocalizationService.h"
#include "core/services/InjectService.h"
#include "engine/core/Routine.h"
#include "menus/MenusService.h"

namespace tavik::menus {

void LocalizationChecker::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_localizationService);
}

void LocalizationChecker::Start() {
    InjectService::BindFields(this);
    LocalizationService* service = _localizationService.Get();
    if (!service || service->IsUserSetLanguage()) return;
    // The component is passed as a parameter, which the coroutine frame copies; a capture would
    // belong to the temporary lambda and be gone after the first suspension.
    StartRoutine([](LocalizationChecker* self) -> engine::Routine {
        co_await engine::WaitSeconds{DelaySeconds};
        LocalizationService* s = self->_localizationService.Get();
        if (s && !s->IsUserSetLanguage()) MenusService::Show(MenuName);
    }(this));
}

}  // namespace tavik::menus
