/*
 * Defines five frame steps with empty bodies, so calling them changes nothing.
 */
#include "engine/core/detail/Frame.h"
namespace engine::detail {
void DispatchInput(World&, const FrameInput&) {}
void UpdateTweens(World&) {}
void UpdateAnimators(World&) {}
void RebuildLayouts(World&) {}
void BuildDrawList(World&) {}
}  // namespace engine::detail
