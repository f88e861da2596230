#pragma once
// Hint buttons of a round and the two views that create them.
//
// ButtonHint offers one hint (HintSO) in a round. Payment, by the hint's PriceType:
//   Coins  an owned hint (resource ResourceId > 0) is used first; otherwise Price coins, and a
//          player with fewer coins gets the failure NoCoins. Payment follows a successful use only.
//   Ad     a completed rewarded advertisement uses the hint once it has closed (owned hints play no
//          part); without a ready advertisement the failure NoAds.
// An immediate hint runs at the click. A targeted hint (Hint::NeedsTarget: the hammer, the bomb)
// is selected by the click instead (Game::SetCurrentHint; the button shows `selectedParent`) and
// runs at the round's next tap on a board cell; the button pays when the round reports that the
// hint acted (Game::OnUseHint). A second click on the selected button, the back key
// (the in-round menu's), selecting another hint or the end of the round cancels the selection,
// and nothing is paid. A click that could not be paid for (NoCoins) selects nothing. A targeted
// hint paid by advertisement is selected when the advertisement has been watched to the end.
// The button allows CountInOneGame uses per round and is disabled (not interactable, its canvas
// group at `fadeDisabled`) while no use is left or the round says the hint cannot be used (no such
// hint, touch locked, the round not being played, the hint's own check); the state is followed
// every frame (a drop can make the hammer usable). A selected button stays interactable so that a
// tap can cancel it. The badge
// (`countParent`) is shown while the player owns hints of the kind; otherwise the advertisement
// marker (`rewardParent`) or the price tag (`priceParent`, with the price) by price type. A change
// of the owned count anywhere refreshes them at once. Failures raise OnUseHintFail.
//
// A button with its own HintSO (SetHintSo before it is created) initialises itself from the
// scene's game view when the round is built. HintsView creates one button per hint of the game
// configuration (GameView::InitHints); OneHintView initialises the button on its own object.
// Main thread only; the round outlives its buttons (both live in the round scene).
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/services/InjectField.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/Hint.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tavik::menus {
class TextResourceValue;
}

namespace tavik {

class AdsService;
class Game;
class GameView;
class ResourcesService;

class ButtonHint final : public engine::Component, public IInjectable {
public:
    enum class FailReason { Unknown = 0, NoAds = 1, NoCoins = 2 };
    struct HintEventData {
        std::shared_ptr<HintSO> Hint;
        FailReason Reason = FailReason::Unknown;
    };
    static std::string_view FailReasonName(FailReason reason);

    struct Parts {
        engine::GameObject* rewardParent = nullptr;
        engine::GameObject* priceParent = nullptr;
        engine::GameObject* countParent = nullptr;
        engine::CanvasGroup* canvasGroup = nullptr;
        menus::TextResourceValue* countText = nullptr;  // bound to the hint's resource
        engine::Text* priceText = nullptr;
        engine::Image* iconImage = nullptr;
        engine::GameObject* selectedParent = nullptr;  // shown while a targeted hint is selected
        engine::Button* button = nullptr;  // the button pressed; by default the one on this object
    };
    void SetParts(Parts parts);
    // A stand-alone button's hint (set before the component is created).
    void SetHintSo(std::shared_ptr<HintSO> hintSo) { _hintSo = std::move(hintSo); }
    float _fadeDisabled = 0.5f;

    void Init(std::shared_ptr<HintSO> hintSo, Game* game);
    void OnClick();

    int CountAvailable() const { return _countAvailable; }
    bool IsEnabled() const;
    // A targeted hint selected by this button, waiting for its place.
    bool IsSelected() const { return _selected; }
    const std::shared_ptr<HintSO>& GetHintSo() const { return _hintSo; }
    engine::Event<const HintEventData&> OnUseHintFail;

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int OwnedCount() const;
    void RefreshCount();
    void RefreshReward();
    void RefreshPrice();
    void RefreshEnabled();
    bool UseHint();
    // Takes the price of one use: an owned hint, else Price coins (Coins only).
    void Pay();
    bool CanPay() const;
    void Select();
    void SetSelected(bool selected);
    void OnSelectHint(Hint* hint);
    void OnUseHintDone(Hint* hint);
    void FailHint(FailReason reason);
    void Unsubscribe();

    std::shared_ptr<HintSO> _hintSo;
    engine::Ref<engine::GameObject> _rewardParent;
    engine::Ref<engine::GameObject> _priceParent;
    engine::Ref<engine::GameObject> _countParent;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<menus::TextResourceValue> _countText;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::GameObject> _selectedParent;
    ResourcesService* _resourcesService = nullptr;
    AdsService* _adsService = nullptr;
    engine::Ref<engine::Button> _btn;
    Game* _game = nullptr;
    engine::Ref<GameView> _gameView;
    int _countAvailable = 0;
    bool _selected = false;
    bool _paidByAd = false;  // the selection was bought with a watched advertisement
    int _shownEnabled = -1;  // the enabled state last applied (-1: none yet)
    engine::Connection _lockedTouch, _selectHint, _useHint;
    engine::Connection _viewInit;
};

// HintsView: one button per hint, and a prompt (optional, `SetPrompt`) shown while any of its
// buttons has a targeted hint selected. OnUseHintFail forwards the failures of all its buttons.
class HintsView final : public engine::Component {
public:
    // Builds a ButtonHint.
    void SetButtonTemplate(engine::Prefab buttonTemplate) { buttonHintTemplate = std::move(buttonTemplate); }
    void SetPrompt(engine::GameObject* prompt);
    void Init(Game* game, const std::vector<std::shared_ptr<HintSO>>& hints);
    const std::vector<engine::Ref<ButtonHint>>& Buttons() const { return _buttons; }
    engine::Event<const ButtonHint::HintEventData&> OnUseHintFail;

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Prefab buttonHintTemplate;
    Game* _game = nullptr;
    std::vector<engine::Ref<ButtonHint>> _buttons;
    engine::Ref<engine::GameObject> _prompt;
    bool _laidOut = false;
};

class OneHintView final : public engine::Component {
public:
    void SetHintSo(std::shared_ptr<HintSO> hintSo) { _hintSo = std::move(hintSo); }
    void Init(Game* game);

private:
    std::shared_ptr<HintSO> _hintSo;
};

}  // namespace tavik
