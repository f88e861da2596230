#pragma once
// Engine-internal: the UI's part of each engine's world (core/LiveWorld.h). It registers the root
// canvases, animators, layout groups and fitters while they are enabled, keeps the event system's
// pointer and key state, and takes the UI's steps of the frame: input (EventSystem.cpp), animators
// (Animator.cpp), layout (Layout.cpp) and the draw list (DrawListBuilder.cpp).
#include <vector>

#include "engine/core/LiveWorld.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystemState.h"

namespace engine {

class Component;
class Canvas;
class Animator;
class LayoutGroup;
class ContentSizeFitter;

namespace detail {

struct LayoutItem {
    Component* c = nullptr;
    int depth = 0;
    bool fitter = false;
};

struct UiWorld final : WorldPart {
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<LayoutGroup>> layoutGroups;
    std::vector<Ref<ContentSizeFitter>> fitters;
    std::vector<LayoutItem> layoutScratch;
    EventSystemState events;

    void DispatchInput(const FrameInput& input) override;
    void UpdateAnimators() override;
    void RebuildLayouts() override;
    void BuildDrawList(DrawList& list) override;
    void Clear() override;
};

// The live engine's UI part, or null.
inline UiWorld* LiveUiWorld() { return LiveWorld::Part<UiWorld>(); }

}  // namespace detail
}  // namespace engine
