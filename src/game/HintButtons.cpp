/*
 * Runs the hint buttons of a round: whether a button can be pressed, what it shows as its cost,
 * and when the hint is paid for. A click on an immediate coin hint uses it and then pays; a
 * targeted one is only selected, and payment waits until the round reports through OnUseHint that
 * it acted. An advertisement hint is earned first, then used or selected. HintsView builds one
 * button per hint, passes their failures on and shows a prompt while a button is selected;
 * OneHintView sets up a single button already in place.
 */
#include "game/HintButtons.h"

#include "ads/AdsService.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/GameView.h"
#include "menus/ResourceDisplays.h"

namespace tavik {

std::string_view ButtonHint::FailReasonName(FailReason reason) {
    switch (reason) {
    case FailReason::Unknown: return "Unknown";
    case FailReason::NoAds: return "NoAds";
    case FailReason::NoCoins: return "NoCoins";
    }
    return "Unknown";
}

// A null button, or the one already held, leaves the click handler alone. For a different button
// the handler moves over, so the old one no longer triggers this hint.
void ButtonHint::SetParts(Parts parts) {
    _rewardParent = parts.rewardParent;
    _priceParent = parts.priceParent;
    _countParent = parts.countParent;
    _canvasGroup = parts.canvasGroup;
    _countText = parts.countText;
    _priceText = parts.priceText;
    _iconImage = parts.iconImage;
    _selectedParent = parts.selectedParent;
    if (engine::GameObject* go = _selectedParent.Get()) go->SetActive(_selected);
    if (parts.button && parts.button != _btn.Get()) {
        if (engine::Button* old = _btn.Get()) old->OnClick().RemoveOwner(this);
        _btn = parts.button;
        parts.button->OnClick().Add([this] { OnClick(); }, this);
        // Matches none of the states 0, 1 and 2, so the next RefreshEnabled writes to the new
        // button even if the state itself has not changed.
        _shownEnabled = -1;
    }
}

void ButtonHint::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_adsService);
}

void ButtonHint::Awake() {
    InjectService::BindFields(this);
    if (auto* button = GetComponent<engine::Button>()) {
        _btn = button;
        button->OnClick().Add([this] { OnClick(); }, this);
    }
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    // A hint already set here means the button starts itself from the scene's view, at once or
    // when the view reports its round. Without one it waits for a call to Init.
    if (_hintSo) {
        GameView* view = engine::GameObject::FindFirstObjectOfType<GameView>(true);
        _gameView = view;
        if (view && view->IsInitComplete()) {
            Init(_hintSo, view->GetGame());
        } else if (view) {
            _viewInit = view->OnInitComplete.Connect([this] {
                if (GameView* v = _gameView.Get()) Init(_hintSo, v->GetGame());
            });
        }
    }
    if (_resourcesService)
        _resourcesService->Store().OnUserUpdate.Add(
            [this](const std::string& id, double, engine::RectTransform*) {
                if (_hintSo && id == _hintSo->ResourceId) {
                    // The count goes first: the reward and price refreshes read whether the count
                    // part is active.
                    RefreshCount();
                    RefreshReward();
                    RefreshPrice();
                }
            },
            this);
}

// Drops only the round's events. The wait for the view and the store subscription are left to
// OnDestroy, because Init calls this too.
void ButtonHint::Unsubscribe() {
    _lockedTouch.Disconnect();
    _selectHint.Disconnect();
    _useHint.Disconnect();
}

void ButtonHint::OnDestroy() {
    Unsubscribe();
    _viewInit.Disconnect();
    if (engine::Button* b = _btn.Get()) b->OnClick().RemoveOwner(this);
    // The service outlives the round scene; a service that went first (tests) is looked up again.
    if (ResourcesService* r = InjectService::Get<ResourcesService>(); r && r == _resourcesService)
        r->Store().OnUserUpdate.RemoveOwner(this);
}

