/*
 * Animates sizes, positions, scales, fill amounts, colours and plain numbers over time as
 * coroutines. Each animation is described by a Track, and Run drives it through delay, start, one
 * step per frame and exact end. Rectangle animations get their Track from RectTrack and pass
 * through RunRect, colour lists pass through Colors, and the rest build their Track in place.
 * Targets are held as Ref, so one destroyed midway ends its routine early or is skipped, depending
 * on the routine.
 */
#include "util/TweenRoutine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace tavik {

namespace {

using engine::Color;
using engine::Ref;
using engine::Routine;
using engine::Vec2;

// One tweened property: Begin records the start (false: the target is gone), Apply sets the value
// for a raw progress u = t / duration, Finish sets the exact end value. Apply and Finish answer
// false when the target is gone.
struct Track {
    std::function<bool()> Begin;
    std::function<bool(float u)> Apply;
    std::function<bool()> Finish;
};

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Keeps t / duration defined for a zero or negative duration. Such a tween still applies its start
// value, waits one frame and then finishes.
float Safe(float duration) { return duration > 0.f ? duration : 1e-6f; }

Vec2 Lerp(Vec2 a, Vec2 b, float u) { return a + (b - a) * Clamp01(u); }

// The shared pattern: delay, begin, steps while t <= duration, exact end. Returns through `done`
// whether it reached the end (false: the target went away).
Routine Run(Track track, float duration, float delay, bool unscaled, bool* done) {
    // Cleared first, so that each early exit below leaves it false.
    if (done) *done = false;
    if (delay > 0.f) co_await engine::WaitSeconds{delay};
    // Runs after the delay, so the start value is the one the target has when the movement begins,
    // not when the routine was made.
    if (!track.Begin()) co_return;
    duration = Safe(duration);
    float t = 0.f;
    // The step comes before the clock advances, so the first one has u = 0. With a duration of 1
    // and frames of 0.4 s, u is 0, 0.4 and 0.8; t then reaches 1.2, the loop ends and Finish
    // supplies the exact end that no step hit.
    while (t <= duration) {
        if (!track.Apply(t / duration)) co_return;
        // The choice of clock concerns the steps only; the delay above uses WaitSeconds either
        // way.
        t += unscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    if (!track.Finish()) co_return;
    if (done) *done = true;
}

// A property of a rectangle, read by `get` and written by `set`.
template <typename Get, typename Set>
Track RectTrack(engine::RectTransform* rt, Vec2 to, Get get, Set set) {
    // The three lambdas outlive this call and copy what they capture. Sharing the start through a
    // pointer lets Apply see what Begin stored; a plain copied Vec2 would give each lambda its
    // own.
    auto ref = std::make_shared<Ref<engine::RectTransform>>(rt);
    auto start = std::make_shared<Vec2>();
    return Track{[=] {
                     if (!*ref) return false;
                     *start = get(ref->Get());
                     return true;
                 },
                 [=](float u) {
                     if (!*ref) return false;
                     set(ref->Get(), Lerp(*start, to, u));
                     return true;
                 },
                 [=] {
                     if (!*ref) return false;
                     set(ref->Get(), to);
                     return true;
                 }};
}

Routine RunRect(Track track, float duration, float delay, TweenRoutine::Callback end) {
    bool done = false;
    // done lives in this coroutine's frame, which stays in place while Run is awaited, so the
    // pointer remains valid.
    co_await Run(std::move(track), duration, delay, false, &done);
    if (!done) co_return;
    // The callback runs only after the exact end value is set; a target lost on the way skips it.
    // The extra frame comes after the callback, so an awaiting routine continues one frame later.
    if (end) end();
    co_await engine::NextFrame{};
}

// Colours of several graphics from `from` to `to` (per graphic).
Routine Colors(std::vector<Ref<engine::Graphic>> graphics, std::vector<Color> from, std::vector<Color> to,
               float duration, bool* done) {
    // The lambdas capture this coroutine's parameters by reference, which holds because Run is
    // awaited before the frame ends. from and to need an entry for each graphic, as all three
    // lists share the index. Destroyed graphics are skipped and the steps still answer true, so
    // the full time passes even when none is left.
    Track track{[] { return true; },
                [&](float u) {
                    for (size_t i = 0; i < graphics.size(); ++i)
                        if (engine::Graphic* g = graphics[i].Get())
                            g->SetColor(Color::Lerp(from[i], to[i], Clamp01(u)));
                    return true;
                },
                [&] {
                    for (size_t i = 0; i < graphics.size(); ++i)
                        if (engine::Graphic* g = graphics[i].Get()) g->SetColor(to[i]);
                    return true;
                }};
    co_await Run(std::move(track), duration, 0.f, false, done);
}

bool AnyAlive(const std::vector<Ref<engine::Graphic>>& graphics) {
    return std::any_of(graphics.begin(), graphics.end(), [](const auto& g) { return bool(g); });
}

}  // namespace

Routine TweenRoutine::SizeTo(engine::RectTransform* rt, Vec2 toSize, float duration, Callback callbackEnd,
                             float delay) {
    // Not a coroutine itself: the Track is built during the call and RunRect's routine is handed
    // back.
    return RunRect(RectTrack(
                       rt, toSize, [](engine::RectTransform* r) { return r->Size(); },
                       [](engine::RectTransform* r, Vec2 v) { r->SetSize(v); }),
                   duration, delay, std::move(callbackEnd));
}

Routine TweenRoutine::MoveTo(engine::RectTransform* rt, Vec2 toPos, float duration, Callback callbackEnd,
                             float delay) {
    return RunRect(RectTrack(
                       rt, toPos, [](engine::RectTransform* r) { return r->AnchoredPosition(); },
                       [](engine::RectTransform* r, Vec2 v) { r->SetAnchoredPosition(v); }),
                   duration, delay, std::move(callbackEnd));
}

Routine TweenRoutine::MoveToWorld(engine::RectTransform* tr, Vec2 toPos, float duration, Callback callbackEnd,
                                  float delay) {
    // Start and target are both world positions, so a parent that moves meanwhile does not shift
    // the path.
    return RunRect(RectTrack(
                       tr, toPos, [](engine::RectTransform* r) { return r->WorldPosition(); },
                       [](engine::RectTransform* r, Vec2 v) { r->SetWorldPosition(v); }),
                   duration, delay, std::move(callbackEnd));
}

// The target has two axes, so x and y may scale differently. The empty callback is skipped by
// RunRect.
Routine TweenRoutine::LocalScaleTo(engine::RectTransform* tr, Vec2 toScale, float duration, float delay) {
    return RunRect(RectTrack(
                       tr, toScale, [](engine::RectTransform* r) { return r->LocalScale(); },
                       [](engine::RectTransform* r, Vec2 v) { r->SetLocalScale(v); }),
                   duration, delay, {});
}

Routine TweenRoutine::JumpTo(engine::RectTransform* rt, float height, float duration, float delay) {
    Ref<engine::RectTransform> ref(rt);
    Vec2 start{};
    Track track{[&] {
                    if (!ref) return false;
                    start = ref->AnchoredPosition();
                    return true;
                },
                [&](float u) {
                    if (!ref) return false;
                    // The sine is 0 at both ends and the factor u delays the peak. For a height of
                    // 100 the lift is 50 at u = 0.5 and about 53 at 0.75; the highest point is
                    // about 58, near u = 0.65, so the full height is not reached.
                    const float lift = height * Clamp01(u) * std::sin(std::numbers::pi_v<float> * u);
                    ref->SetAnchoredPosition(start + Vec2{0.f, lift});
                    return true;
                },
                [&] {
                    if (!ref) return false;
                    // A jump ends where it began, which also removes the lift left by the last
                    // step.
                    ref->SetAnchoredPosition(start);
                    return true;
                }};
    bool done = false;
    co_await Run(std::move(track), duration, delay, false, &done);
    if (done) co_await engine::NextFrame{};
}

Routine TweenRoutine::FillAmount(engine::Image* img, float toValue, float duration, float delay,
                                 Callback callback) {
    Ref<engine::Image> ref(img);
    float start = 0.f;
    Track track{[&] {
                    if (!ref) return false;
                    start = ref->GetFillAmount();
                    return true;
                },
                [&](float u) {
                    if (!ref) return false;
                    // Clamping u keeps the fill between start and toValue, whichever of them is
                    // larger.
                    ref->SetFillAmount(start + (toValue - start) * Clamp01(u));
                    return true;
                },
                [&] {
                    if (!ref) return false;
                    ref->SetFillAmount(toValue);
                    return true;
                }};
    bool done = false;
    co_await Run(std::move(track), duration, delay, false, &done);
    if (!done) co_return;
    if (callback) callback();
    co_await engine::NextFrame{};
}

Routine TweenRoutine::ToValue(std::function<void(float)> callback, float fromValue, float toValue,
                              float duration, float delayBegin, float delayEnd, Callback callbackEnd,
                              bool unscaled) {
    // There is no target to lose, so the Track always answers true and Run's result is not needed.
    // From 0 to 10 in 1 s with frames of 0.4 s, the callback gets 0, 4, 8 and then exactly 10.
    Track track{[] { return true; },
                [&](float u) {
                    if (callback) callback(fromValue + (toValue - fromValue) * Clamp01(u));
                    return true;
                },
                [&] {
                    if (callback) callback(toValue);
                    return true;
                }};
    co_await Run(std::move(track), duration, delayBegin, unscaled, nullptr);
    // This pause lies between the last value and callbackEnd, which therefore runs delayEnd
    // seconds after the number has settled.
    if (delayEnd > 0.f) co_await engine::WaitSeconds{delayEnd};
    if (callbackEnd) callbackEnd();
}

Routine TweenRoutine::ToColor(engine::Graphic* graphic, Color toColor, float duration) {
    Ref<engine::Graphic> ref(graphic);
    Color start{};
    Track track{[&] {
                    if (!ref) return false;
                    start = ref->GetColor();
                    return true;
                },
                [&](float u) {
                    if (!ref) return false;
                    ref->SetColor(Color::Lerp(start, toColor, Clamp01(u)));
                    return true;
                },
                [&] {
                    if (!ref) return false;
                    ref->SetColor(toColor);
                    return true;
                }};
    // No result is asked for, since nothing follows the tween: a lost graphic simply ends the
    // routine.
    co_await Run(std::move(track), duration, 0.f, false, nullptr);
}

Routine TweenRoutine::ToColor(std::vector<engine::Graphic*> graphics, Color toColor, float duration,
                              bool withReverse, bool loop) {
    std::vector<Ref<engine::Graphic>> refs;
    std::vector<Color> starts;
    for (engine::Graphic* g : graphics) {
        // Null entries are left out of both lists together, so refs and starts keep matching
        // indexes.
        if (!g) continue;
        refs.emplace_back(g);
        starts.push_back(g->GetColor());
    }
    const std::vector<Color> targets(refs.size(), toColor);
    // Both legs share the given time: 2 s becomes 1 s to the colour and 1 s back.
    if (withReverse) duration *= 0.5f;
    do {
        bool done = false;
        co_await Colors(refs, starts, targets, duration, &done);
        // Without the way back, a looping run jumps to the starting colours at each new round,
        // because the first step applies u = 0.
        if (withReverse) co_await Colors(refs, targets, starts, duration, &done);
        // Colors does not report lost graphics, so this check is what ends a loop once all of them
        // are destroyed. An empty list also stops here, after one round.
        if (!AnyAlive(refs)) co_return;
        // A whole loop inside one frame would never give the frame back.
        if (loop) co_await engine::NextFrame{};
    } while (loop);
}

Routine TweenRoutine::ToColor(std::vector<engine::Graphic*> graphics, Color toColor, float duration,
                              int shakeCount) {
    // Only the first graphic of the list is animated, and a null one there ends the routine at
    // once.
    if (graphics.empty() || !graphics.front()) co_return;
    std::vector<Ref<engine::Graphic>> first{Ref<engine::Graphic>(graphics.front())};
    const std::vector<Color> start{graphics.front()->GetColor()};
    const std::vector<Color> target{toColor};
    // Each shake has two legs, there and back: 3 s with 3 shakes gives 0.5 s per leg. The test
    // avoids dividing by zero; the loop then does not run.
    const float half = shakeCount > 0 ? duration / float(shakeCount) / 2.f : 0.f;
    // The graphic is checked between shakes, so one destroyed during a shake lets that shake's
    // time run out first.
    for (int i = 0; i < shakeCount && first.front(); ++i) {
        bool done = false;
        co_await Colors(first, start, target, half, &done);
        co_await Colors(first, target, start, half, &done);
    }
    if (engine::Graphic* g = first.front().Get()) g->SetColor(start.front());
}

}  // namespace tavik
