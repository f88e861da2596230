/*
 * Runs the frame for a world whose input, tweens, animators, layout and drawing are supplied by
 * parts added from outside. Step alternates between the world's own passes over components and
 * calls to the parts, so components and parts see each other's results in a fixed order within a
 * frame. Parts are kept in the order they were added and called in that order in each phase. Impl
 * holds what lasts between frames, while the current engine and current world are shared by the
 * process and are claimed again on each Step.
 */
#include "engine/core/EngineCore.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace {
EngineCore* g_current = nullptr;
}

struct EngineCore::Impl {
    detail::World world;
    detail::World* previousWorld = nullptr;
    EngineCore* previousEngine = nullptr;
    bool shutDown = false;
    float fixedAccumulator = 0.f;
    // Focused and not paused is the assumed start, so a first report saying the same calls no
    // hooks.
    bool lastFocus = true;
    bool lastPaused = false;
};

EngineCore::EngineCore() : _impl(std::make_unique<Impl>()) {
    _impl->previousEngine = g_current;
    _impl->previousWorld = detail::CurrentWorld();
    g_current = this;
    detail::SetCurrentWorld(&_impl->world);
    // Time is shared by the process, so creating an engine restarts the clock for one that already
    // exists too.
    Time::Reset();
    _impl->world.SetScreenSize({540, 960});
}

EngineCore::~EngineCore() {
    Shutdown();
    if (g_current == this) g_current = _impl->previousEngine;
    if (detail::CurrentWorld() == &_impl->world) detail::SetCurrentWorld(_impl->previousWorld);
}

EngineCore* EngineCore::Current() { return g_current; }

// The key is compared by address and stands for the kind of part, so one kind must always pass the
// same pointer. Ownership of the part moves to the world.
void EngineCore::AddPartByKey(const void* key, std::unique_ptr<WorldPart> part) {
    for (const auto& p : _impl->world.parts)
        MIRRUN_ASSERT(p.key != key, "Engine.AddPart: this engine has a part of that kind already");
    _impl->world.parts.push_back(detail::World::PartEntry{key, std::move(part)});
}

void EngineCore::SetRenderBackend(IRenderBackend* backend) { _impl->world.backend = backend; }
IRenderBackend* EngineCore::GetRenderBackend() const { return _impl->world.backend; }

void EngineCore::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (buildIndex < 0) {
        Log::Error(Format("Engine.RegisterScene: invalid build index {0} for '{1}'", buildIndex, name));
        return;
    }
    _impl->world.registry[buildIndex] = detail::SceneEntry{std::move(name), std::move(builder)};
}

void EngineCore::LoadFirstScene(int buildIndex) {
    // Looked up with count, since indexing would add an empty entry for an unknown scene. A
    // refused call leaves an earlier request as it was.
    if (!_impl->world.registry.count(buildIndex)) {
        Log::Error(Format("Engine.LoadFirstScene: no scene with build index {0}", buildIndex));
        return;
    }
    _impl->world.firstSceneRequest = buildIndex;
}

