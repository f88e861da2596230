/*
 * Fills one JSON value with three name lists from the menu service: menus on show go by their type
 * name, created menus and link menus by the name of their template.
 */
#include "app/dump/MenusDump.h"

#include <nlohmann/json.hpp>

#include "menus/MenusService.h"

namespace tavik::menus {

void WriteMenusDump(nlohmann::json& out) {
    MenusService* service = MenusService::Instance();
    if (!service) {
        out = nullptr;
        return;
    }
    out = nlohmann::json::object();
    nlohmann::json shown = nlohmann::json::array();
    for (BaseMenu* m : service->ShownMenus()) shown.push_back(m->TypeName());
    nlohmann::json created = nlohmann::json::array();
    nlohmann::json links = nlohmann::json::array();
    // Walking the templates gives the names in template order, and a template the service does not
    // contain leaves no entry.
    for (const engine::Prefab& t : service->GetMenusData().MenusTemplates())
        if (service->IsContains(t.Name())) created.push_back(t.Name());
    for (const engine::Prefab& t : service->GetMenusData().LinkMenusTemplates())
        if (service->GetInstance(t.Name(), true)) links.push_back(t.Name());
    out["shown"] = std::move(shown);
    out["created"] = std::move(created);
    out["linkMenus"] = std::move(links);
}

}  // namespace tavik::menus
