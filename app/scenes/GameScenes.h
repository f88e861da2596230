#pragma once
// The game's scene list, by build index:
//   0 "Start"   logo and the services, then scene 2 through the loader
//   1 "Loader"  the intermediate scene that fades between scenes
//   2 "Main"    the main menu
//   3 "Round"   one round of the puzzle, opened with { "gameParams": GameParams }
namespace engine {
class Engine;
}

namespace tavik::app {

void RegisterGameScenes(engine::Engine& engine);

}  // namespace tavik::app
