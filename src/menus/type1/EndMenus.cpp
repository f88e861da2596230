/*
 * Runs the menus that close a round and the pop-ups they lead to, along with the button that
 * resumes a started level. SetData brings in the round's data and Start wires the buttons; both
 * bind the services in the win menu. The win menu's three claims share one flag, so a game is
 * claimed once: the plain ones leave directly or after a delay for the coins, the multiplied one
 * goes through an advertisement and the prize pop-up, whose end callback loads the main scene.
 * Calls waiting in the updater are cancelled when their menu is destroyed.
 */
#include "menus/type1/EndMenus.h"

#include <algorithm>
#include <optional>

#include "ads/AdsService.h"
#include "core/localization/TextLocalization.h"
#include "core/scenes/SceneLoader.h"
#include "core/services/InjectService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "core/services/Updater.h"
#include "core/sound/SoundElement.h"
#include "core/sound/SoundsAndVibroService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/GameLauncher.h"
#include "game/GameTimer.h"
#include "game/GameView.h"
#include "game/RoundModules.h"
#include "menus/FlyResource.h"
#include "menus/MenusService.h"
#include "menus/ResourceDisplays.h"
#include "menus/type1/LevelStartButtons.h"
#include "menus/type1/MenuTexts.h"

namespace tavik::menus::type1 {

// ---- WinMenu ----

void WinMenu::SetParts(Parts parts) {
    _levelText = parts.levelText;
    _difficultText = parts.difficultText;
    _coinsText = parts.coinsText;
    _timerText = parts.timerText;
    _collectXText = parts.collectXText;
    _claimBtn = parts.claimBtn;
    _claimX3Btn = parts.claimX3Btn;
    _nextBtn = parts.nextBtn;
}

void WinMenu::SetWinSound(SoundElement* sound) { _winSound = sound; }

void WinMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_adsService);
    table.Add(&_levelsProgressService);
}

void WinMenu::ShowStart() {
    BaseMenu::ShowStart();
    if (SoundElement* sound = _winSound.Get()) sound->Play();
}

// Null before a game is set and when the game has no such module. Callers then fall back on
// _winReward, which is not yet paid, whereas the module's coins already are.
RewardResourceModule* WinMenu::RewardModule() const {
    return _game ? _game->GetGameModule<RewardResourceModule>() : nullptr;
}

// Without a "game" entry the earlier game, claim flag and coin text stay as they are, and only the
// level title is refreshed.
void WinMenu::SetData(const SceneData& data) {
    InjectService::BindFields(this);
    if (const auto* game = TryGetData<std::shared_ptr<Game>>(data, "game")) {
        _game = *game;
        _claimed = false;
        if (engine::Text* t = _difficultText.Get()) t->SetText(std::string());
        // The timer module belongs to the game, so the game goes along as its owner and the text
        // does not touch the timer after the game is gone.
        if (TextTimer* timer = _timerText.Get(); timer && _game)
            timer->Init(_game->GetGameModule<GameTimer>(), std::weak_ptr<const void>(_game));
        if (TextWithIcon* t = _coinsText.Get()) {
            if (RewardResourceModule* module = RewardModule())
                t->SetText(std::to_string(module->Value));
            else
                t->SetText(FormatAmount(_winReward.Value));
        }
    }
    if (engine::Text* t = _levelText.Get()) {
        GameView* view = engine::GameObject::FindFirstObjectOfType<GameView>(true);
        if (!view) {
            t->SetText(std::string());
        } else if (const GameParams params = view->GetGameParams();
                   params.LevelTitle == GameParams::DefaultTitle(params.LevelNumber)) {
            // The plain numbered title reads in the player's language, as on the main menu.
            TextLocalization::Show(t, "strLevelX", std::to_string(params.LevelNumber));
        } else {
            t->SetText(params.LevelTitle);
        }
    }
}

void WinMenu::Start() {
    BaseMenu::Start();
    InjectService::BindFields(this);
    AddedListenerToButton(_claimBtn.Get(), [this] { OnClickClaim(); });
    AddedListenerToButton(_claimX3Btn.Get(), [this] { OnClickClaimX3(); });
    AddedListenerToButton(_nextBtn.Get(), [this] { OnClickNext(); });
    if (engine::Text* t = _collectXText.Get())
        TextLocalization::Show(t, "strCollectX", std::to_string(_claimX));  // first letter upper-cased
}

