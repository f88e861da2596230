#pragma once
// The fly animation of resource gains: when a resource grows through a change that names a source
// object (a prize button, say), up to `maxCount` small icons of the resource fly from that object
// to the resource's counter on screen.
//
//   FlyResource          the controller: listens to the resources service's OnChangeResource while
//                        active and sends the icons; destinations say where each resource flies to
//   FlyResourceDestination   resource id, target object, and the counter text (optional)
//   BaseFlyAnimation     how one icon flies; the base leaves it where it was placed
//   FlyAnimationBezier   a straight or curved flight (two easings) with a scale curve, then removal
//   FlyAnimationFirework a burst: icons spray out around the source, then fly to the target
//
// The counter of a destination (its TextResourceValue) holds back the whole change when the icons
// leave and gets an equal share back as each icon arrives, so the number counts up with the coins
// and ends on the stored value. An icon removed before it arrives (scene change, a deactivated
// controller) hands its share back as it goes, so the counter never stays short.
//
// Flights aim at the target's current world position, re-read every frame, so a window resize or a
// rotation during a flight does not send the icons to the old place. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/InjectField.h"
#include "engine/base/Ease.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class RectTransform;
}
namespace tavik {
class ResourcesService;
}

namespace tavik::menus {

class TextResourceValue;

struct FlyResourceDestination {
    std::string _id;
    engine::Ref<engine::RectTransform> _transform;
    engine::Ref<TextResourceValue> _resourceText;

    const std::string& Id() const { return _id; }
    engine::RectTransform* Transform() const { return _transform.Get(); }
    TextResourceValue* ResourceText() const { return _resourceText.Get(); }
};

// On every flying icon: where it goes and the counter share it carries.
class FlyIcon : public engine::Component {
public:
    void Setup(engine::RectTransform* target, engine::Vec2 fallbackTarget, TextResourceValue* counter,
               double share);
    // The target's current world position (the position captured at the start once it is gone).
    engine::Vec2 TargetPosition() const;
    // The icon reached its target: the counter gets its share, the icon is removed.
    void Arrive();
    // The counter gets its share now (an animation that leaves the icon where it is).
    void ReleaseShare();

protected:
    void OnDestroy() override;

private:
    void Release();

    engine::Ref<engine::RectTransform> _target;
    engine::Vec2 _fallbackTarget;
    engine::Ref<TextResourceValue> _counter;
    double _share = 0.0;
};

class BaseFlyAnimation : public engine::Component {
public:
    // Flies icon `index` of a change (0 first) from `fromPos` to `toPos` (world positions). `tr` is
    // the icon's own transform; the icon carries a FlyIcon when FlyResource sent it.
    virtual void Fly(int index, engine::RectTransform* tr, engine::Vec2 fromPos, engine::Vec2 toPos);
};

class FlyAnimationBezier : public BaseFlyAnimation {
public:
    using Ease = engine::Ease;
    float _showBetweenDelay = 0.1f;              // seconds of start delay per icon index
    float _animationDuration = 0.5f;             // seconds of flight
    engine::Ease _easeX = engine::Ease::Linear;  // easing of the vertical component
    engine::Ease _easeY = engine::Ease::Linear;  // easing of the horizontal component
    engine::Vec2 _fromScale{1.f, 1.f};
    engine::Vec2 _midScale{1.f, 1.f};
    engine::Vec2 _toScale{1.f, 1.f};

    // Icon i is hidden for i x _showBetweenDelay seconds of game time, then flies for
    // _animationDuration: x follows _easeY, y follows _easeX, so equal easings give a straight line.
    // The scale goes to _midScale over the first half and to _toScale over the second. At the end
    // the icon arrives and is removed.
    void Fly(int index, engine::RectTransform* tr, engine::Vec2 fromPos, engine::Vec2 toPos) override;
};

class FlyAnimationFirework : public BaseFlyAnimation {
public:
    float _burstDuration = 0.35f;   // seconds of the spray
    float _burstRadius = 170.f;     // layout units around the source (±30 % per icon)
    float _betweenDelay = 0.06f;    // seconds between two icons leaving the burst
    float _flightDuration = 0.45f;  // seconds from the burst to the target

    // Icon i sprays out to a point on a ring around the source (evenly spread angles with a random
    // turn and radius, popping from scale 0.4), waits i x _betweenDelay, then accelerates to the
    // target, shrinking a little, and arrives.
    void Fly(int index, engine::RectTransform* tr, engine::Vec2 fromPos, engine::Vec2 toPos) override;
    // Icons per burst the angles are spread over (FlyResource sets it before a change's icons).
    void SetBurstCount(int count) { _burstCount = count > 0 ? count : 1; }

private:
    int _burstCount = 10;
    float _turn = 0.f;
};

class FlyResource : public engine::Component, public IInjectable {
public:
    // The icon template: a prefab whose root carries an ImageResourceIcon (with an Image).
    void SetTemplate(engine::Prefab iconTemplate) { _template = std::move(iconTemplate); }
    void SetFlyAnimation(BaseFlyAnimation* animation) {
        _flyAnimation = engine::Ref<BaseFlyAnimation>(animation);
    }
    void SetMaxCount(int count) { _maxCount = count; }
    int MaxCount() const { return _maxCount; }
    void SetDestinations(std::vector<FlyResourceDestination> destinations) {
        _destinations = std::move(destinations);
    }
    // Adds a destination (a counter that appears later, such as a link menu's); one with the same
    // id and target is not added twice.
    void AddDestination(FlyResourceDestination destination);
    // The first destination in list order for `id` whose target is alive, or null.
    const FlyResourceDestination* GetResourceDestination(std::string_view id) const;

    // The reaction to a resource change (public for the scene's tools): see the header comment.
    void OnChangeResource(const std::string& id, double changeValue, engine::RectTransform* fromTransform);

    // The scene's controller (the last one enabled), or null.
    static FlyResource* Current();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<FlyResourceDestination> _destinations;
    int _maxCount = 10;
    engine::Prefab _template;
    engine::Ref<BaseFlyAnimation> _flyAnimation;
    engine::Ref<ResourcesService> _resourcesService;
    engine::Ref<ResourcesService> _subscribedTo;
};

}  // namespace tavik::menus
