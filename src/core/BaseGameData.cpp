/*
 * Copies the scene loading colour to SceneLoader; later changes need another Init.
 */
#include "core/BaseGameData.h"

#include "core/SceneLoader.h"

namespace tavik {

void BaseGameData::Init() { SceneLoader::FadeColor = SceneLoadingColor; }

}  // namespace tavik
