/*
 * Shows a target's picture and, on collection, sends the mark to a task's counter and destroys it.
 * Init links target and view both ways, MoveTo starts the one flight a mark can make, and
 * OnDestroy undoes the link.
 */
#include "mirrun/views/TargetView.h"

#include "core/persistence/PlayerLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/views/TasksView.h"

namespace tavik::mirrun {

void TargetView::Init(Target& target, const MirrunGameConfig& config) {
    // The target must already be owned by a shared_ptr; otherwise this stays empty and OnDestroy
    // cannot unregister the view.
    _target = target.weak_from_this();
    target.SetView(this);
    if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(config.GetTargetSprite(target.Id()));
}

void TargetView::MoveTo(ITaskView& taskView) {
    if (auto* view = dynamic_cast<TaskView*>(&taskView)) MoveTo(view->MoveTarget());
}

void TargetView::MoveTo(engine::RectTransform* destination) {
    if (!destination || _flying) return;
    _flying = true;
    if (PlayFlySound) PlayFlySound();
    engine::RectTransform* rt = GetTransform();
    engine::Tweens::Kill(rt);
    if (PlayerLooks::ReducedMotion()) {
        // Calm: the mark fades where it is; the task's count says it was collected.
        auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>();
        if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
        engine::Ref<engine::GameObject> self(GetGameObject());
        engine::Tweens::Fade(group, 0.f, MoveDuration).OnComplete([self] {
            engine::Object::Destroy(self.Get());
        });
        return;
    }
    // Reparent before working out `to`, since both positions it uses are relative to the parent.
    // Anchored (30, 40) with local (130, -60) gives (-100, 100), the anchored position where local
    // is (0, 0).
    rt->SetParent(destination, true);
    engine::Tweens::PunchScale(rt, {2.f, 2.f}, PunchDuration, 1, 1.f);
    // The anchored position at which the pivot sits on the destination's origin.
    const engine::Vec2 to = rt->AnchoredPosition() - rt->LocalPosition();
    engine::Ref<engine::GameObject> self(GetGameObject());
    engine::Tweens::MoveAnchored(rt, to, MoveDuration).SetDelay(MoveDelay).OnComplete([self] {
        engine::Object::Destroy(self.Get());
    });
}

void TargetView::OnDestroy() {
    // The target may be gone already, or may have been given another view, which must stay
    // registered.
    if (auto target = _target.lock())
        if (target->View() == this) target->SetView(nullptr);
}

}  // namespace tavik::mirrun