// May run again for another round: the old connections go first, so one event is not handled
// twice. An allowance of 3 with 1 use already recorded leaves 2. A null hint or round is accepted
// and leaves the button disabled.
void ButtonHint::Init(std::shared_ptr<HintSO> hintSo, Game* game) {
    Unsubscribe();
    _hintSo = std::move(hintSo);
    _game = game;
    // Uses this round already had count against the allowance (a continued stored round).
    _countAvailable =
        _hintSo ? _hintSo->CountInOneGame - (game ? game->HintUses(_hintSo->LogicClass) : 0) : 0;
    _selected = false;
    _paidByAd = false;
    _shownEnabled = -1;
    if (game) {
        _lockedTouch = game->OnLockedTouch.Connect([this](bool) { RefreshEnabled(); });
        _selectHint = game->OnSelectHint.Connect([this](Hint* hint) { OnSelectHint(hint); });
        _useHint = game->OnUseHint.Connect([this](Hint* hint) { OnUseHintDone(hint); });
    }
    SetSelected(false);
    if (_hintSo && !_hintSo->Icon.empty())
        if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(_hintSo->Icon);
    RefreshCount();
    RefreshReward();
    RefreshPrice();
    RefreshEnabled();
    if (menus::TextResourceValue* count = _countText.Get(); count && _hintSo)
        count->Init(_hintSo->ResourceId);
}

int ButtonHint::OwnedCount() const {
    if (!_resourcesService || !_hintSo) return 0;
    return _resourcesService->GetResourceValueInt(_hintSo->ResourceId, 0);
}

void ButtonHint::RefreshCount() {
    const int owned = OwnedCount();
    if (engine::GameObject* go = _countParent.Get()) go->SetActive(owned > 0);
}

// Count, reward and price exclude one another: owned hints show the count, otherwise the price
// type picks the advertisement or the coin part. Without a count part neither of those two is
// shown.
void ButtonHint::RefreshReward() {
    engine::GameObject* reward = _rewardParent.Get();
    if (!reward) return;
    engine::GameObject* count = _countParent.Get();
    reward->SetActive(count && !count->ActiveSelf() && _hintSo && _hintSo->PriceType == HintPriceType::Ad);
}

void ButtonHint::RefreshPrice() {
    engine::GameObject* price = _priceParent.Get();
    if (!price) return;
    engine::GameObject* count = _countParent.Get();
    const bool shown = count && !count->ActiveSelf() && _hintSo && _hintSo->PriceType == HintPriceType::Coins;
    price->SetActive(shown);
    if (shown)
        if (engine::Text* t = _priceText.Get()) t->SetText(std::to_string(_hintSo->Price));
}

// Covers the round's allowance and state, not the player's means. A button can therefore be
// enabled while the player has too few coins, and the click then reports NoCoins.
bool ButtonHint::IsEnabled() const {
    if (_countAvailable <= 0 || !_game || !_hintSo) return false;
    // An ended round offers no hint; asked anyway, a lost round would log the lookup every frame.
    if (_game->GameState != GameStateType::Play) return false;
    return _game->CanUseHint(_hintSo->LogicClass);
}

// Keeps the last written state, because Update calls this each frame and the widgets should be
// touched only on a change. State 2 is a selected hint that can no longer be used, for example
// after the board changed; it looks like state 1, so the player can still cancel.
void ButtonHint::RefreshEnabled() {
    const bool enabled = IsEnabled();
    // A selected hint's button stays interactable: a second tap cancels the selection.
    const int shown = enabled ? 1 : (_selected ? 2 : 0);
    if (shown == _shownEnabled) return;
    _shownEnabled = shown;
    if (engine::Button* b = _btn.Get()) b->SetInteractable(shown != 0);
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(shown != 0 ? 1.f : _fadeDisabled);
}

