/*
 * Turns one resource gain into a group of flying icons while keeping the on-screen counter in step
 * with them. OnChangeResource holds the whole gain back on the counter, clones the icon template
 * once per icon, gives each clone a FlyIcon with an equal share, and passes it to the fly
 * animation. The tweens run on their own after that and end in Land, which hands the share back
 * and removes the icon. FlyIcon must be set up before Fly is called, because the animations pick
 * it up from the clone at that moment.
 */
#include "menus/FlyResource.h"

#include <algorithm>
#include <cmath>

#include "core/persistence/PlayerLooks.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "menus/ResourceDisplays.h"

namespace tavik::menus {

using engine::Vec2;

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The icon's live target, or the captured one.
Vec2 TargetOf(const engine::Ref<FlyIcon>& icon, Vec2 fallback) {
    const FlyIcon* i = icon.Get();
    return i ? i->TargetPosition() : fallback;
}

// The end of a flight: the icon arrives (counter share, removal), or is removed.
void Land(engine::RectTransform* tr, const engine::Ref<FlyIcon>& icon) {
    // The FlyIcon is asked first because Arrive both settles the counter and destroys the object.
    // Destroying the object directly is only for an icon without that component, and nothing
    // happens when both are gone.
    if (FlyIcon* i = icon.Get()) {
        i->Arrive();
    } else if (tr) {
        engine::Object::Destroy(tr->GetGameObject());
    }
}

// The enabled controllers in the order they were enabled; Current() takes the last, so disabling
// the newest one makes the one before it current again.
std::vector<FlyResource*>& Controllers() {
    static std::vector<FlyResource*> list;
    return list;
}

}  // namespace

// ---- FlyIcon ----

void FlyIcon::Setup(engine::RectTransform* target, Vec2 fallbackTarget, TextResourceValue* counter,
                    double share) {
    _target = engine::Ref<engine::RectTransform>(target);
    _fallbackTarget = fallbackTarget;
    _counter = engine::Ref<TextResourceValue>(counter);
    _share = share;
}

Vec2 FlyIcon::TargetPosition() const {
    const engine::RectTransform* t = _target.Get();
    return t ? t->WorldPosition() : _fallbackTarget;
}

// Clearing the counter and the share makes a second call do nothing. That matters because Arrive
// releases and then destroys the object, and OnDestroy releases again.
void FlyIcon::Release() {
    if (TextResourceValue* counter = _counter.Get()) counter->ReleaseInFlight(_share);
    _counter.Reset();
    _share = 0.0;
}

void FlyIcon::ReleaseShare() { Release(); }

void FlyIcon::Arrive() {
    Release();
    engine::Object::Destroy(GetGameObject());
}

// Covers icons removed in mid-flight, whose tween never gets to Land.
void FlyIcon::OnDestroy() { Release(); }

// ---- animations ----

void BaseFlyAnimation::Fly(int, engine::RectTransform* tr, Vec2, Vec2) {
    // The icon stays where it was placed: the counter does not wait for it.
    if (FlyIcon* icon = tr ? tr->GetComponent<FlyIcon>() : nullptr) icon->ReleaseShare();
}

void FlyAnimationBezier::Fly(int index, engine::RectTransform* tr, Vec2 fromPos, Vec2 toPos) {
    if (!tr) return;
    tr->SetWorldPosition(fromPos);
    tr->SetLocalScale(_fromScale);
    // Hidden until the tween's first update after its delay switches it on, so waiting icons do
    // not pile up on the source.
    tr->GetGameObject()->SetActive(false);
    const engine::Ref<FlyIcon> icon(tr->GetComponent<FlyIcon>());
    // The callbacks run on later frames, when the icon may already be destroyed, so they hold a
    // Ref and look it up each time instead of keeping the raw pointer. The easings and scales are
    // copied for the same reason: the flight does not depend on this component staying alive.
    const engine::Ref<engine::RectTransform> ref(tr);
    const Ease easeX = _easeX, easeY = _easeY;
    const Vec2 fromScale = _fromScale, midScale = _midScale, toScale = _toScale;
    engine::Tweens::FloatTo(
        tr, 0.f, 1.f, std::max(0.f, _animationDuration),
        [ref, icon, fromPos, toPos, easeX, easeY, fromScale, midScale, toScale](float t) {
            engine::RectTransform* r = ref.Get();
            if (!r) return;
            if (!r->GetGameObject()->ActiveSelf()) r->GetGameObject()->SetActive(true);
            const Vec2 to = TargetOf(icon, toPos);
            r->SetWorldPosition({fromPos.x + (to.x - fromPos.x) * engine::EvaluateEase(easeY, t),
                                 fromPos.y + (to.y - fromPos.y) * engine::EvaluateEase(easeX, t)});
            // Two halves with the tweens' default easing.
            r->SetLocalScale(
                t < 0.5f
                    ? Lerp(fromScale, midScale, engine::EvaluateEase(engine::Ease::OutQuad, t * 2.f))
                    : Lerp(midScale, toScale, engine::EvaluateEase(engine::Ease::OutQuad, t * 2.f - 1.f)));
        })
        .SetEase(engine::Ease::Linear)
        .SetDelay(std::max(0, index) * std::max(0.f, _showBetweenDelay))
        .OnComplete([ref, icon] { Land(ref.Get(), icon); });
}

