#pragma once
// The round scene (build index 3): the game view with its scene parameters and canvas group, the
// round's display (board, pocket, targets or score), the game state checker and the scene's menus
// (the in-round menu with its pause button, pause, win, lose, tutorial and message menus).
//
//   engine.RegisterScene(3, "Round", tavik::BuildRoundScene);
//
// Roots: "RoundCanvas" (Canvas; Background, GameView {SceneParams, CanvasGroup, MirrunGameView,
// the round display below it}, Menus with the MenusService, LinkMenus) and "GameStateChecker".
// The round is built when the scene change hands over { "gameParams": GameParams } (see
// GameLauncher); opened without that table the scene shows an empty round screen.
//
// The game configuration is the one AppService carries when it is a MirrunGameConfig, else the
// authored file (config/MirrunGameConfig.json, with its built-in fallbacks).
namespace engine {
class Scene;
}

namespace tavik {

void BuildRoundScene(engine::Scene& scene);

}  // namespace tavik
