/*
 * Answers questions about the live engine's world by looking up the current world on each call,
 * and falls back to null or default canvas values when there is none.
 */
#include "engine/core/LiveWorld.h"

#include "engine/core/detail/World.h"

namespace engine {

namespace {
constexpr Vec2 kDefaultCanvas{1080.f, 1920.f};
}

// Keys are compared by address, and the first match wins.
WorldPart* LiveWorld::FindPart(const void* key) {
    detail::World* w = detail::CurrentWorld();
    if (!w) return nullptr;
    for (const auto& p : w->parts)
        if (p.key == key) return p.part.get();
    return nullptr;
}

Vec2 LiveWorld::CanvasSize() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->canvasSize : kDefaultCanvas;
}

float LiveWorld::CanvasScale() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->canvasScale : 1.f;
}

Vec2 LiveWorld::ReferenceResolution() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->referenceResolution : kDefaultCanvas;
}

void LiveWorld::SetReferenceResolution(Vec2 resolution) {
    detail::World* w = detail::CurrentWorld();
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!w || !(resolution.x > 0.f) || !(resolution.y > 0.f)) return;
    if (resolution == w->referenceResolution) return;
    w->referenceResolution = resolution;
    // The screen size itself is unchanged; passing it in again applies the new reference.
    w->SetScreenSize(w->screenSize, true);
}

IRenderBackend* LiveWorld::RenderBackend() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->backend : nullptr;
}

}  // namespace engine
