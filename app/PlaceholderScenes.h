#pragma once
// Stand-in scenes so the executable shows something until the game's own scenes replace them:
//   0 "Start"   dark background, "Mirrun"; after about a second it asks for scene 2
//   1 "Loader"  an empty intermediate scene
//   2 "Main"    the background picture, a title and a "Play" button that opens scene 3
//   3 "Round"   a plain background, a title and a "Back" button to scene 2
// Swap RegisterPlaceholderScenes for the real scene assembly when it lands.
namespace engine {
class Engine;
class Scene;
}

namespace tavik::app {

inline constexpr float kStartSceneSeconds = 1.f;

void RegisterPlaceholderScenes(engine::Engine& engine);
void BuildPlaceholderMain(engine::Scene& scene);
void BuildPlaceholderRound(engine::Scene& scene);

}  // namespace tavik::app
