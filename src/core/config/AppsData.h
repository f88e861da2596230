#pragma once
// AppsData: the application variants known to the build tooling and the selected one. Nothing
// reads it at run time.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/config/AdvancedAppData.h"

namespace tavik {

class AppsData : public ConfigAsset {
public:
    std::vector<std::shared_ptr<AdvancedAppData>> _appsData;
    int32_t SelectedAppIndex = 0;

    const std::vector<std::shared_ptr<AdvancedAppData>>& Apps() const { return _appsData; }
    // The selected variant, or null when the index is outside the list.
    std::shared_ptr<AdvancedAppData> SelectedApp() const {
        if (SelectedAppIndex < 0 || static_cast<size_t>(SelectedAppIndex) >= _appsData.size()) return nullptr;
        return _appsData[static_cast<size_t>(SelectedAppIndex)];
    }
};

}  // namespace tavik
