#pragma once
// The end-of-round menus and the short message menu.
//
// WinMenu (data "game": std::shared_ptr<Game>): shows the won level's title (from the scene's
// game view) and a continue button that loads the main scene (build index 2); plays its win sound
// (optional) when it starts to show.
//
// LoseMenu (data "rewardCallback": tavik::Action; "reason" is not read): the reward button shows a
// rewarded advertisement when one is available (else the "strNoAds" message) and calls the stored
// callback when the advertisement is completed; an advertisement closed early earns nothing and
// leaves the menu on screen. The menu does not hide itself: the continued round brings the
// in-round menu back, which hides every other menu.
//
// TextMessageMenu (data "text": a text key): shows the message, which leaves by itself when its
// show animation ends (the template's show clip holds the message for a moment). Its template
// keeps the other menus on screen.
#include <memory>
#include <string>
#include <string_view>

#include "core/Action.h"
#include "core/InjectField.h"
#include "engine/core/Object.h"
#include "menus/BaseMenu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tavik {
class AdsService;
class Game;
class SoundElement;
}  // namespace tavik

namespace tavik::menus::type1 {

class WinMenu final : public BaseMenu {
public:
    static constexpr int MainSceneIndex = 2;

    void SetParts(engine::Text* levelText, engine::Button* claimBtn);
    void SetWinSound(SoundElement* sound);
    void SetData(const SceneData& data) override;
    const std::shared_ptr<Game>& GetGame() const { return _game; }

    void OnClickClaim();

protected:
    void Start() override;
    void ShowStart() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> _levelText;
    engine::Ref<SoundElement> _winSound;
    engine::Ref<engine::Button> _claimBtn;
    std::shared_ptr<Game> _game;
};

class LoseMenu final : public BaseMenu {
public:
    // Played (game group) each time the menu shows.
    static constexpr std::string_view LoseSound = "lose";

    void SetParts(engine::Button* rewardBtn);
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

    engine::Ref<engine::Button> _rewardBtn;
    AdsService* _adsService = nullptr;
    Action _rewardCallback;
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

}  // namespace tavik::menus::type1