void WinMenu::OnDestroy() {
    // A claim may still be waiting for its coins when the scene goes, and the call would then run
    // on a destroyed menu. An Action made from the same method and object finds it again.
    if (Updater* updater = Updater::Instance())
        updater->RemoveDelayedCall(Action::Of<&WinMenu::LeaveAfterClaim>(this));
    BaseMenu::OnDestroy();
    _game.reset();
}

void WinMenu::OnClickClaim() { Claim(_claimBtn.Get(), false); }

void WinMenu::OnClickNext() { Claim(_nextBtn.Get(), true); }

// Pays the plain reward, then leaves for the next level or the main scene. It leaves at once,
// granting nothing, when a reward module has paid already, when there is no resources service or
// when the reward is zero or less. `from` is where the coins start and may be null.
void WinMenu::Claim(engine::Button* from, bool nextLevel) {
    if (_claimed) return;
    // Set before the grant, so another tap while the coins fly neither pays nor leaves a second
    // time.
    _claimed = true;
    _nextLevel = nextLevel;
    if (RewardModule() || !_resourcesService || _winReward.Value <= 0.0) {
        LeaveAfterClaim();
        return;
    }
    _resourcesService->ChangeResource(_winReward.Id, _winReward.Value, from ? from->GetTransform() : nullptr);
    // The coins fly into the bar first; without a tick loop there is nothing to wait with.
    if (Updater* updater = Updater::Instance())
        updater->AddDelayedCall(ClaimFlySeconds, Action::Of<&WinMenu::LeaveAfterClaim>(this), true);
    else
        LeaveAfterClaim();
}

// Runs directly or later from the updater, which is why the destination is kept in _nextLevel and
// not passed as an argument.
void WinMenu::LeaveAfterClaim() {
    if (_nextLevel)
        PlayCurrentLevel(OrderAssetType::Levels, _resourcesService, _levelsProgressService);
    else
        SceneLoader::LoadScene(MainSceneIndex);
}

// The claim flag is tested here but set only when the reward is earned, so an advertisement closed
// early leaves the other buttons working.
void WinMenu::OnClickClaimX3() {
    if (_claimed) return;
    if (!_adsService || !_adsService->IsRewardAvailable()) {
        TextMessageMenu::ShowWithText(TextMessageMenu::AdsNotReady);
        return;
    }
    // The menu may be destroyed while the advertisement is on screen; the callbacks then find null
    // and do nothing.
    engine::Ref<WinMenu> self(this);
    _adsService->ShowReward(
        [self] {
            if (WinMenu* m = self.Get()) m->OnRewardComplete();
        },
        nullptr,
        [self](bool earned) {
            if (WinMenu* m = self.Get()) m->OnRewardClosed(earned);
        });
}

void WinMenu::OnRewardComplete() {
    if (_claimed) return;
    _claimed = true;
    ResourceData prize;
    // With a _claimX of 3 and a module value of 50, the 50 is paid already and 100 is added. With
    // no module and a reward of 50, the full 150 is granted.
    if (RewardResourceModule* module = RewardModule()) {
        // The module's coins are already the player's; the multiplied claim adds the rest.
        prize = ResourceData{module->Id, static_cast<double>(module->Value) * (_claimX - 1)};
    } else {
        prize = ResourceData{_winReward.Id, _winReward.Value * _claimX};
    }
    // Granted now, while the advertisement is still on screen; shown once it has closed.
    if (_resourcesService) _resourcesService->ChangeResource(prize.Id, prize.Value, nullptr);
    _prizeToShow = prize;
}

// Opens the pop-up only for a prize stored by OnRewardComplete, so it relies on the reward
// callback coming before the close. Otherwise the menu stays as it was.
void WinMenu::OnRewardClosed(bool earned) {
    if (!earned || !_prizeToShow) return;
    SceneData data;
    data["resource"] = *_prizeToShow;
    // Makes the pop-up fly the coins without granting them again.
    data["granted"] = true;
    data["callbackEnd"] = Action::Of<&WinMenu::OnShowPrizeEnd>(this);
    _prizeToShow.reset();
    MenusService::Show<RewardResourceMenu>(data);
}

