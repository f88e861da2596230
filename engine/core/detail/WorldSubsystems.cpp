// World construction lives here, where every subsystem's type is complete.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Frame.h"
#include "engine/core/detail/World.h"
#include "engine/input/EventSystemState.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine::detail {

World::World()
    : routines(std::make_unique<RoutineScheduler>()),
      tweens(std::make_unique<TweenManager>()),
      events(std::make_unique<EventSystemState>()) {
    keptScene = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    keptScene->_kept = true;
    keptScene->_loaded = true;
}

World::~World() {
    shuttingDown = true;
    // Objects may still exist if Shutdown was skipped: delete them without callbacks.
    scenes.clear();
    keptScene.reset();
    closed.clear();
}

void ClearSubsystems(World& world) {
    if (world.tweens) world.tweens->Clear();
    if (world.events) world.events->Clear();
    world.canvases.clear();
    world.animators.clear();
    world.layoutGroups.clear();
    world.fitters.clear();
}

}  // namespace engine::detail
