#pragma once
// Small components that show the player's resources and their changes (all placed by the scene's
// builder; services come through field injection):
//
//   TextResourceValue   a text that follows one resource's value, optionally through a localized
//                       format with "{0}"; while coins fly to it (FlyResource) it holds back the
//                       amount still in flight, so the number counts up as the icons arrive and
//                       never runs ahead of them
//   ImageResourceIcon   an image that shows a resource's icon (aspect kept)
//   RewardResource      a prize display: icon and configured amount of one resource of a prize
//   TextWithIcon        a text and an icon side by side, centred as a pair
//   TextTimer           a text that shows a round timer as minutes and seconds
//
// Values are shown in the default number format: the shortest text that reads back as the same
// number ("50", "0.5", "-10"). Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "core/services/InjectField.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace tavik {
class GameTimer;
class LocalizationService;
class ResourcesService;
struct ResourcePrizeConfig;
}  // namespace tavik

namespace tavik::menus {

// The default number format (see above).
std::string FormatResourceValue(double value);

class TextResourceValue : public engine::Component, public IInjectable {
public:
    // Authored values.
    void SetResourceId(std::string id) { _resourceId = std::move(id); }
    const std::string& GetResourceId() const { return _resourceId; }
    void SetFormat(std::string localizationId) { _format = std::move(localizationId); }
    void SetUpdateFromEvent(bool value) { _updateFromEvent = value; }

    void Init(std::string resourceId);
    // Resolves the format in the current language and shows the resource's current value (less
    // what is still in flight).
    void Refresh();
    void SetValue(double value);

    // Fly animations: `amount` of the current value is on its way here and not shown yet;
    // ReleaseInFlight shows a part of it (an icon arrived). The held amount never goes below zero.
    void HoldInFlight(double amount);
    void ReleaseInFlight(double amount);
    double InFlight() const { return _inFlight; }

    engine::Text* GetText() const { return _txt.Get(); }

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind();

    std::string _resourceId;
    std::string _format;
    bool _updateFromEvent = true;
    engine::Ref<ResourcesService> _resourcesService;
    engine::Ref<LocalizationService> _localizationService;
    std::string _localizedFormat;
    engine::Ref<engine::Text> _txt;
    double _inFlight = 0.0;
    engine::Ref<ResourcesService> _subscribedTo;
};

class ImageResourceIcon : public engine::Component, public IInjectable {
public:
    void Init(std::string id);
    void RefreshView();
    const std::string& GetResourceId() const { return _resourceId; }

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;

private:
    std::string _resourceId;
    engine::Ref<ResourcesService> _resourcesService;
};

class RewardResource : public engine::Component, public IInjectable {
public:
    // Authored before the component starts.
    void Setup(const ResourcePrizeConfig* config, std::string resourceId, engine::Image* iconImage,
               engine::Text* valueText);

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;

private:
    const ResourcePrizeConfig* _config = nullptr;
    std::string _resourceId;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _valueText;
    engine::Ref<ResourcesService> _resourcesService;
};

// Centring (Refresh, only with `needCentered`): the text is sized to its preferred size, the
// component's own width becomes icon + space + text, and both are placed from the component's
// centre: text first puts the text on the left. Sizes are layout units.
class TextWithIcon : public engine::Component {
public:
    void Setup(engine::Image* icon, engine::Text* text, bool needCentered = true, float space = 10.f,
               bool textFirst = true);
    void SetIcon(std::string_view sprite);
    void SetText(std::string str);
    void Refresh();

private:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _text;
    bool _needCentered = true;
    float _space = 10.f;
    bool _textFirst = true;
};

class TextTimer : public engine::Component {
public:
    void SetWithDoubleZero(bool value) { _withDoubleZero = value; }
    void SetAutoInit(bool value) { _autoInit = value; }
    // Follows `timer` (may be null: nothing happens) until this component is destroyed. `owner`,
    // when given, is what keeps the timer alive (the round): the callback is removed only while it
    // lives, so a round destroyed first is not touched.
    void Init(GameTimer* timer, std::weak_ptr<const void> owner = {});
    void OnChangeTimer(float seconds);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _withDoubleZero = true;
    bool _autoInit = false;
    engine::Ref<engine::Text> _txt;
    GameTimer* _timer = nullptr;
    std::weak_ptr<const void> _owner;
    bool _hasOwner = false;
    engine::SubscriptionId _subscription = 0;
};

}  // namespace tavik::menus

namespace tavik {

// "m:ss" / "mm:ss" of whole seconds: two-digit minutes with `withZero` or from 600 seconds on
// (65 -> "01:05" or "1:05"; 600 -> "10:00"). Negative seconds read as 0.
std::string SecondsToText(int seconds, bool withZero);

}  // namespace tavik