void EngineCore::Step(const FrameInput& input, float unscaledDeltaSeconds) {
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
        _impl->lastFocus = input.hasFocus;
        w.RunApplicationFocus(input.hasFocus);
    }
    if (input.pauseChanged && input.paused != _impl->lastPaused) {
        _impl->lastPaused = input.paused;
        w.RunApplicationPause(input.paused);
    }
    // Input reaches the parts before the starts below, so components activated by an input handler
    // can still start in this frame.
    for (auto& p : w.parts) p.part->DispatchInput(input);

    // 4. Start for everything that became active since the last frame.
    w.FlushActivations();
    w.RunStarts();

    // 5. Fixed steps, accumulated in game time (bounded so a slow frame cannot snowball).
    _impl->fixedAccumulator += Time::DeltaTime();
    // Read once per frame: a FixedUpdate that changes the step length affects the next frame, not
    // this loop.
    float fixedStep = Time::FixedDeltaTime();
    int steps = 0;
    while (_impl->fixedAccumulator >= fixedStep && steps < 8) {
        _impl->fixedAccumulator -= fixedStep;
        ++steps;
        w.RunPass(detail::World::Pass::FixedUpdate);
    }
    // Drops the backlog of a slow frame. If 15 steps' worth had piled up, eight run, seven remain
    // and one is kept, so game time skips the other six instead of catching up later.
    if (steps == 8) _impl->fixedAccumulator = std::min(_impl->fixedAccumulator, fixedStep);
    w.RunStarts();  // components enabled by fixed steps start before their first Update

    // 6.-10. The frame's behaviour.
    w.RunPass(detail::World::Pass::Update);
    if (w.routines) w.routines->Step();
    // Each phase finishes for all parts before the next begins: no animator is updated until the
    // last part has done its tweens.
    for (auto& p : w.parts) p.part->UpdateTweens();
    for (auto& p : w.parts) p.part->UpdateAnimators();
    w.RunPass(detail::World::Pass::LateUpdate);

    // 11.-12. Layout and drawing.
    for (auto& p : w.parts) p.part->RebuildLayouts();
    // All parts write into the same draw list, one after another, and only once every layout has
    // been rebuilt.
    for (auto& p : w.parts) p.part->BuildDrawList(w.drawList);

    // 13. Quit request, then deferred destruction.
    if (input.quitRequested && !w.quitRequested) {
        w.RunApplicationQuit();
        w.quitRequested = true;
    }
    w.ProcessDestroyQueue();
}

const DrawList& EngineCore::GetDrawList() const { return _impl->world.drawList; }

// Shares lastFocus with Step, so whichever of the two hears of a change first tells the
// components. This world is made current first because the hooks may start routines or switch
// components, which act on the current world.
void EngineCore::SetApplicationFocus(bool hasFocus) {
    if (_impl->shutDown || hasFocus == _impl->lastFocus) return;
    detail::SetCurrentWorld(&_impl->world);
    g_current = this;
    _impl->lastFocus = hasFocus;
    _impl->world.RunApplicationFocus(hasFocus);
}

void EngineCore::SetApplicationPaused(bool paused) {
    if (_impl->shutDown || paused == _impl->lastPaused) return;
    detail::SetCurrentWorld(&_impl->world);
    g_current = this;
    _impl->lastPaused = paused;
    _impl->world.RunApplicationPause(paused);
}

// The flag is shared with the quit request in Step, so a quit arriving by both ways runs the quit
// hooks once.
void EngineCore::Quit() {
    if (!_impl->world.quitRequested) {
        _impl->world.RunApplicationQuit();
        _impl->world.quitRequested = true;
    }
}

bool EngineCore::IsQuitRequested() const { return _impl->world.quitRequested; }

void EngineCore::Shutdown() {
    if (_impl->shutDown) return;
    detail::World& w = _impl->world;
    // Remembered because the engine being shut down need not be the current one. The hooks below
    // need this world, and another engine's world is put back at the end.
    detail::World* saved = detail::CurrentWorld();
    detail::SetCurrentWorld(&w);
    // Everything goes, each with OnDisable and OnDestroy: open scenes, then the kept objects.
    w.ProcessDestroyQueue();
    while (!w.scenes.empty()) w.CloseScene(w.scenes.back().get());
    if (w.keptScene) {
        while (w.keptScene->RootCount() > 0) {
            size_t before = w.keptScene->RootCount();
            w.DestroyNow(w.keptScene->GetRoot(before - 1));
            if (w.keptScene->RootCount() == before) break;
        }
    }
    w.ProcessDestroyQueue();
    w.shuttingDown = true;
    if (w.routines) w.routines->Clear();
    // Parts are cleared after the objects are gone, so they are still usable while OnDisable and
    // OnDestroy run.
    for (auto& p : w.parts) p.part->Clear();
    w.drawList.Clear();
    _impl->shutDown = true;
    if (saved != &w) detail::SetCurrentWorld(saved);
}

}  // namespace engine
