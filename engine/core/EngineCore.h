#pragma once
// The frame of the object model: objects and their lifecycle, scenes, time, routines, destruction.
// The engine a backend runs is engine/frame/Engine.h, which adds the parts of the folders above
// core (core/LiveWorld.h); Step runs their steps at their places in the frame.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/LiveWorld.h"
#include "engine/input/PointerInput.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Scene;

class EngineCore {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    virtual ~EngineCore();
    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;

    // The live engine (the one most recently constructed and not yet destroyed), or null.
    static EngineCore* Current();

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

protected:
    EngineCore();
    // Adds the part of type T to this engine's world (once per type, before the first Step).
    template <class T>
    T& AddPart(std::unique_ptr<T> part) {
        T& added = *part;
        AddPartByKey(&LiveWorld::kPartKey<T>, std::move(part));
        return added;
    }

private:
    void AddPartByKey(const void* key, std::unique_ptr<WorldPart> part);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
