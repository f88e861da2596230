#pragma once
// Animator: a small state machine of clips that animate properties of its object (or of objects
// below it, by child path). Updated once per frame in the animator step (after tweens).
//
//   auto ctrl = std::make_shared<AnimatorController>();
//   ctrl->AddState({.name = "idle"});
//   ctrl->AddState({.name = "show", .clip = {.duration = 0.3f, .tracks = {
//       {.property = AnimProperty::Scale, .from = {0.8f, 0.8f}, .to = {1, 1}, .ease = Ease::OutBack},
//       {.property = AnimProperty::Alpha, .from = {0}, .to = {1}}}}});
//   ctrl->AddTransition({.from = "", .to = "show", .trigger = "show"});   // from any state
//   ctrl->AddTransition({.from = "show", .to = "idle", .hasExitTime = true});
//   animator->SetController(ctrl);  animator->SetTrigger("show");
//
// Triggers stay set until a transition consumes them (or ResetTrigger). Each frame: transitions
// from any state are checked first, then those of the current state, in the order added; a
// transition fires when its trigger is set (if it names one) and, with hasExitTime, once the
// current clip has played to `exitTime` (normalised). Entering a state restarts its clip. The
// first state added is the default state. NormalizedTime is time / duration and keeps rising for
// clips that play once (an engine user's "state finished" test is NormalizedTime() >= 1).
// Alpha animates a CanvasGroup on the target if there is one, else the alpha of its Graphic;
// Color animates its Graphic's colour.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ease.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimProperty { Scale, Alpha, AnchoredPosition, Color, Rotation };

struct AnimValue {
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
};

struct AnimTrack {
    AnimProperty property = AnimProperty::Scale;
    std::string path{};  // child path below the animator's object ("" = the object itself)
    AnimValue from{};    // Scale/AnchoredPosition: x, y; Alpha/Rotation: x; Color: r, g, b, a
    AnimValue to{};
    Ease ease = Ease::Linear;
    float start = 0.f;  // part of the clip (0..1) over which the track runs
    float end = 1.f;
};

// A named moment of a clip (normalised time 0..1); the animator raises AnimationEvent with the
// name when playback passes it (each loop for looping clips).
struct AnimEvent {
    float time = 1.f;
    std::string name{};
};

struct AnimClip {
    float duration = 0.f;  // seconds; 0 = the end values at once
    bool loop = false;
    std::vector<AnimTrack> tracks{};
    std::vector<AnimEvent> events{};
};

struct AnimatorState {
    std::string name{};
    AnimClip clip{};
    float speed = 1.f;
};

struct AnimatorTransition {
    std::string from{};  // "" = any state
    std::string to{};
    std::string trigger{};  // "" = no trigger needed (then use hasExitTime)
    bool hasExitTime = false;
    float exitTime = 1.f;
};

struct AnimatorController {
    std::vector<AnimatorState> states{};
    std::vector<AnimatorTransition> transitions{};
    void AddState(AnimatorState s) { states.push_back(std::move(s)); }
    void AddTransition(AnimatorTransition t) { transitions.push_back(std::move(t)); }
    const AnimatorState* Find(std::string_view name) const;
};

class Animator final : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* GetController() const { return _controller.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Enters the state at once (its clip from the start); false for an unknown name.
    bool Play(std::string_view state);

    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    float NormalizedTime() const;
    float speed = 1.f;
    bool unscaledTime = false;  // advance in real time (animations during a pause)

    // Raised with an AnimEvent's name when the current clip passes it.
    Event<const std::string&>& AnimationEvent() { return _animationEvent; }

    // Engine use: advances by the frame's time and applies the values.
    void Tick(float dt);
    // Advances by `seconds` without waiting for frames (tests, tools).
    void Advance(float seconds) { Tick(seconds); }

protected:
    void OnEnable() override;

private:
    void Enter(int index);
    void Apply();
    void RaiseEvents(float fromTime, float toTime);

    std::shared_ptr<const AnimatorController> _controller;
    int _state = -1;
    float _time = 0.f;
    std::vector<std::string> _triggers;
    Event<const std::string&> _animationEvent;
};

}  // namespace engine