void WinMenu::OnShowPrizeEnd() { SceneLoader::LoadScene(MainSceneIndex); }

// ---- LoseMenu ----

void LoseMenu::SetParts(engine::Button* rewardBtn) { _rewardBtn = rewardBtn; }

void LoseMenu::SetScoreParts(engine::GameObject* scoreGroup, engine::Text* scoreText, engine::Text* bestText,
                             engine::GameObject* newBestMark, engine::GameObject* otherwise) {
    _scoreGroup = scoreGroup;
    _scoreText = scoreText;
    _bestText = bestText;
    _newBestMark = newBestMark;
    _otherwise = otherwise;
}

// Chooses what to show by the kind of round: retry for Levels, the score group for Infinity when a
// round score exists, and `otherwise` whenever the score group is hidden. With no GameView, retry
// and the score are hidden.
void LoseMenu::RefreshScore() {
    GameView* view = engine::GameObject::FindFirstObjectOfType<GameView>(true);
    if (engine::GameObject* retry = _retry.Get())
        retry->SetActive(view && view->OrderType() == OrderAssetType::Levels);
    std::optional<GameView::RoundScore> score;
    if (view && view->OrderType() == OrderAssetType::Infinity) score = view->GetRoundScore();
    if (engine::GameObject* g = _scoreGroup.Get()) g->SetActive(score.has_value());
    if (engine::GameObject* g = _otherwise.Get()) g->SetActive(!score.has_value());
    if (!score) return;
    // A score of 120 against an earlier best of 100 shows 120 as the best, with the mark. An equal
    // score of 100 shows 100 without it.
    const bool beaten = score->Score > score->BestBefore;
    const int32_t best = std::max(score->Score, score->BestBefore);
    if (engine::Text* t = _scoreText.Get()) t->SetText(std::to_string(score->Score));
    TextLocalization::Show(_bestText.Get(), "strBestX", std::to_string(best));
    if (engine::GameObject* g = _newBestMark.Get()) g->SetActive(beaten);
}

void LoseMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_adsService);
}

void LoseMenu::SetData(const SceneData& data) {
    InjectService::BindFields(this);
    if (const Action* callback = TryGetData<Action>(data, "rewardCallback")) _rewardCallback = *callback;
    RefreshScore();
}

void LoseMenu::Start() {
    BaseMenu::Start();
    AddedListenerToButton(_rewardBtn.Get(), [this] { OnClickReward(); });
}

void LoseMenu::ShowStart() {
    BaseMenu::ShowStart();
    // Silent without a sound service (tests, tools).
    if (auto* sounds = InjectService::Get<SoundsAndVibroService>())
        sounds->PlaySound(LoseSound, AudioGroup::Game);
}

void LoseMenu::OnClickReward() {
    if (!_adsService || !_adsService->IsRewardAvailable()) {
        TextMessageMenu::ShowWithText(TextMessageMenu::AdsNotReady);
        return;
    }
    engine::Ref<LoseMenu> self(this);
    // No close callback is passed: if the reward is not earned, this menu has nothing to undo and
    // stays open for another try.
    _adsService->ShowReward(
        [self] {
            if (LoseMenu* m = self.Get()) m->OnRewardComplete();
        },
        nullptr);
}

void LoseMenu::OnRewardComplete() {
    if (_rewardCallback) _rewardCallback();
}

// ---- RewardResourceMenu ----

void RewardResourceMenu::SetParts(engine::Image* iconImage, engine::Text* countText) {
    _iconImage = iconImage;
    _countText = countText;
}

void RewardResourceMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_resourcesService);
}

