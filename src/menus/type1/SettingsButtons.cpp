/*
 * Connects clicks on UI buttons to settings, links, other menus and prizes. Most components
 * register in Start through ListenToOwnButton, keep the button it returns, and take their listener
 * off again in OnDestroy through StopListening. ButtonSettingSwitch has no listener of its own: a
 * click reaches ButtonSwitchOnOff, runs the callback given to Init, changes the sound service, and
 * comes back to the view through Refresh and SetIsOn. ButtonPurchaseResources grants at once for
 * the free kind, but for the reward kind it grants and animates in separate callbacks of the
 * advertisement service.
 */
#include "menus/type1/SettingsButtons.h"

#include "ads/AdsService.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "core/sound/SoundsAndVibroService.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/FlyResource.h"
#include "menus/MenusService.h"
#include "menus/type1/MenuTexts.h"

namespace tavik::menus::type1 {

// The owner pointer is also the key under which the listener is registered, so StopListening must
// later pass the same pointer. The callers' lambdas capture a raw this, which is why each of them
// has to unregister before it goes away. The kind text is used only in the error message.
engine::Button* ListenToOwnButton(engine::Component* owner, std::function<void()> onClick, const char* kind) {
    auto* button = owner->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(std::string(kind) + ": no Button on " + owner->GetName());
        return nullptr;
    }
    button->OnClick().Add(std::move(onClick), owner);
    return button;
}

namespace {
// The reference is null when ListenToOwnButton found no Button in Start; there is nothing to
// remove then.
void StopListening(const engine::Ref<engine::Button>& button, const void* owner) {
    if (engine::Button* b = button.Get()) b->OnClick().RemoveOwner(owner);
}
}  // namespace

// ---- ButtonSwitchOnOff ----

void ButtonSwitchOnOff::SetParts(engine::GameObject* onGO, engine::GameObject* offGO) {
    _onGO = onGO;
    _offGO = offGO;
    // Applies the state already recorded to the new objects, so SetParts and Init may come in
    // either order: an Init(…, true) made first only sets _isOn, and this call then shows onGO.
    SetIsOn(_isOn);
}

void ButtonSwitchOnOff::Init(std::function<void()> clickCallback, bool isOn) {
    _clickCallback = std::move(clickCallback);
    SetIsOn(isOn);
}

// Changes only the view and never runs the callback, so ButtonSettingSwitch can call it from
// inside that callback without starting a loop.
void ButtonSwitchOnOff::SetIsOn(bool isOn) {
    _isOn = isOn;
    if (engine::GameObject* go = _onGO.Get()) go->SetActive(isOn);
    if (engine::GameObject* go = _offGO.Get()) go->SetActive(!isOn);
}

void ButtonSwitchOnOff::OnClick() {
    if (_clickCallback) _clickCallback();
}

void ButtonSwitchOnOff::Start() {
    _button = ListenToOwnButton(
        this, [this] { OnClick(); }, "ButtonSwitchOnOff");
}

void ButtonSwitchOnOff::OnDestroy() { StopListening(_button, this); }

// ---- ButtonSettingSwitch ----

void ButtonSettingSwitch::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_soundsAndVibroService);
}

void ButtonSettingSwitch::Awake() {
    InjectService::BindFields(this);
    // Must follow BindFields: while the service pointer is null, GetValue answers true whatever
    // the setting is, and the switch would start with that.
    const bool value = GetValue();
    _buttonSwitch = GetComponent<ButtonSwitchOnOff>();
    if (ButtonSwitchOnOff* sw = _buttonSwitch.Get())
        sw->Init([this] { OnClick(); }, value);
    else
        engine::Log::Error("ButtonSettingSwitch: no ButtonSwitchOnOff on " + GetName());
}

// Picks up a setting changed elsewhere while this object was inactive.
void ButtonSettingSwitch::OnEnable() { Refresh(); }

bool ButtonSettingSwitch::GetValue() const {
    // Without the sound service the switch reads as on, and since SetValue then does nothing, a
    // click leaves it on.
    if (!_soundsAndVibroService) return true;
    switch (_type) {
    case ButtonSettingSwitchType::Music: return _soundsAndVibroService->IsMusicEnabled();
    case ButtonSettingSwitchType::Sound: return _soundsAndVibroService->IsSoundEnabled();
    case ButtonSettingSwitchType::Vibration: return _soundsAndVibroService->IsVibrationEnabled();
    }
    return true;
}

