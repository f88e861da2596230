#include "engine/frame/Engine.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/UiWorld.h"

namespace engine {

Engine::Engine() {
    AddPart(std::make_unique<detail::UiWorld>());
    AddPart(std::make_unique<detail::TweenManager>());
}

// Every engine is an Engine: EngineCore is made only through it.
Engine* Engine::Current() { return static_cast<Engine*>(EngineCore::Current()); }

}  // namespace engine