void RewardResourceMenu::SetData(const SceneData& data) {
    Updater* updater = Updater::Instance();
    // An end call left from an earlier prize would close this one too soon and run its callback
    // early.
    if (updater && _endCall != 0) updater->RemoveDelayedCall(_endCall);
    _endCall = 0;
    const ResourceData* resource = TryGetData<ResourceData>(data, "resource");
    if (!resource) {
        engine::Log::Error("Fail show RewardResourceMenu: not find key 'resource'");
        _hasResource = false;
        Hide();
        return;
    }
    _hasResource = true;
    const Action* callback = TryGetData<Action>(data, "callbackEnd");
    // A missing callback clears the earlier one, which belonged to another prize.
    _callbackEnd = callback ? *callback : Action();

    InjectService::BindFields(this);
    engine::Image* icon = _iconImage.Get();
    if (icon && _resourcesService) icon->SetSprite(_resourcesService->GetResourceSprite(resource->Id));
    if (engine::Text* t = _countText.Get()) t->SetText("+" + FormatAmount(resource->Value));
    // The pop-up grants what it shows, before its show animation; the coins fly from its icon. A
    // grant made already (under an advertisement) only flies.
    const bool* granted = TryGetData<bool>(data, "granted");
    engine::RectTransform* from = icon ? icon->GetTransform() : nullptr;
    if (granted && *granted) {
        if (FlyResource* fly = FlyResource::Current())
            fly->OnChangeResource(resource->Id, resource->Value, from);
    } else if (_resourcesService) {
        _resourcesService->ChangeResource(resource->Id, resource->Value, from);
    }
    Show();
    // With no updater nothing could end the pop-up later, so it ends at once and the callback
    // still runs.
    if (updater)
        _endCall = updater->AddDelayedCall(ShowSeconds, Action::Of<&RewardResourceMenu::ShowEnd>(this), true);
    else
        ShowEnd();
}

void RewardResourceMenu::ShowStart() {
    BaseMenu::ShowStart();
    // Repeats the Hide of SetData for a show that starts after it, so an empty prize does not stay
    // on screen.
    if (!_hasResource) Hide();
}

void RewardResourceMenu::ShowEnd() {
    _endCall = 0;
    Hide();
    // Taken out and cleared before it runs, because the callback may show this menu again and
    // store a new one, which must not be wiped afterwards.
    Action callback = std::move(_callbackEnd);
    _callbackEnd = Action();
    if (callback) callback();
}

void RewardResourceMenu::OnDestroy() {
    // Zero means that no end call is pending.
    if (Updater* updater = Updater::Instance(); updater && _endCall != 0)
        updater->RemoveDelayedCall(_endCall);
    BaseMenu::OnDestroy();
}

// ---- TextMessageMenu ----

void TextMessageMenu::ShowWithText(std::string_view text) {
    // The text is a localization key, which SetData looks up. It is stored as std::string because
    // that is the type SetData asks for.
    SceneData data;
    data["text"] = std::string(text);
    MenusService::Show<TextMessageMenu>(data);
}

void TextMessageMenu::SetParts(engine::Text* text) { _text = text; }

void TextMessageMenu::SetData(const SceneData& data) {
    if (const auto* key = TryGetData<std::string>(data, "text")) TextLocalization::Show(_text.Get(), *key);
}

// There is no timer or button here: the message starts to hide as soon as its show animation
// completes, so that animation decides how long it can be read.
void TextMessageMenu::ShowComplete() {
    BaseMenu::ShowComplete();
    Hide();
}

}  // namespace tavik::menus::type1

namespace tavik::menus::type1 {

// ---- ButtonContinue ----

void ButtonContinue::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_levelsProgressService);
}

// Keeps the button only if the current level has Started progress; otherwise, or without a
// progress service, its whole object is switched off. The level is read once and kept, so a click
// plays the same level that was checked here.
void ButtonContinue::Start() {
    InjectService::BindFields(this);
    _level = _resourcesService ? _resourcesService->GetResourceValueInt("level", 0) : 0;
    const bool started =
        _levelsProgressService && _levelsProgressService->IsExistProgress(_level, LevelProgressType::Started);
    GetGameObject()->SetActive(started);
    if (auto* button = GetComponent<engine::Button>()) {
        _button = button;
        button->OnClick().Add([this] { OnClick(); }, this);
    }
}

void ButtonContinue::OnDestroy() {
    // The listener captures `this`, so it has to go before the component does, in case the button
    // lives longer.
    if (engine::Button* b = _button.Get()) b->OnClick().RemoveOwner(this);
}

void ButtonContinue::OnClick() { GameLauncher::PlayLevel(_level, OrderAssetType::Levels, std::nullopt); }

}  // namespace tavik::menus::type1
