#pragma once
// TargetView: the mark of a target on a cell. It is a child of its cell view, so it travels with
// the cell; when the target is collected it leaves the cell and flies to its task's counter,
// then destroys itself (1.5 s after the clear).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "mirrun/rules/Cell.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace tavik::mirrun {

class MirrunGameConfig;

class TargetView final : public engine::Component, public ITargetView {
public:
    static constexpr float PunchDuration = 1.f;
    static constexpr float MoveDelay = 0.5f;
    static constexpr float MoveDuration = 1.f;

    void SetIcon(engine::Image* icon) { _iconImage = icon; }
    // Optional sound played when the flight starts.
    std::function<void()> PlayFlySound;

    // Binds to the target (weakly), registers as its view and shows the target's picture.
    void Init(Target& target, const MirrunGameConfig& config);
    // Flies to the task view's MoveTarget (nothing for a view of another kind).
    void MoveTo(ITaskView& taskView) override;
    // Moves under `destination` keeping the world position, punches the scale by (2, 2) over 1 s
    // and, after 0.5 s, moves to the destination's origin over 1 s; then destroys itself.
    void MoveTo(engine::RectTransform* destination);

    bool IsFlying() const { return _flying; }
    Target* GetTarget() const { return _target.lock().get(); }
    engine::Image* GetIcon() const { return _iconImage.Get(); }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _iconImage;
    std::weak_ptr<Target> _target;
    bool _flying = false;
};

}  // namespace tavik::mirrun
