/*
 * Gives the base widget placeholder JSON methods: each logs an error under the virtual class name,
 * reading returns JSON null and restoring changes nothing.
 */
#include "core/persistence/SaveUnitWidget.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace tavik {

nlohmann::ordered_json SaveUnitWidget::GetJsonData() const {
    engine::Log::Error(engine::Format("{0}.GetJsonData: not implemented", ClassName()));
    return nullptr;
}

void SaveUnitWidget::SetJsonData(const nlohmann::ordered_json& /*node*/) {
    engine::Log::Error(engine::Format("{0}.SetJsonData: not implemented", ClassName()));
}

}  // namespace tavik
