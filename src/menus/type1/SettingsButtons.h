#pragma once
// The small button components the settings menu and other screens are assembled from. Each wires
// itself to the engine::Button on its own object when it starts (ButtonSettingSwitch does its
// set-up when it is created) and binds its injected services first.
//
//   ButtonSwitchOnOff       a two-state view: `onGO` shown exactly when on, `offGO` when off; a click
//                           calls its callback and does not change its own state.
//   ButtonSettingSwitch     binds such a switch to the music, sound or vibration switch of the sound
//                           service (which stores it); follows the service at creation, whenever it
//                           becomes active and after each click.
//   ButtonVibration         asks the sound service for a vibration of its type.
//   ButtonPrivacyPolicy     opens its link, else the stored "PrivacyPolicy" link, in the system
//                           browser through engine::Application::OpenURL (never a shell; links
//                           other than http(s) and the stores are refused there); "PrivacyPolicy
//                           URL is empty" when there is none.
//   ButtonShowHideObjects   a click flips its state: every object of `all` hidden, then those of
//                           `ifTrue` or `ifFalse` shown. With `applyOnStart`, the starting state is
//                           applied when it starts.
//   ButtonLanguage          shows the LanguageMenu.
//   ButtonPurchaseResources grants its prize for free or after a completed rewarded advertisement,
//                           once (the button then stays non-interactable until its screen is
//                           built again); the coins fly from the button — for the advertisement,
//                           once it has closed (the prize itself is granted when it is earned).
//                           Without an advertisement OnFailPurchase is raised; a tap on the used
//                           button raises OnTapUsed (the screen says when it comes back).
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/persistence/UserData.h"
#include "core/services/InjectField.h"
#include "core/sound/VibrationType.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace tavik {
class AdsService;
class ResourcesService;
class SoundsAndVibroService;
}  // namespace tavik

namespace tavik::menus::type1 {

// Subscribes `owner->OnClick()` to the Button of its object; the button, or null (logged).
engine::Button* ListenToOwnButton(engine::Component* owner, std::function<void()> onClick, const char* kind);

class ButtonSwitchOnOff final : public engine::Component {
public:
    void SetParts(engine::GameObject* onGO, engine::GameObject* offGO);
    void Init(std::function<void()> clickCallback, bool isOn);
    void SetIsOn(bool isOn);
    bool IsOn() const { return _isOn; }
    void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _onGO;
    engine::Ref<engine::GameObject> _offGO;
    std::function<void()> _clickCallback;
    bool _isOn = false;
    engine::Ref<engine::Button> _button;
};

enum class ButtonSettingSwitchType { Music = 0, Sound = 1, Vibration = 2 };

// Add it after the ButtonSwitchOnOff of the same object (or build the object inactive).
class ButtonSettingSwitch final : public engine::Component, public IInjectable {
public:
    explicit ButtonSettingSwitch(ButtonSettingSwitchType type = ButtonSettingSwitchType::Sound)
        : _type(type) {}
    ButtonSettingSwitchType Type() const { return _type; }

    bool GetValue() const;
    void SetValue(bool value);
    void OnClick();
    void Refresh();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Awake() override;
    void OnEnable() override;

private:
    ButtonSettingSwitchType _type;
    SoundsAndVibroService* _soundsAndVibroService = nullptr;
    engine::Ref<ButtonSwitchOnOff> _buttonSwitch;
};

class ButtonVibration final : public engine::Component, public IInjectable {
public:
    explicit ButtonVibration(VibrationType type = VibrationType::Selection) : _vibrationType(type) {}
    void OnClick();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    VibrationType _vibrationType;
    SoundsAndVibroService* _soundsAndVibroService = nullptr;
    engine::Ref<engine::Button> _button;
};

class ButtonPrivacyPolicy final : public engine::Component {
public:
    explicit ButtonPrivacyPolicy(std::string url = {}) : _privacyPolicyUrl(std::move(url)) {}
    void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string _privacyPolicyUrl;
    engine::Ref<engine::Button> _button;
};

class ButtonShowHideObjects final : public engine::Component {
public:
    void SetObjects(std::vector<engine::GameObject*> all, std::vector<engine::GameObject*> ifTrue,
                    std::vector<engine::GameObject*> ifFalse);
    bool _isActiveOnStart = false;
    bool _applyOnStart = false;

    void SetActive(bool value);
    bool IsActive() const { return _currentIsActive; }
    void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _allGO;
    std::vector<engine::Ref<engine::GameObject>> _ifTrueGO;
    std::vector<engine::Ref<engine::GameObject>> ifFalseGO;
    bool _currentIsActive = false;
    engine::Ref<engine::Button> _button;
};

class ButtonLanguage final : public engine::Component {
public:
    void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _button;
};

enum class ButtonPurchaseResourcesType { Reward = 1, Free = 2 };

class ButtonPurchaseResources final : public engine::Component,
                                      public IInjectable,
                                      public engine::IPointerClickHandler {
public:
    ButtonPurchaseResources(std::string purchaseName, ResourcePrizeConfig prize,
                            ButtonPurchaseResourcesType type)
        : _purchaseName(std::move(purchaseName)), resourcePrizeConfig(std::move(prize)), _type(type) {}

    // Shows "+amount" of the first resource for the reward kind (optional).
    void SetPriceText(engine::Text* text) { _priceText = text; }
    // Raised when the reward kind cannot deliver (no advertisement, or it failed to show).
    engine::Event<>& OnFailPurchase() { return _failPurchaseEvent; }
    // Raised by a tap on the button after its prize was taken.
    engine::Event<>& OnTapUsed() { return _tapUsedEvent; }
    bool IsUsed() const { return _used; }

    void OnClick();
    void OnBuyComplete();
    // The tap reaches here too while the button no longer reacts (a non-interactable button
    // ignores it).
    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string _purchaseName;
    ResourcePrizeConfig resourcePrizeConfig;
    ButtonPurchaseResourcesType _type;
    engine::Ref<engine::Text> _priceText;
    void FlyPrize();

    engine::Event<> _failPurchaseEvent;
    engine::Event<> _tapUsedEvent;
    bool _used = false;
    AdsService* _adsService = nullptr;
    ResourcesService* _resourcesService = nullptr;
    engine::Ref<engine::Button> _btn;
};

}  // namespace tavik::menus::type1
