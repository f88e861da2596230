#pragma once
// The end-of-round menus and the short message menu.
//
// WinMenu (data "game": std::shared_ptr<Game>): the won level's title (from the scene's game view),
// the coins earned, a claim button and a multiplied claim ("Collect x5") that needs a completed
// rewarded advertisement, "Next level", and the coin bar (a link menu); plays its win sound
// (optional) when it starts to show. Both claims end in the main scene (build index 2); "Next
// level" pays as the claim does and then starts the player's current level (the "level" counter,
// already raised by the win) the way the main menu's play button does (PlayCurrentLevel: its
// stored progress reset first). Only one of the three works, once.
//   With a reward module in the round (RewardResourceModule), its coins were added while playing:
//   the claim adds nothing more, the multiplied claim adds Value x (claimX - 1), so the round pays
//   Value x claimX in all. Without one (the hexagonal round registers none) the menu pays its own
//   win reward (SetWinReward, 20 coins unless set): the claim grants it, the multiplied claim
//   grants it claimX times instead.
//   The claim's coins fly from its button into the coin bar; the main scene loads when they have
//   arrived (ClaimFlySeconds). The multiplied claim is granted when the advertisement says the
//   reward is earned (while it is still on screen); the reward pop-up that shows it, and its coins
//   flying to the bar, come when the advertisement has closed.
//
// LoseMenu (data "rewardCallback": tavik::Action; "reason" is not read): "Retry" (a
// ButtonRestartRound, shown in level rounds only) starts the same level again from scratch, without
// an advertisement; the reward button shows a
// rewarded advertisement when one is available (else the "strNoAds" message) and calls the stored
// callback when the advertisement is completed; an advertisement closed early earns nothing and
// leaves the menu on screen. The menu does not hide itself: the continued round brings the
// in-round menu back, which hides every other menu. In an endless round it also shows the score
// and the best score, with a mark when the round beat the best score it started with.
//
// RewardResourceMenu (data "resource": ResourceData, "callbackEnd": tavik::Action, optional;
// "granted": bool, optional): grants the resource at once (before its show animation; the coins
// fly from its icon where the screen has a fly display) — or, with "granted" true, only shows a
// grant made already and flies its coins —, shows its icon and "+amount", hides itself 1.5 s
// (real time) after it was shown and then runs the callback. A table without "resource" is reported and the
// menu does not show (the service's show that follows the table hides it again at once).
//
// TextMessageMenu (data "text": a text key): shows the message, which leaves by itself when its
// show animation ends (the template's show clip holds the message for a moment). Its template
// keeps the other menus on screen.
//
// ButtonContinue (main menu): visible only when the stored progress of the current level is
// marked Started; a click plays that level without resetting its progress.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/persistence/UserData.h"
#include "core/services/Action.h"
#include "core/services/InjectField.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/BaseMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tavik {
class AdsService;
class Game;
class LevelsProgressService;
class ResourcesService;
class RewardResourceModule;
class SoundElement;
}  // namespace tavik

namespace tavik::menus {
class TextTimer;
class TextWithIcon;
}  // namespace tavik::menus

namespace tavik::menus::type1 {

class WinMenu final : public BaseMenu {
public:
    static constexpr int MainSceneIndex = 2;
    static constexpr int DefaultClaimX = 5;
    // Real seconds between the claim and leaving the round: the coins' flight to the bar.
    static constexpr float ClaimFlySeconds = 1.5f;

    struct Parts {
        engine::Text* levelText = nullptr;
        engine::Text* difficultText = nullptr;  // optional; cleared on every show
        TextWithIcon* coinsText = nullptr;      // the coins of the round (coin and amount, centred)
        TextTimer* timerText = nullptr;         // optional; follows the round's timer when it has one
        engine::Text* collectXText = nullptr;   // the multiplied claim's label
        engine::Button* claimBtn = nullptr;
        engine::Button* claimX3Btn = nullptr;
        engine::Button* nextBtn = nullptr;  // optional
    };
    void SetParts(Parts parts);
    void SetWinSound(SoundElement* sound);
    // Paid when the round has no reward module (see above).
    void SetWinReward(ResourceData reward) { _winReward = std::move(reward); }
    void SetClaimX(int claimX) { _claimX = claimX; }
    int ClaimX() const { return _claimX; }
    void SetData(const SceneData& data) override;
    const std::shared_ptr<Game>& GetGame() const { return _game; }

