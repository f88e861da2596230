#pragma once
// BaseGameData: the base of a variant's custom game data (AdvancedAppData::CustomData). Init runs
// once the application data is installed (AdvancedAppData::Init) and applies the data to the
// running game; the base copies SceneLoadingColor into the scene loader's fade colour.
#include <nlohmann/json_fwd.hpp>

#include "core/persistence/ConfigAsset.h"
#include "engine/base/Math.h"

namespace tavik {

class BaseGameData : public ConfigAsset {
public:
    // The colour of the fade between scenes (RGBA, 0..1).
    engine::Color SceneLoadingColor{0.f, 0.f, 0.f, 1.f};

    virtual void Init();
};

// {"SceneLoadingColor": [r, g, b, a] or "#RRGGBBAA"}
void from_json(const nlohmann::ordered_json& j, BaseGameData& v);

}  // namespace tavik
