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
//
// Engine is the object model's frame (core/EngineCore.h) with the parts of the folders above core
// added: the UI's registries with its pointer and key routing, and the running tweens.
#include "engine/core/EngineCore.h"

namespace engine {

class Engine final : public EngineCore {
public:
    Engine();

    // The live engine (the one most recently constructed and not yet destroyed), or null.
    static Engine* Current();
};

}  // namespace engine
