#pragma once
// Engine-internal: the frame steps that live in other folders (input, tweens, animators, layout,
// drawing), called by Engine::Step in this order.
#include "engine/input/PointerInput.h"

namespace engine::detail {

struct World;

void DispatchInput(World& world, const FrameInput& input);
void UpdateTweens(World& world);
void UpdateAnimators(World& world);
void RebuildLayouts(World& world);
void BuildDrawList(World& world);
// Drops tweens, pointer state and registries (at shutdown).
void ClearSubsystems(World& world);

}  // namespace engine::detail