void FlyAnimationFirework::Fly(int index, engine::RectTransform* tr, Vec2 fromPos, Vec2 toPos) {
    if (!tr) return;
    constexpr float kTau = 6.2831853f;
    engine::Random& random = engine::Random::Shared();
    // Drawn once by icon 0 and reused by the rest, so the ring turns as a whole and the spacing
    // stays even. Icon 0 therefore has to be sent first.
    if (index == 0) _turn = random.Range(0.f, kTau);
    // With a burst count of 10, icon 3 sits 0.3 of a full circle past _turn, give or take 0.25
    // radians. The modulo keeps a larger index on the same ring.
    const float angle = _turn +
                        kTau * static_cast<float>(index % _burstCount) / static_cast<float>(_burstCount) +
                        random.Range(-0.25f, 0.25f);
    const float radius = _burstRadius * random.Range(0.7f, 1.3f);
    const Vec2 burst{fromPos.x + std::cos(angle) * radius, fromPos.y + std::sin(angle) * radius};

    tr->SetWorldPosition(fromPos);
    tr->SetLocalScale(0.4f);
    tr->GetGameObject()->SetActive(true);
    const engine::Ref<FlyIcon> icon(tr->GetComponent<FlyIcon>());
    const engine::Ref<engine::RectTransform> ref(tr);
    engine::Tweens::FloatTo(tr, 0.f, 1.f, std::max(0.f, _burstDuration), [ref, fromPos, burst](float t) {
        engine::RectTransform* r = ref.Get();
        if (!r) return;
        r->SetWorldPosition(Lerp(fromPos, burst, engine::EvaluateEase(engine::Ease::OutCubic, t)));
        r->SetLocalScale(0.4f + 0.6f * engine::EvaluateEase(engine::Ease::OutBack, t));
    }).SetEase(engine::Ease::Linear);
    // The second tween starts only after the burst has ended, so the two never compete for
    // position and scale; it picks up where the first stopped, at `burst` with scale 1. With the
    // default timings icon 3 leaves at 0.35 + 3 x 0.06 = 0.53 seconds.
    engine::Tweens::FloatTo(tr, 0.f, 1.f, std::max(0.f, _flightDuration),
                            [ref, icon, burst, toPos](float t) {
                                engine::RectTransform* r = ref.Get();
                                if (!r) return;
                                r->SetWorldPosition(Lerp(burst, TargetOf(icon, toPos),
                                                         engine::EvaluateEase(engine::Ease::InCubic, t)));
                                r->SetLocalScale(1.f - 0.25f * t);
                            })
        .SetEase(engine::Ease::Linear)
        .SetDelay(std::max(0.f, _burstDuration) + std::max(0, index) * std::max(0.f, _betweenDelay))
        .OnComplete([ref, icon] { Land(ref.Get(), icon); });
}

// ---- FlyResource ----

void FlyResource::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
}

void FlyResource::Awake() { InjectService::BindFields(this); }

