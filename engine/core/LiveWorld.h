#pragma once
// What the engine folders above core keep in, and read from, the world of the live engine (the one
// stepping, or else the one made last): their own state as a part of it, its canvas space and its
// render backend. The world itself (core/detail/) stays private to core.
#include <memory>

#include "engine/base/Math.h"
#include "engine/input/PointerInput.h"
#include "engine/render/DrawList.h"

namespace engine {

class IRenderBackend;

// State a folder above core keeps for each engine (the tweens; the UI's registries and its pointer
// and key state), with that folder's steps of the frame. The engine (engine/frame/Engine.h) adds
// one of each kind when it is made; they live as long as it does. Each step has one place in
// Engine::Step (docs/engine.md, "How a frame runs"); a part overrides the steps it takes.
class WorldPart {
public:
    virtual ~WorldPart() = default;
    virtual void DispatchInput(const FrameInput& input) { (void)input; }  // 3. input
    virtual void UpdateTweens() {}                                        // 8. tweens
    virtual void UpdateAnimators() {}                                     // 9. animators
    virtual void RebuildLayouts() {}                                      // 11. layout
    virtual void BuildDrawList(DrawList& list) { (void)list; }            // 12. the draw list
    // At shutdown, once every object is gone: drops what refers to objects.
    virtual void Clear() {}
};

class LiveWorld {
public:
    // The live engine's part of type T, or null (no live engine, or it has no such part).
    template <class T>
    static T* Part() {
        return static_cast<T*>(FindPart(&kPartKey<T>));
    }

    // The canvas covers the whole window and is at least the reference resolution in one
    // dimension: scale = min(window width / reference width, window height / reference height)
    // pixels per canvas unit. Without a live engine: the reference size 1080 x 1920 at scale 1.
    static Vec2 CanvasSize();
    static float CanvasScale();
    static Vec2 ReferenceResolution();
    // Ignores sizes that are not positive; a change lays every root out again.
    static void SetReferenceResolution(Vec2 resolution);

    // The backend that measures pictures and texts, or null.
    static IRenderBackend* RenderBackend();

private:
    friend class EngineCore;
    template <class T>
    static inline char kPartKey = 0;  // its address names the part's type
    static WorldPart* FindPart(const void* key);
};

}  // namespace engine
