#pragma once
// The templates (engine prefabs named after their menu types) of the concrete menus, built with
// the look kit. RegisterType1Templates puts them all in the engine's PrefabRegistry, where the
// scenes' MenusData find them by type name (MenusData::FromRegistry).
//
//   GameMenu         the in-round menu: a pause button in the top-left corner (opens PauseMenu)
//   PauseMenu        "Paused": resume (back to GameMenu), home (scene 2)
//   WinMenu          "Level complete!": stars, the level's title, continue (scene 2)
//   LoseMenu         "Out of space": continue after a rewarded video, home (scene 2)
//   TutorialMenu     "How to play": step picture, text, dots, next / play, close; both end by
//                    showing `returnMenu` (GameMenu in the round, MainMenu in the main scene), or
//                    just hide when the scene has no such menu
//   TextMessageMenu  a short message over the other menus; leaves by itself
//   MainMenu         the main scene: title, play the current level, play the endless round, best
//                    score, and a "?" button that replays the tutorial
#include <string>

#include "engine/core/Prefab.h"

namespace tavik::menus::type1 {

engine::Prefab GameMenuTemplate();
engine::Prefab PauseMenuTemplate();
engine::Prefab WinMenuTemplate();
engine::Prefab LoseMenuTemplate();
engine::Prefab TutorialMenuTemplate(std::string returnMenu = "GameMenu");
engine::Prefab TextMessageMenuTemplate();
engine::Prefab MainMenuTemplate();

// Registers every template above (replacing earlier registrations of the same names).
void RegisterType1Templates();

}  // namespace tavik::menus::type1
