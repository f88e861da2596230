#pragma once
// Engine-internal: the running tweens and their per-frame update, the tweens' part of each engine's
// world (core/LiveWorld.h).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/LiveWorld.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

struct TweenValue {
    float v[4] = {0.f, 0.f, 0.f, 0.f};
};

struct TweenState {
    uint64_t id = 0;
    Ref<Object> target;
    const Object* targetKey = nullptr;
    bool hasTarget = false;
    float duration = 0.f;
    float delay = 0.f;
    float delayLeft = 0.f;
    float elapsed = 0.f;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool finished = false;  // completed or killed
    TweenValue from, to;
    // Reads the start value from the target (at the end of the delay).
    std::function<void(TweenState&)> capture;
    // Applies progress: raw fraction t (0..1) and the eased fraction e.
    std::function<void(TweenState&, float t, float e)> apply;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

struct TweenManager final : WorldPart {
    std::vector<std::shared_ptr<TweenState>> tweens;
    uint64_t nextId = 1;
    bool updating = false;

    std::shared_ptr<TweenState> Create(Object* target, float duration);
    void Update(float dt, float unscaledDt);
    // Ends a tween; with `complete` applies its end value and calls OnComplete first.
    void Finish(TweenState& t, bool complete);
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    void UpdateTweens() override;  // with the frame's game and real time
    void Clear() override;
};

// The live engine's tweens, or null.
inline TweenManager* LiveTweens() { return LiveWorld::Part<TweenManager>(); }

}  // namespace engine::detail
