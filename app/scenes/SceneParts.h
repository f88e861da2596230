#pragma once
// Pieces both menu-driven scenes (main, round) are built from.
#include "menus/MenusData.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace tavik {
namespace menus {
class MenusService;
}

// Registers the concrete menu templates, sets the menus' clear colour and creates the scene root
// `rootName` with a Canvas and, as its first child, "Background": the background picture stretched
// over the canvas, not a raycast target. Returns the root (owned by the scene).
// The root also gets an OrientationChanger (portrait and landscape canvas settings).
engine::GameObject* CreateSceneCanvas(engine::Scene& scene, const char* rootName);

// Creates "SafeArea" below `root`: a panel with a SafeArea, so what is put under it stays clear of
// notches and of a shown banner. Everything the player touches goes under it; full-screen pictures
// (the background) stay beside it. Returns the panel (owned by the scene).
engine::GameObject* CreateSafeAreaPanel(engine::GameObject* root);

// Creates "Menus" (with the MenusService, given `data`) and "LinkMenus" below `root`, both stretched
// over it, and points the service's menu and link menu parents at them. Returns the service (owned
// by the "Menus" object).
menus::MenusService* AddSceneMenus(engine::GameObject* root, menus::MenusData data);

// Starts the music loop "music_loop" on the sound service's music player unless that player is
// already playing (the service outlives the scenes, so the loop carries on across scene changes).
// The music switch mutes it through the mixer. Nothing without a bound service.
void StartSceneMusic();

}  // namespace tavik
