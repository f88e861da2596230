/*
 * Runs one engine instance: construction makes its world current, Step drives that world through a
 * whole frame in a fixed order, and Shutdown takes it apart. The world, the time left over for
 * fixed steps and the last focus and pause states live in Impl and carry over between frames. The
 * current engine and current world are shared by the whole process, so Step switches both to this
 * instance before it calls into components. A scene has to be registered before it can be
 * requested as the first one.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Frame.h"
#include "engine/core/detail/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

struct Engine::Impl {
    detail::World world;
    detail::World* previousWorld = nullptr;
    Engine* previousEngine = nullptr;
    bool shutDown = false;
    // Game time in seconds that no fixed step has used up yet.
    float fixedAccumulator = 0.f;
    bool lastFocus = true;
    bool lastPaused = false;
};

// The former engine and world are saved before they are replaced, because the destructor puts them
// back. The screen size set here holds until a Step brings the reported one.
Engine::Engine() : _impl(std::make_unique<Impl>()) {
    _impl->previousEngine = g_current;
    _impl->previousWorld = detail::CurrentWorld();
    g_current = this;
    detail::SetCurrentWorld(&_impl->world);
    Time::Reset();
    _impl->world.SetScreenSize({540, 960});
}

// Shutdown comes first, while the world still exists for the hooks it calls. The former engine and
// world return only if this one is still current, so a newer engine keeps its place.
Engine::~Engine() {
    Shutdown();
    if (g_current == this) g_current = _impl->previousEngine;
    if (detail::CurrentWorld() == &_impl->world) detail::SetCurrentWorld(_impl->previousWorld);
}

Engine* Engine::Current() { return g_current; }

void Engine::SetRenderBackend(IRenderBackend* backend) { _impl->world.backend = backend; }
IRenderBackend* Engine::GetRenderBackend() const { return _impl->world.backend; }

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (buildIndex < 0) {
        Log::Error(Format("Engine.RegisterScene: invalid build index {0} for '{1}'", buildIndex, name));
        return;
    }
    // Registering an index again replaces its earlier name and builder.
    _impl->world.registry[buildIndex] = detail::SceneEntry{std::move(name), std::move(builder)};
}

void Engine::LoadFirstScene(int buildIndex) {
    if (!_impl->world.registry.count(buildIndex)) {
        Log::Error(Format("Engine.LoadFirstScene: no scene with build index {0}", buildIndex));
        return;
    }
    _impl->world.firstSceneRequest = buildIndex;
}

void Engine::Step(const FrameInput& input, float unscaledDeltaSeconds) {
    detail::World& w = _impl->world;
    if (_impl->shutDown) return;
    // The engine stepping is the live one, even if another was constructed meanwhile (tests).
    detail::SetCurrentWorld(&w);
    g_current = this;

    // 1. Time and screen.
    Time::BeginFrame(unscaledDeltaSeconds);
    w.SetScreenSize(input.screenSize);

    // 2. Scene loading: the first scene, unloads, background loads.
    w.StepSceneLoading();

    // 3. Input: application state, keys, pointers.
    if (input.focusChanged && input.hasFocus != _impl->lastFocus) {
        // Stored before the hooks run, so a hook that reports the same state again causes no
        // second round.
        _impl->lastFocus = input.hasFocus;
        w.RunApplicationFocus(input.hasFocus);
    }
    if (input.pauseChanged && input.paused != _impl->lastPaused) {
        _impl->lastPaused = input.paused;
        w.RunApplicationPause(input.paused);
    }
    detail::DispatchInput(w, input);

    // 4. Start for everything that became active since the last frame.
    w.FlushActivations();
    w.RunStarts();

    // 5. Fixed steps, accumulated in game time (bounded so a slow frame cannot snowball).
    _impl->fixedAccumulator += Time::DeltaTime();
    float fixedStep = Time::FixedDeltaTime();
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next frame.
    while (_impl->fixedAccumulator >= fixedStep && steps < 8) {
        _impl->fixedAccumulator -= fixedStep;
        ++steps;
        w.RunPass(detail::World::Pass::FixedUpdate);
    }
    // After eight steps at most one step's worth is kept. With a step of 0.02 and 0.30
    // accumulated, 0.16 is used and the remaining 0.14 is cut to 0.02.
    if (steps == 8) _impl->fixedAccumulator = std::min(_impl->fixedAccumulator, fixedStep);
    w.RunStarts();  // components enabled by fixed steps start before their first Update

    // 6.-10. The frame's behaviour.
    w.RunPass(detail::World::Pass::Update);
    if (w.routines) w.routines->Step();
    detail::UpdateTweens(w);
    detail::UpdateAnimators(w);
    w.RunPass(detail::World::Pass::LateUpdate);

    // 11.-12. Layout and drawing.
    detail::RebuildLayouts(w);
    detail::BuildDrawList(w);

    // 13. Quit request, then deferred destruction.
    if (input.quitRequested && !w.quitRequested) {
        w.RunApplicationQuit();
        w.quitRequested = true;
    }
    // Comes after the passes, so a hook can ask for a destruction while a pass is still under way.
    w.ProcessDestroyQueue();
}

const DrawList& Engine::GetDrawList() const { return _impl->world.drawList; }

void Engine::SetApplicationFocus(bool hasFocus) {
    if (_impl->shutDown || hasFocus == _impl->lastFocus) return;
    detail::SetCurrentWorld(&_impl->world);
    g_current = this;
    _impl->lastFocus = hasFocus;
    _impl->world.RunApplicationFocus(hasFocus);
}

void Engine::SetApplicationPaused(bool paused) {
    if (_impl->shutDown || paused == _impl->lastPaused) return;
    detail::SetCurrentWorld(&_impl->world);
    g_current = this;
    _impl->lastPaused = paused;
    _impl->world.RunApplicationPause(paused);
}

void Engine::Quit() {
    if (!_impl->world.quitRequested) {
        _impl->world.RunApplicationQuit();
        _impl->world.quitRequested = true;
    }
}

bool Engine::IsQuitRequested() const { return _impl->world.quitRequested; }

// Can be called again without effect, which lets the destructor call it after an explicit
// shutdown. The scene loop ends only because CloseScene takes the scene out of the list.
void Engine::Shutdown() {
    if (_impl->shutDown) return;
    detail::World& w = _impl->world;
    detail::World* saved = detail::CurrentWorld();
    detail::SetCurrentWorld(&w);
    // Everything goes, each with OnDisable and OnDestroy: open scenes, then the kept objects.
    w.ProcessDestroyQueue();
    while (!w.scenes.empty()) w.CloseScene(w.scenes.back().get());
    if (w.keptScene) {
        while (w.keptScene->RootCount() > 0) {
            size_t before = w.keptScene->RootCount();
            w.DestroyNow(w.keptScene->GetRoot(before - 1));
            // Without this exit, a root that stays in the list would keep the loop going forever.
            if (w.keptScene->RootCount() == before) break;
        }
    }
    w.ProcessDestroyQueue();
    w.shuttingDown = true;
    if (w.routines) w.routines->Clear();
    detail::ClearSubsystems(w);
    w.drawList.Clear();
    _impl->shutDown = true;
    if (saved != &w) detail::SetCurrentWorld(saved);
}

}  // namespace engine
