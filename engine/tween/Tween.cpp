/*
 * Animates values over time: a factory builds a state with capture and apply functions, and the
 * manager steps it once per frame until it ends. New and Create put the state in the manager's
 * list, and the caller gets a weak handle whose setters edit it. Update counts down the delay,
 * calls Start once for the start value, then writes the progress through apply. Ending a tween
 * only sets its finished flag; the entry is erased outside the update loop, so callbacks may
 * create or kill tweens. A sequence only sets the delays of its parts.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace detail {

// The list holds the owning reference; handles are weak. `targetKey` is only compared, and
// `hasTarget` tells a tween made without a target from one whose target has died, as both have an
// empty reference.
std::shared_ptr<TweenState> TweenManager::Create(Object* target, float duration) {
    auto t = std::make_shared<TweenState>();
    t->id = nextId++;
    if (target) {
        t->target = Ref<Object>(target);
        t->targetKey = target;
        t->hasTarget = true;
    }
    // A negative, NaN or infinite duration becomes 0, which completes a round in its first running
    // update.
    t->duration = std::isfinite(duration) && duration > 0.f ? duration : 0.f;
    tweens.push_back(t);
    return t;
}

namespace {
// Runs once per tween. Capture comes first because the relative step needs `from` to turn the
// offset into an absolute end: from 10 with offset 5 gives 15. Later rounds reuse these values, so
// loops do not drift.
void Start(TweenState& t) {
    t.started = true;
    if (t.capture) t.capture(t);
    if (t.relative)
        for (int i = 0; i < 4; ++i) t.to.v[i] += t.from.v[i];
}

bool TargetGone(const TweenState& t) { return t.hasTarget && !t.target.Get(); }

void EraseFinished(std::vector<std::shared_ptr<TweenState>>& tweens) {
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                [](const std::shared_ptr<TweenState>& t) { return t->finished; }),
                 tweens.end());
}
}  // namespace

// Leaves the entry in the list for a later erase. With a dead target nothing is applied and no
// callback runs, even if `complete` is set.
void TweenManager::Finish(TweenState& t, bool complete) {
    if (t.finished) return;
    if (complete && !TargetGone(t)) {
        // A tween still in its delay has no start value yet, and apply needs one.
        if (!t.started) Start(t);
        // An even number of Yoyo rounds ends where it began: 2 rounds end at 0, 3 at 1. An endless
        // one jumps to 1.
        bool backwards = t.loopType == LoopType::Yoyo && t.loops > 0 && (t.loops % 2) == 0;
        float end = backwards ? 0.f : 1.f;
        if (t.apply) t.apply(t, end, end);
        // Set before the callback, so a Kill of this tween from inside OnComplete returns at once.
        t.finished = true;
        if (t.onComplete) t.onComplete();
        return;
    }
    t.finished = true;
}

// The list may grow during the loop and move its storage, but `t` points at the state itself, and
// nothing is erased while `updating` is set.
void TweenManager::Update(float dt, float unscaledDt) {
    updating = true;
    size_t n = tweens.size();  // tweens created by callbacks below start next frame
    for (size_t i = 0; i < n; ++i) {
        TweenState* t = tweens[i].get();
        if (t->finished) continue;
        if (TargetGone(*t)) {
            t->finished = true;  // the target died: end quietly
            continue;
        }
        float d = t->unscaled ? unscaledDt : dt;
        if (t->delayLeft > 0.f) {
            t->delayLeft -= d;
            if (t->delayLeft > 0.f) continue;
            // The rest of the frame counts as running time: with 0.01 s of delay left and a 0.016
            // s frame, the tween starts 0.006 s in.
            d = -t->delayLeft;
            t->delayLeft = 0.f;
        }
        if (!t->started) Start(*t);
        t->elapsed += d;
        bool roundDone = t->duration <= 0.f || t->elapsed >= t->duration;
        float raw = t->duration > 0.f ? std::min(t->elapsed / t->duration, 1.f) : 1.f;
        // Odd Yoyo rounds run from 1 to 0. The ease is evaluated on the reversed progress, so the
        // way back retraces the same curve.
        bool backwards = t->loopType == LoopType::Yoyo && (t->loopsDone % 2) == 1;
        float p = backwards ? 1.f - raw : raw;
        if (t->apply) t->apply(*t, p, EvaluateEase(t->ease, p));
        if (t->onUpdate) t->onUpdate();
        if (t->finished) continue;  // killed by its own callback
        if (!roundDone) continue;
        ++t->loopsDone;
        if (t->loops < 0 || t->loopsDone < t->loops) {
            // Carries the overshoot into the next round to keep the pace: a 0.5 s tween at 0.6 s
            // goes on at 0.1 s.
            t->elapsed = t->duration > 0.f ? std::fmod(t->elapsed - t->duration, t->duration) : 0.f;
            continue;
        }
        t->finished = true;
        if (t->onComplete) t->onComplete();
    }
    updating = false;
    EraseFinished(tweens);
}

// Matches by address first. For a game object it also looks up the live component behind each
// tween and compares its owner. Called during an update, it leaves the erase to Update.
int TweenManager::Kill(const Object* target, bool complete) {
    int n = 0;
    // A game object also matches the tweens of its components.
    const auto* go = dynamic_cast<const GameObject*>(target);
    auto matches = [&](const TweenState* t) {
        if (t->targetKey == target) return true;
        if (!go) return false;
        const auto* c = dynamic_cast<const Component*>(t->target.Get());
        return c && c->GetGameObject() == go;
    };
    // Index loop: completion callbacks may create tweens.
    for (size_t i = 0; i < tweens.size(); ++i) {
        TweenState* t = tweens[i].get();
        if (t->finished || !t->hasTarget || !matches(t)) continue;
        Finish(*t, complete);
        ++n;
    }
    if (!updating) EraseFinished(tweens);
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
        TweenState* t = tweens[i].get();
        if (t->finished) continue;
        Finish(*t, complete);
        ++n;
    }
    if (!updating) EraseFinished(tweens);
    return n;
}

// Ends everything without end values or OnComplete. During an update it only sets the flags,
// because Update still indexes the list and erases afterwards.
void TweenManager::Clear() {
    for (auto& t : tweens) t->finished = true;
    if (!updating) tweens.clear();
}

void TweenManager::UpdateTweens() { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

}  // namespace detail

// ---- Tween handle ----

Tween& Tween::SetDelay(float seconds) {
    // Ignored once started, as the wait is then over; before that it restarts the whole wait. An
    // empty or expired handle is ignored too, so chaining on a failed factory's result does
    // nothing.
    if (auto s = _s.lock(); s && !s->started) {
        s->delay = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
        s->delayLeft = s->delay;
    }
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto s = _s.lock()) s->ease = ease;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = _s.lock()) s->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (auto s = _s.lock(); s && !s->started) s->relative = relative;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto s = _s.lock()) {
        // Any negative count is stored as -1, and 0 becomes 1, so at least one round plays.
        s->loops = count < 0 ? -1 : std::max(count, 1);
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = _s.lock()) s->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = _s.lock()) s->onUpdate = std::move(callback);
    return *this;
}
bool Tween::IsActive() const {
    auto s = _s.lock();
    return s && !s->finished && !(s->hasTarget && !s->target.Get());
}
void Tween::Kill(bool complete) {
    // The local shared pointer keeps the state alive while its callbacks run.
    auto s = _s.lock();
    detail::TweenManager* m = detail::LiveTweens();
    if (s && m) m->Finish(*s, complete);
}
float Tween::Duration() const {
    auto s = _s.lock();
    return s ? s->duration : 0.f;
}
float Tween::Delay() const {
    auto s = _s.lock();
    return s ? s->delay : 0.f;
}

float Tween::Elapsed() const {
    auto s = _s.lock();
    return s ? s->elapsed : 0.f;
}

// ---- TweenSequence ----

TweenSequence& TweenSequence::Append(Tween tween) {
    // The tween's own delay becomes a gap after the current end. After a first 0.1 s tween, a
    // second one with its own delay of 0.05 gets delay 0.15 and moves the end to 0.25. A looping
    // tween counts as one round.
    float own = tween.Delay();
    tween.SetDelay(_end + own).SetUnscaled(_unscaled);
    _lastStart = _end + own;
    _end = std::max(_end, _lastStart + tween.Duration());
    _parts.push_back(std::move(tween));
    return *this;
}

TweenSequence& TweenSequence::Join(Tween tween) {
    // Measured from `_lastStart`, which already includes the appended tween's own delay. It is not
    // changed here, so several joins share one start; the end moves only if this part outlasts the
    // rest.
    float own = tween.Delay();
    tween.SetDelay(_lastStart + own).SetUnscaled(_unscaled);
    _end = std::max(_end, _lastStart + own + tween.Duration());
    _parts.push_back(std::move(tween));
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // Moves only the end, so a Join right after an interval still lines up with the part before
    // it.
    if (std::isfinite(seconds) && seconds > 0.f) _end += seconds;
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback, Object* target) {
    // A zero-length tween delayed to this point. It sets `_lastStart`, so a following Join starts
    // with the callback.
    Tween t = Tweens::DelayedCall(target, 0.f, std::move(callback));
    t.SetDelay(_end).SetUnscaled(_unscaled);
    _lastStart = _end;
    _parts.push_back(std::move(t));
    return *this;
}

TweenSequence& TweenSequence::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    for (Tween& t : _parts) t.SetUnscaled(unscaled);
    return *this;
}

void TweenSequence::Kill(bool complete) {
    for (Tween& t : _parts) t.Kill(complete);
}

// ---- Factories ----

namespace {

using detail::TweenState;
using detail::TweenValue;

// Returns null when no engine is live, and the factories then return an empty handle. The target
// may be null here, so factories that need one check it first.
std::shared_ptr<TweenState> New(Object* target, float duration, const char* what) {
    detail::TweenManager* m = detail::LiveTweens();
    if (!m) {
        Log::Error(Format("Tweens.{0}: no engine", what));
        return nullptr;
    }
    return m->Create(target, duration);
}

// Not clamped, so an eased fraction above 1 goes past `b`: 0 to 10 at 1.1 gives 11.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

TweenValue V(float x, float y = 0.f, float z = 0.f, float q = 0.f) {
    TweenValue v;
    v.v[0] = x;
    v.v[1] = y;
    v.v[2] = z;
    v.v[3] = q;
    return v;
}

// A two-float property of a RectTransform.
template <typename Get, typename Set>
Tween Vec2Tween(RectTransform* rt, Vec2 to, float duration, const char* what, Get get, Set set) {
    // The lambdas hold a raw pointer, which Update and Finish reach only after checking that the
    // target is alive. The start value is read in capture, not here, so it includes changes made
    // during the delay.
    if (!rt) return {};
    auto s = New(rt, duration, what);
    if (!s) return {};
    s->to = V(to.x, to.y);
    s->capture = [rt, get](TweenState& t) {
        Vec2 v = get(rt);
        t.from = V(v.x, v.y);
    };
    s->apply = [rt, set](TweenState& t, float, float e) {
        set(rt, Vec2{Lerp(t.from.v[0], t.to.v[0], e), Lerp(t.from.v[1], t.to.v[1], e)});
    };
    return Tween(s);
}

// A one-float property of `target`: `get` reads the start value, `set` writes the eased one.
template <typename T, typename Get, typename Set>
Tween FloatTween(T* target, float to, float duration, const char* what, Get get, Set set) {
    if (!target) return {};
    auto s = New(target, duration, what);
    if (!s) return {};
    s->to = V(to);
    s->capture = [target, get](TweenState& t) { t.from = V(get(target)); };
    s->apply = [target, set](TweenState& t, float, float e) { set(target, Lerp(t.from.v[0], t.to.v[0], e)); };
    return Tween(s);
}

// A sine of `vibrato` half swings, fading by 1 - t. With 10 swings, t = 0.05 gives 0.95 and t =
// 0.15 gives -0.85, which `elasticity` then scales, 0 removing it. Both ends return exactly 0, so
// the last apply restores the start value.
float Punch(float t, int vibrato, float elasticity) {
    if (t <= 0.f || t >= 1.f) return 0.f;
    constexpr float kPi = 3.14159265358979323846f;
    float swing = std::sin(t * static_cast<float>(std::max(vibrato, 1)) * kPi);
    if (swing < 0.f) swing *= std::clamp(elasticity, 0.f, 1.f);
    return swing * (1.f - t);
}

// Shakes a two-float property of a RectTransform around its start value: `to` holds the punch
// itself, scaled by Punch() over the raw progress.
template <typename Get, typename Set>
Tween PunchTween(RectTransform* rt, Vec2 punch, float duration, int vibrato, float elasticity,
                 const char* what, Get get, Set set) {
    if (!rt) return {};
    auto s = New(rt, duration, what);
    if (!s) return {};
    s->to = V(punch.x, punch.y);
    s->ease = Ease::Linear;
    // Start runs capture before it tests `relative`, so clearing the flag here keeps the start
    // value from being added to the punch.
    s->capture = [rt, get](TweenState& t) {
        Vec2 v = get(rt);
        t.from = V(v.x, v.y);
        t.relative = false;  // `to` holds the punch itself
    };
    s->apply = [rt, vibrato, elasticity, set](TweenState& t, float p, float) {
        float k = Punch(p, vibrato, elasticity);
        set(rt, Vec2{t.from.v[0] + t.to.v[0] * k, t.from.v[1] + t.to.v[1] * k});
    };
    return Tween(s);
}

}  // namespace

Tween Tweens::MoveAnchored(RectTransform* rt, Vec2 to, float duration) {
    return Vec2Tween(
        rt, to, duration, "MoveAnchored", [](RectTransform* r) { return r->AnchoredPosition(); },
        [](RectTransform* r, Vec2 v) { r->SetAnchoredPosition(v); });
}

Tween Tweens::MoveAnchoredX(RectTransform* rt, float to, float duration) {
    return FloatTween(
        rt, to, duration, "MoveAnchoredX", [](RectTransform* r) { return r->AnchoredPosition().x; },
        [](RectTransform* r, float x) {
            // The other axis is read back each frame, so an X and a Y tween can run together.
            r->SetAnchoredPosition({x, r->AnchoredPosition().y});
        });
}

Tween Tweens::MoveAnchoredY(RectTransform* rt, float to, float duration) {
    return FloatTween(
        rt, to, duration, "MoveAnchoredY", [](RectTransform* r) { return r->AnchoredPosition().y; },
        [](RectTransform* r, float y) {
            r->SetAnchoredPosition({r->AnchoredPosition().x, y});
        });
}

Tween Tweens::MoveWorld(RectTransform* rt, Vec2 to, float duration) {
    return Vec2Tween(
        rt, to, duration, "MoveWorld", [](RectTransform* r) { return r->WorldPosition(); },
        [](RectTransform* r, Vec2 v) { r->SetWorldPosition(v); });
}

namespace {
// Applies the change of the eased progress since the last frame; `world` picks the position kind.
Tween AdditiveMove(RectTransform* rt, Vec2 by, float duration, bool world) {
    if (!rt) return {};
    auto s = New(rt, duration, world ? "MoveWorldBy" : "MoveAnchoredBy");
    if (!s) return {};
    s->to = V(by.x, by.y);
    s->capture = [](TweenState& t) {
        t.from = V(0.f, 0.f, 0.f);  // v[2]: the eased progress already applied
        t.relative = false;
    };
    s->apply = [rt, world](TweenState& t, float, float e) {
        // Adds only the change since the last frame: with 100 to cover, going from 0.3 to 0.5
        // moves 20. The steps add up to `by` at e = 1, and a falling `e` in a Yoyo round takes
        // distance back.
        float step = e - t.from.v[2];
        t.from.v[2] = e;
        Vec2 d{t.to.v[0] * step, t.to.v[1] * step};
        if (world)
            rt->SetWorldPosition(rt->WorldPosition() + d);
        else
            rt->SetAnchoredPosition(rt->AnchoredPosition() + d);
    };
    return Tween(s);
}
}  // namespace

Tween Tweens::MoveWorldBy(RectTransform* rt, Vec2 by, float duration) {
    return AdditiveMove(rt, by, duration, true);
}
Tween Tweens::MoveAnchoredBy(RectTransform* rt, Vec2 by, float duration) {
    return AdditiveMove(rt, by, duration, false);
}

Tween Tweens::SizeTo(RectTransform* rt, Vec2 sizeDelta, float duration) {
    return Vec2Tween(
        rt, sizeDelta, duration, "SizeTo", [](RectTransform* r) { return r->SizeDelta(); },
        [](RectTransform* r, Vec2 v) { r->SetSizeDelta(v); });
}

Tween Tweens::ScaleTo(RectTransform* rt, Vec2 scale, float duration) {
    return Vec2Tween(
        rt, scale, duration, "ScaleTo", [](RectTransform* r) { return r->LocalScale(); },
        [](RectTransform* r, Vec2 v) { r->SetLocalScale(v); });
}

Tween Tweens::RotateTo(RectTransform* rt, float degrees, float duration) {
    return FloatTween(
        rt, degrees, duration, "RotateTo", [](RectTransform* r) { return r->LocalRotation(); },
        [](RectTransform* r, float v) { r->SetLocalRotation(v); });
}

Tween Tweens::PunchScale(RectTransform* rt, Vec2 punch, float duration, int vibrato, float elasticity) {
    return PunchTween(
        rt, punch, duration, vibrato, elasticity, "PunchScale",
        [](RectTransform* r) { return r->LocalScale(); },
        [](RectTransform* r, Vec2 v) { r->SetLocalScale(v); });
}

Tween Tweens::PunchAnchored(RectTransform* rt, Vec2 punch, float duration, int vibrato, float elasticity) {
    return PunchTween(
        rt, punch, duration, vibrato, elasticity, "PunchAnchored",
        [](RectTransform* r) { return r->AnchoredPosition(); },
        [](RectTransform* r, Vec2 v) { r->SetAnchoredPosition(v); });
}

Tween Tweens::JumpAnchored(RectTransform* rt, Vec2 to, float power, int jumps, float duration) {
    if (!rt) return {};
    auto s = New(rt, duration, "JumpAnchored");
    if (!s) return {};
    s->to = V(to.x, to.y);
    s->capture = [rt](TweenState& t) {
        Vec2 v = rt->AnchoredPosition();
        t.from = V(v.x, v.y);
    };
    int n = std::max(jumps, 1);
    s->apply = [rt, power, n](TweenState& t, float p, float e) {
        float x = Lerp(t.from.v[0], t.to.v[0], e);
        float y = Lerp(t.from.v[1], t.to.v[1], e);
        // Each jump is a parabola over an equal share of the raw progress.
        float f = p * static_cast<float>(n);
        // With 2 jumps, p = 0.25 gives f = 0.5, the peak, where 4 * 0.5 * 0.5 = 1 times `power`; p
        // = 0.5 wraps to 0, the landing in between. The straight line follows the ease instead.
        f -= std::floor(f);
        if (p >= 1.f) f = 0.f;
        y += power * 4.f * f * (1.f - f);
        rt->SetAnchoredPosition({x, y});
    };
    return Tween(s);
}

Tween Tweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return FloatTween(
        group, alpha, duration, "Fade", [](CanvasGroup* g) { return g->alpha; },
        [](CanvasGroup* g, float a) { g->SetAlpha(a); });
}

Tween Tweens::Fade(Graphic* graphic, float alpha, float duration) {
    return FloatTween(
        graphic, alpha, duration, "Fade", [](Graphic* g) { return g->GetAlpha(); },
        [](Graphic* g, float a) { g->SetAlpha(a); });
}

Tween Tweens::ColorTo(Graphic* graphic, Color to, float duration) {
    if (!graphic) return {};
    auto s = New(graphic, duration, "ColorTo");
    if (!s) return {};
    s->to = V(to.r, to.g, to.b, to.a);
    s->capture = [graphic](TweenState& t) {
        Color c = graphic->GetColor();
        t.from = V(c.r, c.g, c.b, c.a);
    };
    s->apply = [graphic](TweenState& t, float, float e) {
        graphic->SetColor(Color{Lerp(t.from.v[0], t.to.v[0], e), Lerp(t.from.v[1], t.to.v[1], e),
                                Lerp(t.from.v[2], t.to.v[2], e), Lerp(t.from.v[3], t.to.v[3], e)});
    };
    return Tween(s);
}

Tween Tweens::FillTo(Image* image, float amount, float duration) {
    return FloatTween(
        image, amount, duration, "FillTo", [](Image* i) { return i->GetFillAmount(); },
        [](Image* i, float a) { i->SetFillAmount(a); });
}

Tween Tweens::FloatTo(Object* target, float from, float to, float duration,
                      std::function<void(float)> setter) {
    // A null target is allowed. There is no capture, so `from` is fixed now instead of being read
    // after the delay.
    auto s = New(target, duration, "FloatTo");
    if (!s) return {};
    s->from = V(from);
    s->to = V(to);
    s->apply = [setter = std::move(setter)](TweenState& t, float, float e) {
        if (setter) setter(Lerp(t.from.v[0], t.to.v[0], e));
    };
    return Tween(s);
}

Tween Tweens::DelayedCall(Object* target, float delay, std::function<void()> callback) {
    // The wait is stored as the duration, so Duration() reports it and SetDelay adds to it. The
    // callback is the tween's OnComplete: setting another replaces it, and a completing Kill runs
    // it early.
    auto s = New(target, delay, "DelayedCall");
    if (!s) return {};
    s->ease = Ease::Linear;
    s->onComplete = std::move(callback);
    return Tween(s);
}

int Tweens::Kill(const Object* target, bool complete) {
    detail::TweenManager* m = detail::LiveTweens();
    return m && target ? m->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    detail::TweenManager* m = detail::LiveTweens();
    return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    // Unlike Kill, a game object does not match tweens of its components here. Tweens still in
    // their delay count.
    detail::TweenManager* m = detail::LiveTweens();
    if (!m || !target) return false;
    for (auto& t : m->tweens)
        if (!t->finished && t->hasTarget && t->targetKey == target && t->target.Get()) return true;
    return false;
}

int Tweens::ActiveCount() {
    detail::TweenManager* m = detail::LiveTweens();
    if (!m) return 0;
    int n = 0;
    for (auto& t : m->tweens) n += t->finished ? 0 : 1;
    return n;
}

}  // namespace engine
