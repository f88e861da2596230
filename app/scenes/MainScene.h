#pragma once
// The main scene (build index 2): the background picture and the main menu, shown by the scene's
// menu service at start. The menu's play buttons start the player's current level ("level") and
// the endless round through GameLauncher::PlayLevel; its "?" button replays the tutorial, which
// returns to the main menu.
//
//   engine.RegisterScene(2, "Main", tavik::BuildMainScene);
//
// Roots: "MainCanvas" (Canvas; Background, Menus with the MenusService, LinkMenus with the coin
// bar that the main menu lists, FlyResources where granted coins fly to the bar, and the
// LocalizationChecker that offers the language menu on a first start).
// Registers the concrete menu templates in the engine's PrefabRegistry when it builds.
namespace engine {
class Scene;
}

namespace tavik {

void BuildMainScene(engine::Scene& scene);

}  // namespace tavik
