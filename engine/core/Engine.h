#pragma once
// The engine's frame entry: a backend owns the main loop and calls Step once per frame.
//
// Contract between engine/ and platform/ (backends may rely on exactly this):
//   Engine engine;                         // one per process
//   engine.SetRenderBackend(&backend);     // picture sizes and text metrics
//   engine.RegisterScene(0, "Start", buildStart); ... // build index, name, builder
//   engine.LoadFirstScene(0);
//   while (!engine.IsQuitRequested()) {
//       FrameInput input = backend.Poll();
//       engine.Step(input, secondsSinceLastFrame);   // the whole frame, see docs/engine.md
//       if (engine.GetDrawList().contentHash != lastHash) backend.Draw(engine.GetDrawList());
//   }
//   engine.Shutdown();                     // destroys every object (OnDisable, OnDestroy)
#include <functional>
#include <memory>
#include <string>

#include "engine/input/PointerInput.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Scene;

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine (the one most recently constructed and not yet destroyed), or null.
    static Engine* Current();

    void SetRenderBackend(IRenderBackend* backend);
    IRenderBackend* GetRenderBackend() const;

    // Registers the builder of the scene with this build index and name (e.g. 1, "Loader").
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Opens the scene with this build index as the only scene, at the start of the next Step.
    void LoadFirstScene(int buildIndex);

    // Runs one frame of `unscaledDeltaSeconds` real seconds (the engine clamps it to a sane range).
    void Step(const FrameInput& input, float unscaledDeltaSeconds);
    // What the last Step built.
    const DrawList& GetDrawList() const;

    // Tells every component of a change of focus or pause at once, between frames, as a page that
    // is being hidden or closed may get no further frame. Nothing happens when the state is the
    // one already told; a Step's input with the same state then tells nothing again either.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPaused(bool paused);

    void Quit();  // ends the loop after the current frame
    bool IsQuitRequested() const;
    // Destroys every object, scenes and objects kept across scene changes alike.
    void Shutdown();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