void ButtonSettingSwitch::SetValue(bool value) {
    if (!_soundsAndVibroService) return;
    switch (_type) {
    case ButtonSettingSwitchType::Music: _soundsAndVibroService->SetMusicEnabled(value); break;
    case ButtonSettingSwitchType::Sound: _soundsAndVibroService->SetSoundEnabled(value); break;
    case ButtonSettingSwitchType::Vibration: _soundsAndVibroService->SetVibrationEnabled(value); break;
    }
}

// Refresh reads the setting back from the service instead of assuming the flip worked. With music
// on, GetValue gives true, SetValue(false) turns it off, and Refresh reads false and shows the off
// object.
void ButtonSettingSwitch::OnClick() {
    SetValue(!GetValue());
    Refresh();
}

void ButtonSettingSwitch::Refresh() {
    if (ButtonSwitchOnOff* sw = _buttonSwitch.Get()) sw->SetIsOn(GetValue());
}

// ---- ButtonVibration ----

void ButtonVibration::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_soundsAndVibroService);
}

void ButtonVibration::Start() {
    InjectService::BindFields(this);
    _button = ListenToOwnButton(
        this, [this] { OnClick(); }, "ButtonVibration");
}

void ButtonVibration::OnDestroy() { StopListening(_button, this); }

void ButtonVibration::OnClick() {
    if (_soundsAndVibroService) _soundsAndVibroService->Vibration(_vibrationType);
}

// ---- ButtonPrivacyPolicy ----

void ButtonPrivacyPolicy::Start() {
    _button = ListenToOwnButton(
        this, [this] { OnClick(); }, "ButtonPrivacyPolicy");
}

void ButtonPrivacyPolicy::OnDestroy() { StopListening(_button, this); }

void ButtonPrivacyPolicy::OnClick() {
    std::string url = _privacyPolicyUrl;
    // The component's own link wins; the stored one is looked up at each click, so a value that
    // arrives after Start is still used.
    if (url.empty()) url = ResourcesService::GetResourceValueString("PrivacyPolicy");
    if (url.empty()) {
        engine::Log::Error("PrivacyPolicy URL is empty");
        return;
    }
    // The platform's link opener hands only web and store links to the system browser.
    engine::Application::OpenURL(url);
}

// ---- ButtonShowHideObjects ----

void ButtonShowHideObjects::SetObjects(std::vector<engine::GameObject*> all,
                                       std::vector<engine::GameObject*> ifTrue,
                                       std::vector<engine::GameObject*> ifFalse) {
    // Converts the raw pointers to Refs, which SetActive tests one by one before use, so null
    // entries are skipped.
    auto refs = [](const std::vector<engine::GameObject*>& list) {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (engine::GameObject* go : list) out.emplace_back(go);
        return out;
    };
    _allGO = refs(all);
    _ifTrueGO = refs(ifTrue);
    ifFalseGO = refs(ifFalse);
}

void ButtonShowHideObjects::Start() {
    // Recorded even when _applyOnStart is false, because the first click flips from this value:
    // with _isActiveOnStart false, that click shows the ifTrue objects. It also replaces the state
    // left by a SetActive call made before Start.
    _currentIsActive = _isActiveOnStart;
    if (_applyOnStart) SetActive(_isActiveOnStart);
    _button = ListenToOwnButton(
        this, [this] { OnClick(); }, "ButtonShowHideObjects");
}

void ButtonShowHideObjects::OnDestroy() { StopListening(_button, this); }

void ButtonShowHideObjects::SetActive(bool value) {
    _currentIsActive = value;
    // Hiding comes first so that an object listed both here and in the chosen list ends up
    // visible. An object that is in ifTrue or ifFalse but not in all is never hidden by this
    // method.
    for (const auto& go : _allGO)
        if (engine::GameObject* g = go.Get()) g->SetActive(false);
    for (const auto& go : value ? _ifTrueGO : ifFalseGO)
        if (engine::GameObject* g = go.Get()) g->SetActive(true);
}

void ButtonShowHideObjects::OnClick() { SetActive(!_currentIsActive); }