void ButtonHint::Update() {
    // Whether the hint can be used depends on the board too (the hammer needs a filled cell);
    // nothing reports a drop to a round-independent button, so the state is followed here.
    // A hint the round lacks is left alone (asking for it logs the missing class).
    if (!_game || !_hintSo || !_game->HasHint(_hintSo->LogicClass)) return;
    RefreshEnabled();
}

// One owned hint is enough whatever the coins. With none owned and a price of 50, 50 coins pass
// and 49 do not.
bool ButtonHint::CanPay() const {
    if (!_hintSo || !_resourcesService) return false;
    if (OwnedCount() > 0) return true;
    return _resourcesService->GetResourceValueInt(ResourcesStore::CoinKey, 0) >= _hintSo->Price;
}

// Takes an owned hint before coins: with 2 owned, 1 remains and the coins stay as they were. It
// does not check the balance, so CanPay has to have passed at the click. Advertisement hints cost
// nothing here.
void ButtonHint::Pay() {
    if (!_hintSo || !_resourcesService || _hintSo->PriceType != HintPriceType::Coins) return;
    if (OwnedCount() > 0)
        _resourcesService->ChangeResource(_hintSo->ResourceId, -1.0);
    else
        _resourcesService->ChangeResource(ResourcesStore::CoinKey, -static_cast<double>(_hintSo->Price));
}

void ButtonHint::OnClick() {
    if (_selected) {
        // The second tap on a selected hint puts it down again; nothing is paid.
        if (_game) _game->SetCurrentHint({});
        SetSelected(false);
        RefreshEnabled();
        return;
    }
    // Also guarantees that the round and the hint are set, which the lines below rely on.
    if (!IsEnabled()) return;
    const bool targeted = _game->IsTargetedHint(_hintSo->LogicClass);
    switch (_hintSo->PriceType) {
    case HintPriceType::Coins:
        if (!CanPay()) {
            FailHint(FailReason::NoCoins);
        } else if (targeted) {
            Select();
        } else if (UseHint()) {
            // Reached only when the round reports the hint as used, so a refused hint costs
            // nothing and keeps its allowance.
            Pay();
        }
        break;
    case HintPriceType::Ad:
        if (_adsService && _adsService->IsRewardAvailable()) {
            // The callback may come after the scene has gone, so it holds a checked reference
            // instead of the raw pointer.
            engine::Ref<ButtonHint> self(this);
            // The hint acts once the advertisement has closed and the player sees the board again
            // (the bulb's light would otherwise pass under it).
            _adsService->ShowReward(nullptr, nullptr, [self, targeted](bool earned) {
                ButtonHint* b = self.Get();
                if (!b || !earned) return;
                if (!targeted) {
                    b->UseHint();
                } else if (b->IsEnabled()) {
                    // Set before Select, which clears it again through SetSelected if the round
                    // ends up with no current hint.
                    b->_paidByAd = true;
                    b->Select();
                }
            });
        } else {
            FailHint(FailReason::NoAds);
        }
        break;
    default: engine::Log::Error("HintButtonUniversal: Unsupported HintPriceType"); break;
    }
    RefreshEnabled();
}

void ButtonHint::Select() {
    if (!_game || !_hintSo) return;
    _game->SetCurrentHint(_hintSo->LogicClass);
    // Follows what the round holds after the request instead of assuming it was accepted.
    SetSelected(_game->CurrentHint() != nullptr);
    RefreshEnabled();
}

// The mark of a watched advertisement lasts for one selection only. Code that needs it must read
// it before ending the selection.
void ButtonHint::SetSelected(bool selected) {
    _selected = selected;
    if (!selected) _paidByAd = false;
    if (engine::GameObject* go = _selectedParent.Get()) go->SetActive(selected);
}

void ButtonHint::OnSelectHint(Hint* hint) {
    // Another hint, or none: this button's selection has ended (cancelled, or the round ended).
    if (!_selected) return;
    if (hint && _hintSo && hint->ClassName() == _hintSo->LogicClass) return;
    SetSelected(false);
    RefreshEnabled();
}

