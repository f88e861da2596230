#pragma once
// SceneParams: put on an object of a scene that takes the data table of the scene change that
// opened it. Receivers subscribe to OnSetData when they are created (the scene's objects are built
// before the hand-over). SceneLoader raises it once per scene change, after the scene became the
// active scene and before the fade-in, and only for a non-empty table and an active object.
#include "core/scenes/SceneData.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace tavik {

class SceneParams : public engine::Component {
public:
    // The table lives only during the call; copy what must be kept.
    engine::Event<const SceneData&> OnSetData;

    // Raises OnSetData with `data`.
    void SetData(const SceneData& data) { OnSetData.Invoke(data); }
};

}  // namespace tavik
