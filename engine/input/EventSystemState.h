#pragma once
// Engine-internal: pointer state per finger and key state, kept between frames.
namespace engine::detail {
struct EventSystemState {
    void Clear() {}
};
}  // namespace engine::detail