// ---- ButtonLanguage ----

void ButtonLanguage::Start() {
    _button = ListenToOwnButton(
        this, [this] { OnClick(); }, "ButtonLanguage");
}

void ButtonLanguage::OnDestroy() { StopListening(_button, this); }

void ButtonLanguage::OnClick() { MenusService::Show("LanguageMenu"); }

// ---- ButtonPurchaseResources ----

void ButtonPurchaseResources::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_adsService);
    table.Add(&_resourcesService);
}

void ButtonPurchaseResources::Start() {
    InjectService::BindFields(this);
    _btn = ListenToOwnButton(
        this, [this] { OnClick(); }, "ButtonPurchaseResources");
    // Only the first resource is shown, even when the prize holds several; an empty prize leaves
    // the text as it was.
    if (_type == ButtonPurchaseResourcesType::Reward && !resourcePrizeConfig.Resources.empty())
        if (engine::Text* t = _priceText.Get())
            t->SetText("+" + FormatAmount(resourcePrizeConfig.Resources.front().Value));
}

void ButtonPurchaseResources::OnDestroy() { StopListening(_btn, this); }

void ButtonPurchaseResources::OnPointerClick(engine::PointerEventData&) {
    // Tests _used and not the button's interactable flag, so a button disabled for some other
    // reason does not raise the event.
    if (_used) _tapUsedEvent.Invoke();
}

void ButtonPurchaseResources::OnClick() {
    // OnClick is public and can be called without a tap, so the lock set after a grant is checked
    // here as well.
    if (engine::Button* b = _btn.Get(); b && !b->IsInteractable()) return;
    if (_type == ButtonPurchaseResourcesType::Free) {
        OnBuyComplete();
        _used = true;
        if (engine::Button* b = _btn.Get()) b->SetInteractable(false);
        return;
    }
    // Nothing has been changed at this point, so the button stays usable and the player can try
    // again later.
    if (!_adsService || !_adsService->IsRewardAvailable()) {
        _failPurchaseEvent.Invoke();
        return;
    }
    // The callbacks can run long after this click, when the screen may already be gone, so they
    // hold a Ref and test it instead of capturing this.
    engine::Ref<ButtonPurchaseResources> self(this);
    // The first callback grants the prize, the second reports a failure to show, and the third
    // starts the coin flight, but only if the reward was earned.
    _adsService->ShowReward(
        [self] {
            ButtonPurchaseResources* b = self.Get();
            if (!b) return;
            // Before the grant: a second completion can no longer find the button interactable.
            if (engine::Button* btn = b->_btn.Get()) {
                if (!btn->IsInteractable()) return;
                btn->SetInteractable(false);
            }
            b->_used = true;
            // Granted now, under the advertisement; the coins fly when it has closed.
            if (b->_resourcesService)
                b->resourcePrizeConfig.Collected(b->_resourcesService->Store(), nullptr);
        },
        [self] {
            if (ButtonPurchaseResources* b = self.Get()) b->_failPurchaseEvent.Invoke();
        },
        [self](bool earned) {
            if (ButtonPurchaseResources* b = self.Get(); b && earned) b->FlyPrize();
        });
}

// Only starts the animation, one flight per resource entry. The grant was made earlier with a null
// transform, so without a current FlyResource the player still has the prize and just sees no
// flight.
void ButtonPurchaseResources::FlyPrize() {
    FlyResource* fly = FlyResource::Current();
    if (!fly) return;
    for (const ResourceData& entry : resourcePrizeConfig.Resources)
        fly->OnChangeResource(entry.Id, entry.Value, GetTransform());
}

// Passes the button's transform along with the grant, where the advertisement route passes null
// and calls FlyPrize later. The once-only rule is kept by OnClick, not here: each call grants the
// prize again.
void ButtonPurchaseResources::OnBuyComplete() {
    engine::Log::Info("ButtonPurchaseResources.OnBuyComplete: " + _purchaseName);
    if (!_resourcesService) {
        engine::Log::Error("ButtonPurchaseResources.OnBuyComplete: no ResourcesService");
        return;
    }
    resourcePrizeConfig.Collected(_resourcesService->Store(), GetTransform());
}

}  // namespace tavik::menus::type1