    void OnClickClaim();
    void OnClickClaimX3();
    void OnClickNext();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void ShowStart() override;
    void OnDestroy() override;

private:
    void OnRewardComplete();
    void OnRewardClosed(bool earned);
    void OnShowPrizeEnd();
    // Pays the win reward with its coins flying from `from`, then leaves (home or the next level)
    // once they have arrived.
    void Claim(engine::Button* from, bool nextLevel);
    void LeaveAfterClaim();
    RewardResourceModule* RewardModule() const;

    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _difficultText;
    engine::Ref<TextWithIcon> _coinsText;
    engine::Ref<TextTimer> _timerText;
    engine::Ref<engine::Text> _collectXText;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<engine::Button> _claimX3Btn;
    engine::Ref<engine::Button> _nextBtn;
    engine::Ref<SoundElement> _winSound;
    ResourceData _winReward{"coin", 20.0};
    int _claimX = DefaultClaimX;
    bool _claimed = false;
    bool _nextLevel = false;                   // the claim leaves for the next level, not home
    std::optional<ResourceData> _prizeToShow;  // granted under the advertisement, shown after it
    ResourcesService* _resourcesService = nullptr;
    AdsService* _adsService = nullptr;
    LevelsProgressService* _levelsProgressService = nullptr;
    std::shared_ptr<Game> _game;
};

class LoseMenu final : public BaseMenu {
public:
    // Played (game group) each time the menu shows.
    static constexpr std::string_view LoseSound = "lose";

    void SetParts(engine::Button* rewardBtn);
    // Shown only while the lost round is a level round (optional).
    void SetRetryButton(engine::GameObject* retry) { _retry = retry; }
    // The endless round's score display: the group shown only then, its two texts and the mark
    // shown when the best score was beaten; `otherwise` is shown in level rounds instead.
    void SetScoreParts(engine::GameObject* scoreGroup, engine::Text* scoreText, engine::Text* bestText,
                       engine::GameObject* newBestMark, engine::GameObject* otherwise);
    void SetData(const SceneData& data) override;
    bool HasRewardCallback() const { return static_cast<bool>(_rewardCallback); }
    const Action& RewardCallback() const { return _rewardCallback; }

    void OnClickReward();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void ShowStart() override;

private:
    void OnRewardComplete();

    void RefreshScore();

    engine::Ref<engine::Button> _rewardBtn;
    engine::Ref<engine::GameObject> _retry;
    engine::Ref<engine::GameObject> _scoreGroup;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::Text> _bestText;
    engine::Ref<engine::GameObject> _newBestMark;
    engine::Ref<engine::GameObject> _otherwise;
    AdsService* _adsService = nullptr;
    Action _rewardCallback;
};

class RewardResourceMenu final : public BaseMenu {
public:
    static constexpr float ShowSeconds = 1.5f;

    void SetParts(engine::Image* iconImage, engine::Text* countText);
    void SetData(const SceneData& data) override;

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void ShowStart() override;
    void OnDestroy() override;

private:
    void ShowEnd();

    // False after a table without "resource": the show that follows hides again at once.
    bool _hasResource = false;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _countText;
    ResourcesService* _resourcesService = nullptr;
    Action _callbackEnd;
    uint64_t _endCall = 0;
};

class TextMessageMenu final : public BaseMenu {
public:
    static constexpr std::string_view AdsNotReady = "strNoAds";

    // Shows the message menu with { "text": text }.
    static void ShowWithText(std::string_view text);

    void SetParts(engine::Text* text);
    void SetData(const SceneData& data) override;

protected:
    void ShowComplete() override;

private:
    engine::Ref<engine::Text> _text;
};

class ButtonContinue final : public engine::Component, public IInjectable {
public:
    void OnClick();
    int Level() const { return _level; }

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    ResourcesService* _resourcesService = nullptr;
    LevelsProgressService* _levelsProgressService = nullptr;
    int _level = 0;
    engine::Ref<engine::Button> _button;
};

}  // namespace tavik::menus::type1
