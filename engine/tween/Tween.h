#pragma once
// Tweens: values animated over time, updated once per frame in the tween step of Engine::Step.
//
//   Tweens::MoveAnchored(rt, {0, 200}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([] { ... });
//   Tweens::Fade(group, 0.f, 0.2f).SetUnscaled();           // real time: runs at time scale 0
//   Tweens::Kill(rt);                                        // every tween of that target
//
// A tween waits its delay, then takes its start value from the target (so a later tween starts
// where an earlier one left off), runs `duration` seconds of game time (or real time with
// SetUnscaled) through its easing (default OutQuad), applies its end value and calls OnComplete.
// Targets are checked references: a destroyed target ends its tween quietly (no OnComplete).
// A tween's settings apply if made before its first update (the frame it was created in).
// SetRelative makes the end value an offset from the start value. Tweens created inside a tween
// callback start in the next frame. Killing never calls OnComplete unless `complete` is set, which
// first jumps to the end value. A Tween handle is a weak reference: it stays safe after the end.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ease.h"
#include "engine/base/Math.h"

namespace engine {

class Object;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

namespace detail {
struct TweenState;
}

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenState> s) : _s(std::move(s)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetRelative(bool relative = true);
    // Plays `count` times in all (-1 = forever); Yoyo plays every second round backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // Still waiting or running.
    bool IsActive() const;
    // Ends it; with `complete`, first applies the end value and calls OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    float Duration() const;
    float Delay() const;
    float Elapsed() const;  // seconds run after the delay (within the current loop)

private:
    std::weak_ptr<detail::TweenState> _s;
};

// Chains tweens on one timeline by setting their delays: Append starts after everything added so
// far, Join with the previous Append. Build it right after creating the tweens (before their first
// update); the tweens keep running on their own, so killing them or their targets works as usual.
//   TweenSequence seq;
//   seq.Append(Tweens::ScaleTo(rt, 1.2f, 0.1f)).Append(Tweens::ScaleTo(rt, 1.f, 0.1f))
//      .Join(Tweens::Fade(group, 1.f, 0.1f)).AppendCallback([] { ... });
class TweenSequence {
public:
    TweenSequence& Append(Tween tween);
    TweenSequence& Join(Tween tween);
    TweenSequence& AppendInterval(float seconds);
    // Calls `callback` when the timeline reaches this point (on `target`'s life, if given).
    TweenSequence& AppendCallback(std::function<void()> callback, Object* target = nullptr);
    TweenSequence& SetUnscaled(bool unscaled = true);
    // Seconds from the start to the end of the last part.
    float Duration() const { return _end; }
    // Ends every part (completing them jumps each to its end, in order).
    void Kill(bool complete = false);

private:
    std::vector<Tween> _parts;
    float _lastStart = 0.f;
    float _end = 0.f;
    bool _unscaled = false;
};

class Tweens {
public:
    // RectTransform
    static Tween MoveAnchored(RectTransform* rt, Vec2 to, float duration);
    static Tween MoveAnchoredX(RectTransform* rt, float to, float duration);
    static Tween MoveAnchoredY(RectTransform* rt, float to, float duration);
    static Tween MoveWorld(RectTransform* rt, Vec2 to, float duration);  // world position of the pivot
    // Additive moves: each frame adds its own share of `by`, so several such tweens on the same
    // object (each with its own easing) combine instead of overriding one another.
    static Tween MoveWorldBy(RectTransform* rt, Vec2 by, float duration);
    static Tween MoveAnchoredBy(RectTransform* rt, Vec2 by, float duration);
    static Tween SizeTo(RectTransform* rt, Vec2 sizeDelta, float duration);
    static Tween ScaleTo(RectTransform* rt, Vec2 scale, float duration);
    static Tween ScaleTo(RectTransform* rt, float scale, float duration) {
        return ScaleTo(rt, Vec2{scale, scale}, duration);
    }
    static Tween RotateTo(RectTransform* rt, float degrees, float duration);
    // Shakes the scale around its current value: `punch` is the largest offset, `vibrato` the
    // number of swings, `elasticity` (0..1) how far it swings back past the start. Ends at the start.
    static Tween PunchScale(RectTransform* rt, Vec2 punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
    static Tween PunchAnchored(RectTransform* rt, Vec2 punch, float duration, int vibrato = 10,
                               float elasticity = 1.f);
    // Moves the anchored position to `to` (easing the progress) along `jumps` arcs of height
    // `power` above the straight line.
    static Tween JumpAnchored(RectTransform* rt, Vec2 to, float power, int jumps, float duration);

    // Colours and fills
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween ColorTo(Graphic* graphic, Color to, float duration);
    static Tween FillTo(Image* image, float amount, float duration);

    // A float from `from` to `to` handed to `setter` each frame; `target` (optional) ends it when
    // destroyed and identifies it for Kill.
    static Tween FloatTo(Object* target, float from, float to, float duration,
                         std::function<void(float)> setter);
    // Calls `callback` after `delay` seconds (as a tween: SetUnscaled, Kill by target work).
    static Tween DelayedCall(Object* target, float delay, std::function<void()> callback);

    // Ends every tween of `target` (for a game object: also those of its components); returns how many. With
    // `complete`, they jump to their ends and call OnComplete.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();
};

}  // namespace engine
