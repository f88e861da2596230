/*
 * Sets a fade colour shared by all scenes; the last Init wins.
 */
#include "core/config/BaseGameData.h"

#include "core/scenes/SceneLoader.h"

namespace tavik {

void BaseGameData::Init() { SceneLoader::FadeColor = SceneLoadingColor; }

}  // namespace tavik
