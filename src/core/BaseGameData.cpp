#include "core/BaseGameData.h"

namespace tavik {

// The scene loader takes the colour once it exists; see SceneLoader::SetFadeColor.
void BaseGameData::Init() {}

}  // namespace tavik
