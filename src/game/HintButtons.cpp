/*
 * Runs the hint buttons from set-up to payment. Init ties a button to a hint and a round, and the
 * Refresh methods then derive its look from the owned count, the price type and the round's
 * answer. A click goes through OnClick to UseHint, which asks the round to do the work and counts
 * the use; coins or an owned hint are taken only after it succeeds. The two views merely create or
 * find buttons and pass them to Init.
 */
#include "game/HintButtons.h"

#include "ads/AdsService.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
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

void ButtonHint::SetParts(Parts parts) {
    _rewardParent = parts.rewardParent;
    _priceParent = parts.priceParent;
    _countParent = parts.countParent;
    _canvasGroup = parts.canvasGroup;
    _countText = parts.countText;
    _priceText = parts.priceText;
    _iconImage = parts.iconImage;
}

void ButtonHint::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    // Registers the addresses of the pointers, which BindFields fills in Awake. Either may stay
    // null, so their users check first.
    table.Add(&_resourcesService);
    table.Add(&_adsService);
}

void ButtonHint::Awake() {
    InjectService::BindFields(this);
    if (auto* button = GetComponent<engine::Button>()) {
        _btn = button;
        button->OnClick().Add([this] { OnClick(); }, this);
    }
    // A group given through SetParts wins; the one on the button's own object is the fallback.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    // Only a button that already has its hint looks for the view. A built round is used at once,
    // otherwise the button waits for completion; with no view it stays without a round and
    // therefore disabled.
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
                // The hint is read when the notification arrives, so the handler stays correct
                // after a later Init with another hint.
                if (_hintSo && id == _hintSo->ResourceId) {
                    RefreshCount();
                    RefreshReward();
                    RefreshPrice();
                }
            },
            this);
}

void ButtonHint::Unsubscribe() { _lockedTouch.Disconnect(); }

void ButtonHint::OnDestroy() {
    Unsubscribe();
    _viewInit.Disconnect();
    if (engine::Button* b = _btn.Get()) b->OnClick().RemoveOwner(this);
    // The service outlives the round scene; a service that went first (tests) is looked up again.
    if (ResourcesService* r = InjectService::Get<ResourcesService>(); r && r == _resourcesService)
        r->Store().OnUserUpdate.RemoveOwner(this);
}

void ButtonHint::Init(std::shared_ptr<HintSO> hintSo, Game* game) {
    // Init may run again for another hint or round; the old touch-lock connection must go first.
    Unsubscribe();
    _hintSo = std::move(hintSo);
    _game = game;
    _countAvailable = _hintSo ? _hintSo->CountInOneGame : 0;
    if (game) _lockedTouch = game->OnLockedTouch.Connect([this](bool) { RefreshEnabled(); });
    if (_hintSo && !_hintSo->Icon.empty())
        if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(_hintSo->Icon);
    // The count comes first because the reward marker and price tag read whether its badge is
    // active. When the last owned hint is spent, the badge hides and the marker or tag can then
    // appear.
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

void ButtonHint::RefreshReward() {
    engine::GameObject* reward = _rewardParent.Get();
    if (!reward) return;
    engine::GameObject* count = _countParent.Get();
    // ActiveSelf reads the badge's own flag, so a hidden parent does not make it look as if
    // nothing is owned. Without a badge part, neither marker nor price tag is shown.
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

bool ButtonHint::IsEnabled() const {
    // These checks also guard OnClick, which reads `_hintSo` without testing it again.
    if (_countAvailable <= 0 || !_game || !_hintSo) return false;
    return _game->CanUseHint(_hintSo->LogicClass);
}

void ButtonHint::RefreshEnabled() {
    const bool enabled = IsEnabled();
    if (engine::Button* b = _btn.Get()) b->SetInteractable(enabled);
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(enabled ? 1.f : _fadeDisabled);
}

void ButtonHint::OnClick() {
    if (!IsEnabled()) return;
    switch (_hintSo->PriceType) {
    case HintPriceType::Coins:
        // A count above 0 implies that the service exists, so the next line may use it directly.
        // With none owned and a price of 50, 49 coins fail, while 50 run the hint and are then
        // taken.
        if (OwnedCount() > 0) {
            if (UseHint()) _resourcesService->ChangeResource(_hintSo->ResourceId, -1.0);
        } else if (!_resourcesService || _resourcesService->GetResourceValueInt("coin", 0) < _hintSo->Price) {
            FailHint(FailReason::NoCoins);
        } else if (UseHint()) {
            _resourcesService->ChangeResource("coin", -static_cast<double>(_hintSo->Price));
        }
        break;
    case HintPriceType::Ad:
        if (_adsService && _adsService->IsRewardAvailable()) {
            // The reward callback can arrive after the button is gone, so it holds a reference
            // that it tests, not a bare `this`.
            engine::Ref<ButtonHint> self(this);
            _adsService->ShowReward(
                [self] {
                    if (ButtonHint* b = self.Get()) b->UseHint();
                },
                nullptr);
        } else {
            FailHint(FailReason::NoAds);
        }
        break;
    default: engine::Log::Error("HintButtonUniversal: Unsupported HintPriceType"); break;
    }
    // Runs after failures too, so the button shows the current state whatever the outcome.
    RefreshEnabled();
}

bool ButtonHint::UseHint() {
    if (!_game || !_hintSo) return false;
    // The round finds the hint by class name and reports a missing one itself.
    if (!_game->UseHint(_hintSo->LogicClass)) return false;
    // Counted only after a successful run, so a refused hint costs no use. With CountInOneGame at
    // 2, the second success brings this to 0 and disables the button.
    --_countAvailable;
    RefreshEnabled();
    return true;
}

void ButtonHint::FailHint(FailReason reason) {
    engine::Log::Info(engine::Format("Fail use hint = {0}", FailReasonName(reason)));
    OnUseHintFail.Invoke(HintEventData{_hintSo, reason});
}

// ---- HintsView ----

void HintsView::Init(Game* game, const std::vector<std::shared_ptr<HintSO>>& hints) {
    _game = game;
    // A missing template is an error only when there are hints to show.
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
        // The list only refers to the buttons, which are created under this view's object.
        _buttons.emplace_back(button);
    }
    // An inactive view skips this rebuild; its rows are laid out in OnEnable when it is first
    // enabled.
    if (GetGameObject()->ActiveInHierarchy())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(GetTransform());
}

void HintsView::OnEnable() {
    // Later enables keep the existing layout. The flag is set even if no buttons exist yet.
    if (_laidOut) return;
    _laidOut = true;
    for (auto* row : GetGameObject()->GetComponentsInChildren<engine::HorizontalLayoutGroup>(true))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetTransform());
}

// ---- OneHintView ----

void OneHintView::Init(Game* game) {
    // A null hint is passed on as it is, which leaves the button with no uses and disabled.
    if (auto* button = GetComponent<ButtonHint>())
        button->Init(_hintSo, game);
    else
        engine::Log::Error("OneHintView.Init: no ButtonHint on " + GetName());
}

}  // namespace tavik
