#pragma once
// Engine-internal: the running tweens.
namespace engine::detail {
struct TweenManager {
    void Clear() {}
};
}  // namespace engine::detail