void FlyResource::OnEnable() {
    InjectService::BindFields(this);
    // Any earlier entry is removed first, so the controller is listed once and moves to the end as
    // the current one.
    auto& list = Controllers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    // _subscribedTo remembers the service whose store holds the handler, which prevents a second
    // subscription and lets OnDisable unsubscribe from that same service even if the injected
    // field has changed.
    if (ResourcesService* resources = _resourcesService.Get(); resources && _subscribedTo != resources) {
        // The handler captures the raw `this`, so it is registered with `this` as owner and must
        // be removed by OnDisable before the controller goes away.
        resources->Store().OnChangeResource.Add(
            [this](const std::string& id, double value, engine::RectTransform* from) {
                OnChangeResource(id, value, from);
            },
            this);
        _subscribedTo = engine::Ref<ResourcesService>(resources);
    }
}

void FlyResource::OnDisable() {
    auto& list = Controllers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (ResourcesService* resources = _subscribedTo.Get())
        resources->Store().OnChangeResource.RemoveOwner(this);
    _subscribedTo.Reset();
}

FlyResource* FlyResource::Current() { return Controllers().empty() ? nullptr : Controllers().back(); }

// A duplicate is dropped whole: the entry already listed keeps its own counter text, even if the
// new one names another.
void FlyResource::AddDestination(FlyResourceDestination destination) {
    for (const FlyResourceDestination& d : _destinations)
        if (d._id == destination._id && d.Transform() == destination.Transform()) return;
    _destinations.push_back(std::move(destination));
}

// The pointer leads into _destinations, so adding or replacing destinations can invalidate it; use
// it at once and do not keep it.
const FlyResourceDestination* FlyResource::GetResourceDestination(std::string_view id) const {
    for (const FlyResourceDestination& d : _destinations)
        if (d._id == id && d.Transform()) return &d;
    return nullptr;
}

void FlyResource::OnChangeResource(const std::string& id, double changeValue,
                                   engine::RectTransform* fromTransform) {
    if (!fromTransform) return;                // rewards granted without a source do not fly
    if (PlayerLooks::ReducedMotion()) return;  // the calm look: the counter shows the gain at once
    const FlyResourceDestination* destination = GetResourceDestination(id);
    if (!destination) return;
    // Truncated toward zero: +0.5 and every loss fly nothing. NaN compares false and flies nothing.
    if (!(changeValue >= 1.0)) return;
    // The limit is applied while the value is still a double, since casting a huge gain straight
    // to int would be undefined. With a maximum of 10, a gain of 3.7 sends 3 icons and a gain of
    // 25 sends 10.
    const int count =
        static_cast<int>(std::min(std::trunc(changeValue), static_cast<double>(std::max(0, _maxCount))));
    if (count <= 0) return;

    const Vec2 from = fromTransform->WorldPosition();
    engine::RectTransform* target = destination->Transform();
    const Vec2 to = target->WorldPosition();
    TextResourceValue* counter = destination->ResourceText();
    // Held before any icon exists, because an icon may release its share as soon as Fly is called.
    if (counter) counter->HoldInFlight(changeValue);
    // The untruncated gain is divided, so the shares add up to what was held: 25 over 10 icons is
    // 2.5 each.
    const double share = changeValue / count;
    BaseFlyAnimation* animation = _flyAnimation.Get();
    // The ring has to be divided by this change's icon count before icon 0 computes its angle.
    if (auto* firework = dynamic_cast<FlyAnimationFirework*>(animation)) firework->SetBurstCount(count);

    for (int index = 0; index < count; ++index) {
        engine::GameObject* clone = _template.Instantiate(GetGameObject());
        if (!clone) {
            // Gives back the shares of the icons that will not be sent, this one included: failing
            // at index 4 of 10 with a share of 2.5 releases 15. Icons already flying return their
            // own.
            if (counter) counter->ReleaseInFlight(share * (count - index));
            return;
        }
        clone->SetActive(true);
        engine::RectTransform* rt = clone->GetTransform();
        rt->SetWorldPosition(from);
        if (auto* icon = clone->GetComponent<ImageResourceIcon>()) icon->Init(id);
        clone->AddComponent<FlyIcon>()->Setup(target, to, counter, share);
        if (animation)
            animation->Fly(index, rt, from, to);
        else if (FlyIcon* flyIcon = clone->GetComponent<FlyIcon>())
            flyIcon->ReleaseShare();
    }
}

}  // namespace tavik::menus
