#pragma once
// Step-wise tweens without the tween manager: routines that move one property linearly from its
// value when they begin to a target, one step per frame. Run them on a component
// (`host->StartRoutine(TweenRoutine::SizeTo(rt, {200, 100}, 0.5f))`) or nest them in a routine.
//
// Every routine follows one pattern (told on SizeTo):
//   1. with delay > 0 it waits `delay` seconds of game time;
//   2. it records the property's current value as the start, t = 0;
//   3. each frame: value = start + (to - start) * clamp(t / duration, 0, 1); t += the frame's
//      game-time step; next frame; while t <= duration;
//   4. it sets exactly `to`, calls the end callback when given, and ends one frame later.
// Durations must be greater than 0 (a smaller one is taken as one frame's worth, so the value
// lands at once). The routines keep no registry: stopping them is the caller's business. They
// hold their targets as checked references and end quietly when a target is destroyed.
#include <functional>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
}  // namespace engine

namespace tavik {

class TweenRoutine {
public:
    using Callback = std::function<void()>;

    // The rectangle's size.
    static engine::Routine SizeTo(engine::RectTransform* rt, engine::Vec2 toSize, float duration,
                                  Callback callbackEnd = {}, float delay = 0.f);
    // The rectangle's anchored position.
    static engine::Routine MoveTo(engine::RectTransform* rt, engine::Vec2 toPos, float duration,
                                  Callback callbackEnd = {}, float delay = 0.f);
    // The world position.
    static engine::Routine MoveToWorld(engine::RectTransform* tr, engine::Vec2 toPos, float duration,
                                       Callback callbackEnd = {}, float delay = 0.f);
    // The local scale; no end callback.
    static engine::Routine LocalScaleTo(engine::RectTransform* tr, engine::Vec2 toScale, float duration,
                                        float delay = 0.f);
    // A hop: with u = t / duration the anchored position is start + (0, height * clamp(u) * sin(pi u));
    // it ends exactly at the start.
    static engine::Routine JumpTo(engine::RectTransform* rt, float height, float duration, float delay = 0.f);
    // The image's fill amount (0 to 1); `callback` at the end.
    static engine::Routine FillAmount(engine::Image* img, float toValue, float duration, float delay = 0.f,
                                      Callback callback = {});
    // No property: `callback` receives the value each frame and `toValue` at the end; then, after
    // delayEnd seconds when delayEnd > 0, callbackEnd. With `unscaled` t advances by real frame
    // time (the waits stay in game time).
    static engine::Routine ToValue(std::function<void(float)> callback, float fromValue, float toValue,
                                   float duration, float delayBegin = 0.f, float delayEnd = 0.f,
                                   Callback callbackEnd = {}, bool unscaled = false);
    // The graphic's colour; no delay and no callback.
    static engine::Routine ToColor(engine::Graphic* graphic, engine::Color toColor, float duration);
    // Every graphic's colour, each from its own start colour (the parts of one drawn object). With
    // withReverse the duration is halved and the colours then run back to their starts over the
    // second half; with `loop` the whole run starts again from the first start colours, forever.
    static engine::Routine ToColor(std::vector<engine::Graphic*> graphics, engine::Color toColor,
                                   float duration, bool withReverse, bool loop);
    // The first graphic: shakeCount times start -> toColor -> start, each half taking
    // duration / shakeCount / 2; finally exactly the start colour (shakeCount 0: only that).
    static engine::Routine ToColor(std::vector<engine::Graphic*> graphics, engine::Color toColor,
                                   float duration, int shakeCount);
};

}  // namespace tavik
