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
//   MainMenu         the main scene: title, play the current level, continue a started level,
//                    daily, endless, a difficulty, best score; the prize wheel, tutorial, language
//                    and more games along the bottom, settings at the top right, the coin bar
//   CoinBarMenu      the coin bar (a link menu of the main, settings and wheel menus)
//   SettingsMenu     music, sound and vibration switches, language, free coins, privacy policy
//   SpinMenu         the prize wheel with its spin button and today's spins
//   SelectDifficultMenu  the difficulty pop-up
//   MoreGamesMenu    the studio's other games, a list and an endless strip
//   RewardResourceMenu   the reward pop-up (over the menu that grants it)
//   LanguageMenu     the languages in two columns, select and close
#include <string>

#include "engine/core/Prefab.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tavik::menus::type1 {

engine::Prefab GameMenuTemplate();
engine::Prefab PauseMenuTemplate();
engine::Prefab WinMenuTemplate();
engine::Prefab LoseMenuTemplate();
engine::Prefab TutorialMenuTemplate(std::string returnMenu = "GameMenu");
engine::Prefab TextMessageMenuTemplate();
engine::Prefab MainMenuTemplate();
engine::Prefab SettingsMenuTemplate();
engine::Prefab SpinMenuTemplate();
engine::Prefab SelectDifficultMenuTemplate();
engine::Prefab MoreGamesMenuTemplate();
engine::Prefab RewardResourceMenuTemplate();
engine::Prefab LanguageMenuTemplate();

// The label shows the text of `key` in the current language and follows language changes (the
// button's label for a button). Returns its argument.
engine::Text* Localized(engine::Text* label, const char* key, bool toUpperFirst = true);
engine::Button* Localized(engine::Button* button, const char* key);

// Registers every template above (replacing earlier registrations of the same names).
void RegisterType1Templates();

}  // namespace tavik::menus::type1
