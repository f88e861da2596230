/*
 * Plays the clips of a controller's state machine on a game object and the objects below it.
 * UpdateAnimators ticks the enabled animators each frame; a tick advances the time, writes the
 * clip's values, raises the events passed and then takes at most one transition. The current state
 * index, the time in it and the set of pending triggers carry over between ticks. Entering a state
 * only resets index and time, so Apply must follow to show its first values.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWorld.h"

namespace engine {

// The first match wins. The pointer aims into `states`, and Tick turns it back into an index.
const AnimatorState* AnimatorController::Find(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Enters the first state but writes no values until the next tick. Pending triggers are kept, and
// a null or empty controller leaves no current state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _state = -1;
    _time = 0.f;
    if (_controller && !_controller->states.empty()) Enter(0);
}

// The search prevents a double entry, and so two ticks per frame, when an animator is disabled and
// enabled again before UpdateAnimators has dropped it.
void Animator::OnEnable() {
    detail::UiWorld* w = detail::LiveUiWorld();
    if (w && std::find(w->animators.begin(), w->animators.end(), Ref<Animator>(this)) == w->animators.end())
        w->animators.emplace_back(this);
}

// Setting a trigger twice before it is used counts once; it stays set until a transition takes it
// or it is reset.
void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) _triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    _triggers.erase(std::remove(_triggers.begin(), _triggers.end(), name), _triggers.end());
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

// Bypasses the transitions and shows the start of the state at once. Playing the current state
// restarts it.
bool Animator::Play(std::string_view state) {
    if (!_controller) return false;
    for (size_t i = 0; i < _controller->states.size(); ++i)
        if (_controller->states[i].name == state) {
            Enter(static_cast<int>(i));
            Apply();
            return true;
        }
    return false;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    if (!_controller || _state < 0 || _state >= static_cast<int>(_controller->states.size())) return none;
    return _controller->states[static_cast<size_t>(_state)].name;
}

// Not wrapped for looping clips: 2.5 rounds give 2.5, so an exit time above 1 can wait for several
// rounds.
float Animator::NormalizedTime() const {
    if (!_controller || _state < 0) return 0.f;
    float d = _controller->states[static_cast<size_t>(_state)].clip.duration;
    return d > 0.f ? _time / d : (_time >= 0.f ? 1.f : 0.f);
}

void Animator::Enter(int index) {
    _state = index;
    _time = 0.f;
}

void Animator::Tick(float dt) {
    if (!_controller || _controller->states.empty()) return;
    if (_state < 0) Enter(0);
    const AnimatorState& st = _controller->states[static_cast<size_t>(_state)];
    float before = _time;
    _time += dt * speed * st.speed;
    Apply();  // the current clip's values at the new time (its end values when it finishes now)
    // An event callback may destroy this animator or remove its controller, so both are checked
    // again before any further use.
    Ref<Animator> self(this);
    RaiseEvents(before, _time);
    if (!self || !_controller || _state < 0) return;
    // Transitions: any-state ones first, then the current state's, in order; at most one per frame.
    const std::string& current = st.name;
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& tr : _controller->transitions) {
            bool anyState = tr.from.empty();
            if ((pass == 0) != anyState) continue;
            if (!anyState && tr.from != current) continue;
            // A transition with both a trigger and an exit time needs both.
            if (!tr.trigger.empty() && !IsTriggerSet(tr.trigger)) continue;
            if (tr.hasExitTime && NormalizedTime() < tr.exitTime) continue;
            if (tr.trigger.empty() && !tr.hasExitTime) continue;  // would fire forever
            const AnimatorState* target = _controller->Find(tr.to);
            if (!target) continue;
            // The trigger is used up only once the target state is found; until then it stays set.
            if (!tr.trigger.empty()) ResetTrigger(tr.trigger);
            Enter(static_cast<int>(target - _controller->states.data()));
            Apply();
            return;
        }
    }
}

void Animator::RaiseEvents(float fromTime, float toTime) {
    const AnimClip& clip = _controller->states[static_cast<size_t>(_state)].clip;
    if (clip.events.empty() || toTime <= fromTime) return;
    if (clip.duration <= 0.f) {
        if (fromTime > 0.f) return;  // an instant clip fires its events once
        for (const AnimEvent& e : clip.events) _animationEvent(e.name);
        return;
    }
    // The range is open at the start and closed at the end, so an event on a frame boundary is
    // raised in one frame, not both.
    float a = fromTime / clip.duration, b = toTime / clip.duration;
    if (!clip.loop) {
        for (const AnimEvent& e : clip.events)
            if (e.time > a && e.time <= b) _animationEvent(e.name);
        return;
    }
    // Looping: every passage of each event's time within (a, b], bounded per frame.
    int firstLoop = static_cast<int>(std::floor(a));
    int lastLoop = std::min(static_cast<int>(std::floor(b)), firstLoop + 16);
    for (int loop = firstLoop; loop <= lastLoop; ++loop)
        for (const AnimEvent& e : clip.events) {
            float t = static_cast<float>(loop) + e.time;
            if (t > a && t <= b) _animationEvent(e.name);
        }
}

void Animator::Apply() {
    if (!_controller || _state < 0) return;
    const AnimClip& clip = _controller->states[static_cast<size_t>(_state)].clip;
    float p = 1.f;
    if (clip.duration > 0.f) {
        float t = _time / clip.duration;
        if (clip.loop) t -= std::floor(t);
        p = std::clamp(t, 0.f, 1.f);
    }
    GameObject* self = GetGameObject();
    for (const AnimTrack& tr : clip.tracks) {
        GameObject* go = tr.path.empty() ? self : self->FindByPath(tr.path);
        if (!go) continue;
        float span = tr.end - tr.start;
        // Maps clip progress to the track's own window: from 0.2 to 0.6, progress 0.4 gives 0.5.
        // Outside it the track holds its first or last value; an empty window switches at its
        // start.
        float local = span > 0.f ? std::clamp((p - tr.start) / span, 0.f, 1.f) : (p >= tr.start ? 1.f : 0.f);
        float e = EvaluateEase(tr.ease, local);
        auto lerp = [&](float a, float b) { return a + (b - a) * e; };
        RectTransform* rt = go->GetTransform();
        switch (tr.property) {
        case AnimProperty::Scale:
            rt->SetLocalScale({lerp(tr.from.x, tr.to.x), lerp(tr.from.y, tr.to.y)});
            break;
        case AnimProperty::AnchoredPosition:
            rt->SetAnchoredPosition({lerp(tr.from.x, tr.to.x), lerp(tr.from.y, tr.to.y)});
            break;
        case AnimProperty::Rotation: rt->SetLocalRotation(lerp(tr.from.x, tr.to.x)); break;
        case AnimProperty::Alpha:
            // A canvas group takes precedence; the graphic is used only when there is none.
            if (auto* g = go->GetComponent<CanvasGroup>())
                g->SetAlpha(lerp(tr.from.x, tr.to.x));
            else if (auto* gr = go->GetComponent<Graphic>())
                gr->SetAlpha(lerp(tr.from.x, tr.to.x));
            break;
        case AnimProperty::Color:
            if (auto* gr = go->GetComponent<Graphic>())
                gr->SetColor(Color{lerp(tr.from.x, tr.to.x), lerp(tr.from.y, tr.to.y),
                                   lerp(tr.from.z, tr.to.z), lerp(tr.from.w, tr.to.w)});
            break;
        }
    }
}

namespace detail {

void UiWorld::UpdateAnimators() {
    auto& v = animators;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [](const Ref<Animator>& a) { return !a || !a->IsActiveAndEnabled(); }),
            v.end());
    // Event callbacks can enable animators, which grows the list, so the loop uses indices. They
    // can also disable or destroy later entries, hence the second check.
    for (size_t i = 0; i < v.size(); ++i) {
        Animator* a = v[i].Get();
        if (a && a->IsActiveAndEnabled())
            a->Tick(a->unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

}  // namespace detail
}  // namespace engine
