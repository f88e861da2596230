/*
 * Shows one cell of a figure, flies it to its place on the board and plays its removal. Init ties
 * the view to a Cell, whose completion event then leads through OnComplete to ClearRoutine, and
 * the routine ends by destroying the object. SetParts has to come before Init, which skips the
 * image, spinner or target mark when its part is missing.
 */
#include "mirrun/views/CellView.h"

#include "core/persistence/PlayerLooks.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/views/TargetView.h"

namespace tavik::mirrun {

void CellView::SetParts(engine::Image* image, RotateNode* rotateNode, engine::Prefab targetTemplate) {
    _image = image;
    _rotateNode = rotateNode;
    _targetTemplate = std::move(targetTemplate);
}

void CellView::Init(Cell& cell, const std::string& sprite, const MirrunGameConfig& config) {
    _cell = cell.weak_from_this();
    _onComplete = cell.OnComplete.Connect([this] { OnComplete(); });
    cell.SetView(this);
    if (RotateNode* r = _rotateNode.Get()) r->SetEnabled(false);
    engine::Image* image = _image.Get();
    if (image) image->SetSprite(sprite);
    if (Target* target = cell.GetTarget()) {
        if (image) image->SetSprite(config.CellTargetSprite());
        if (_targetTemplate.IsValid()) {
            if (engine::GameObject* go = _targetTemplate.Instantiate(GetGameObject())) {
                if (TargetView* tv = go->GetComponent<TargetView>()) {
                    tv->Init(*target, config);
                    _targetView = tv;
                }
            }
        }
    }
}

void CellView::SetParent(engine::RectTransform* parent, engine::Vec2 anchoredPosition) {
    engine::RectTransform* rt = GetTransform();
    // A flight still running would go on writing a position meant for the old parent's space.
    engine::Tweens::Kill(rt);
    rt->SetParent(parent, true);
    // The flight aims at a place in the parent's space, not at a world position: a resize or a
    // rotation of the screen during the flight moves the parent and the target with it.
    engine::Tweens::MoveAnchored(rt, anchoredPosition, FlyDuration);
    engine::Tweens::ScaleTo(rt, 1.f, FlyDuration);
}

void CellView::OnComplete() {
    // An inactive object returns with _clearing still false, so a later call can still start the
    // animation.
    if (_clearing || !GetGameObject()->ActiveInHierarchy()) return;
    _clearing = true;
    _onComplete.Disconnect();
    StartRoutine(ClearRoutine());
}

engine::Routine CellView::ClearRoutine() {
    if (PlayClearSound) PlayClearSound();
    engine::RectTransform* rt = GetTransform();
    rt->SetAsLastSibling();
    // The reference is read again after each wait, because the spinner may be gone by then.
    RotateNode* rotate = _rotateNode.Get();
    if (rotate) rotate->SetEnabled(true);
    co_await engine::WaitSeconds{ClearStartDelay};

    engine::Random& random = engine::Random::Shared();
    const int a = random.Range(0, 100);
    // A draw of 0 to 50 goes left, a higher one right. With a = 50, s = 600 and k = 400, the spin
    // speed is -600 and a cell at x = 100 jumps to x = -300.
    const int d = a <= 50 ? -1 : 1;
    _side = d;
    const int s = random.Range(500, 700);
    const int k = random.Range(300, 500);
    const int y = random.Range(-2500, -2000);
    engine::Tweens::Kill(rt);
    if (PlayerLooks::ReducedMotion()) {
        // Calm: the cell fades where it is instead of spinning away. The same draws of the shared
        // random source as the flight, so a round goes the same way in either look.
        if ((rotate = _rotateNode.Get())) rotate->SetEnabled(false);
        auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>();
        if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
        engine::Tweens::Fade(group, 0.f, CalmFadeDuration);
        co_await engine::WaitSeconds{CalmFadeDuration};
        engine::Object::Destroy(GetGameObject());
        co_return;
    }
    if ((rotate = _rotateNode.Get())) rotate->SetSpeed({0.f, 0.f, static_cast<float>(s * d)});
    // The jump's x is relative to where the cell stands now, while y is an absolute place in the
    // parent's space.
    const float x0 = rt->AnchoredPosition().x;
    engine::Tweens::JumpAnchored(rt, {x0 + static_cast<float>(k * d), static_cast<float>(y)}, JumpPower, 1,
                                 JumpDuration);
    // This outlasts the 1.7 s jump by 0.3 s, so the cell is not destroyed in mid-flight.
    co_await engine::WaitSeconds{ClearEndDelay};
    engine::Object::Destroy(GetGameObject());
}

void CellView::OnDestroy() {
    _onComplete.Disconnect();
    // Another view may have registered with the cell since Init, and its registration must stay.
    if (auto cell = _cell.lock())
        if (cell->View() == this) cell->SetView(nullptr);
}

}  // namespace tavik::mirrun
