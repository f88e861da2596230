#include "menus/type1/MenuTexts.h"

#include "core/InjectService.h"
#include "core/LocalizationService.h"

namespace tavik::menus::type1 {

std::string MenuText(std::string_view key) {
    if (const LocalizationService* service = InjectService::Get<LocalizationService>())
        return service->GetStrById(key);
    return std::string(key);
}

}  // namespace tavik::menus::type1