// Relies on the round raising this event while the selection still stands; once it has ended,
// nothing is paid or counted here. Immediate hints are not selected and are counted in UseHint, so
// they are passed over and not counted twice.
void ButtonHint::OnUseHintDone(Hint* hint) {
    if (!_selected || !hint || !_hintSo || hint->ClassName() != _hintSo->LogicClass) return;
    // The targeted hint acted on the board: now it is paid for (an advertisement paid already).
    if (!_paidByAd) Pay();
    // Has to follow the payment test above, because it resets the advertisement mark.
    SetSelected(false);
    --_countAvailable;
    RefreshEnabled();
}

// Lowers the allowance only after the round has accepted the hint: with 1 left it drops to 0 and
// the refresh disables the button. Payment is left to the caller, as an advertisement hint has
// none.
bool ButtonHint::UseHint() {
    if (!_game || !_hintSo) return false;
    // After an advertisement the round may have ended or been locked meanwhile.
    if (!_game->CanUseHint(_hintSo->LogicClass)) return false;
    // The round finds the hint by class name and reports a missing one itself.
    if (!_game->UseHint(_hintSo->LogicClass)) return false;
    --_countAvailable;
    RefreshEnabled();
    return true;
}

// Changes neither allowance nor resources; listeners receive the hint with the reason and decide
// what to offer.
void ButtonHint::FailHint(FailReason reason) {
    engine::Log::Info(engine::Format("Fail use hint = {0}", FailReasonName(reason)));
    OnUseHintFail.Invoke(HintEventData{_hintSo, reason});
}

// ---- HintsView ----

void HintsView::SetPrompt(engine::GameObject* prompt) {
    _prompt = prompt;
    if (prompt) prompt->SetActive(false);
}

// Asks the buttons each frame, so the prompt follows a selection however it ended. Destroyed
// buttons are skipped, and the prompt is switched only when its state differs.
void HintsView::Update() {
    engine::GameObject* prompt = _prompt.Get();
    if (!prompt) return;
    bool selected = false;
    for (const auto& ref : _buttons)
        if (ButtonHint* b = ref.Get(); b && b->IsSelected()) selected = true;
    if (prompt->ActiveSelf() != selected) prompt->SetActive(selected);
}

void HintsView::Init(Game* game, const std::vector<std::shared_ptr<HintSO>>& hints) {
    _game = game;
    if (!buttonHintTemplate.IsValid()) {
        if (!hints.empty()) engine::Log::Error("HintsView.Init: no button template");
        return;
    }
    for (const auto& hint : hints) {
        ButtonHint* button = buttonHintTemplate.InstantiateAs<ButtonHint>(GetGameObject());
        if (!button) {
            engine::Log::Error("HintsView.Init: the button template has no ButtonHint");
            return;
        }
        button->Init(hint, game);
        button->OnUseHintFail.Add([this](const ButtonHint::HintEventData& e) { OnUseHintFail.Invoke(e); },
                                  this);
        _buttons.emplace_back(button);
    }
    // Only an active view is laid out now; one still hidden gets its layout from OnEnable when
    // first shown.
    if (GetGameObject()->ActiveInHierarchy())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(GetTransform());
}

// Runs its layout pass only on the first activation; rows are rebuilt one by one, including those
// nested deeper.
void HintsView::OnEnable() {
    if (_laidOut) return;
    _laidOut = true;
    for (auto* row : GetGameObject()->GetComponentsInChildren<engine::HorizontalLayoutGroup>(true))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetTransform());
}

// ---- OneHintView ----

void OneHintView::Init(Game* game) {
    // The hint comes from this view's own setting, and the button must sit on the same object.
    if (auto* button = GetComponent<ButtonHint>())
        button->Init(_hintSo, game);
    else
        engine::Log::Error("OneHintView.Init: no ButtonHint on " + GetName());
}

}  // namespace tavik
