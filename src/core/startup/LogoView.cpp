/*
 * Builds a logo from a picture and a text, both created invisible, and plays a timed entrance on
 * them. Start either jumps straight to the finished look or launches separate tweens plus one
 * delayed call. That delayed call, rather than the end of a tween, reports completion. Init and
 * AnimationComplete share the stored callback and the completed flag.
 */
#include "core/startup/LogoView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavik {
namespace {

constexpr float kMarkSize = 520.f;
// The mark starts 312 units wide (520 * 0.6) and grows to 520.
constexpr float kMarkStartScale = 0.6f;
constexpr engine::Color kNameColor = engine::Color::Rgb(0xFFD45C);  // the palette's gold text

}  // namespace

LogoView* LogoView::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("LogoView", parent);
    if (!root) return nullptr;
    root->GetTransform()->StretchToParent();

    engine::GameObject* markGo = engine::GameObject::Create("Mark", root);
    engine::RectTransform* markRt = markGo->GetTransform();
    markRt->SetSize({kMarkSize, kMarkSize});
    markRt->SetAnchoredPosition({0.f, 120.f});
    auto* mark = markGo->AddComponent<engine::Image>();
    mark->SetSprite(MarkPicture);
    mark->preserveAspect = true;
    mark->raycastTarget = false;

    engine::GameObject* nameGo = engine::GameObject::Create("Name", root);
    engine::RectTransform* nameRt = nameGo->GetTransform();
    nameRt->SetSize({800.f, 160.f});
    nameRt->SetAnchoredPosition({0.f, -260.f});
    auto* name = nameGo->AddComponent<engine::Text>();
    name->SetText(StudioName);
    name->SetFont("bold");
    name->SetFontSize(120.f);
    name->alignment = engine::TextAnchor::MiddleCenter;
    name->wrap = false;
    name->SetColor(kNameColor);
    name->raycastTarget = false;

    auto* view = root->AddComponent<LogoView>();
    view->_mark = mark;
    view->_name = name;
    // Hidden until the animation starts, so the first frame never shows the final picture.
    mark->SetAlpha(0.f);
    name->SetAlpha(0.f);
    // Start passes its tweens only end values, so the scale and alphas set here are where the
    // animation begins.
    markRt->SetLocalScale(kMarkStartScale);
    return view;
}

void LogoView::Init(std::function<void()> completeCallback) {
    _animationCompleteCallback = std::move(completeCallback);
    if (_isComplete) AnimationComplete();
}

void LogoView::AnimationComplete() {
    _isComplete = true;
    // The member is emptied before the call, so a callback that calls Init again does not have its
    // new callback wiped afterwards.
    auto callback = std::move(_animationCompleteCallback);
    _animationCompleteCallback = nullptr;
    if (callback) callback();
}

void LogoView::SetDuration(float seconds) {
    // The finite test is needed for infinity, which would pass the comparison with 0 and never
    // finish.
    _duration = (std::isfinite(seconds) && seconds > 0.f) ? seconds : 0.f;
}

void LogoView::ShowFinal() {
    if (engine::Image* mark = _mark.Get()) {
        mark->SetAlpha(1.f);
        mark->GetTransform()->SetLocalScale(1.f);
    }
    if (engine::Text* name = _name.Get()) name->SetAlpha(1.f);
}

void LogoView::Start() {
    if (_duration <= 0.f) {
        // The picture is completed first, so the callback already finds it in its final state.
        ShowFinal();
        AnimationComplete();
        return;
    }
    // The mark takes the first 40 % of the time, the name fades in over the next 30 %, the rest
    // holds the finished picture.
    const float d = _duration;
    if (engine::Image* mark = _mark.Get()) {
        engine::Tweens::Fade(mark, 1.f, d * 0.3f).SetEase(engine::Ease::OutQuad).SetUnscaled();
        engine::Tweens::ScaleTo(mark->GetTransform(), 1.f, d * 0.4f)
            .SetEase(engine::Ease::OutBack)
            .SetUnscaled();
    }
    if (engine::Text* name = _name.Get()) {
        engine::RectTransform* rt = name->GetTransform();
        // The resting position is read before the shift: the name drops from y -260 to -300, then
        // rises back.
        engine::Vec2 end = rt->AnchoredPosition();
        rt->SetAnchoredPosition({end.x, end.y - 40.f});
        // With d = 1.5 the name starts at 0.525 s, while the mark still grows until 0.6 s, and
        // settles at 0.975 s.
        engine::Tweens::Fade(name, 1.f, d * 0.3f)
            .SetDelay(d * 0.35f)
            .SetEase(engine::Ease::OutQuad)
            .SetUnscaled();
        engine::Tweens::MoveAnchored(rt, end, d * 0.3f)
            .SetDelay(d * 0.35f)
            .SetEase(engine::Ease::OutCubic)
            .SetUnscaled();
    }
    // The handle is kept so that OnDestroy can cancel the call, whose lambda holds a raw pointer
    // to this view.
    _endCall = engine::Tweens::DelayedCall(this, d, [this] { AnimationComplete(); }).SetUnscaled();
}

void LogoView::OnDestroy() {
    // A destroyed target already ends its tweens quietly; this only drops the callback.
    _endCall.Kill();
    _animationCompleteCallback = nullptr;
}

}  // namespace tavik
