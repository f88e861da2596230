#pragma once
// Menus with little or no behaviour of their own, addressed by type.
//   GameMenu   the in-round menu (the pause button); the game view resumes the round while it is
//              shown and pauses it while it is hidden. Its buttons react only while the round is
//              played: from the round's end (a win fading out, a loss) until it is continued.
//              The back key puts a selected hint down when one waits for a board cell, and
//              pauses the round otherwise.
//   PauseMenu  the pause panel (resume, home)
//   MainMenu   the main scene's menu; refreshes its level and best-score texts each time it shows.
//              With its entrances set, it only fades in on a first start (no language chosen
//              yet: the language menu follows over it) and stays put when shown while on screen. The back key
//              asks whether to quit (not in a browser)
//   CoinsMenu  a coins menu without behaviour of its own (the coin bar is CoinBarMenu)
//   SettingsMenu the settings panel (its buttons are components of their own); the back key
//              returns to the main menu
#include <memory>

#include "core/services/InjectField.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/BaseMenu.h"

namespace engine {
struct AnimatorController;
class Text;
}  // namespace engine

namespace tavik {
class GameView;
class LocalizationService;
class ResourcesService;
}  // namespace tavik

namespace tavik::menus::type1 {

class GameMenu final : public BaseMenu {
public:
    static constexpr float DeadAlpha = 0.35f;  // the menu's alpha while its buttons do not react

    // Whether the menu's buttons react now.
    bool IsLive() const;
    void ClickBackButton() override;

protected:
    void ShowStart() override;
    void OnDestroy() override;

private:
    void SetLive(bool live);

    engine::Ref<GameView> _gameView;
    engine::Connection _onChangeState;
};

class PauseMenu final : public BaseMenu {};

class CoinsMenu final : public BaseMenu {};

class SettingsMenu final : public BaseMenu {
public:
    void ClickBackButton() override;
};

class MainMenu final : public BaseMenu {
public:
    // Template setup: the play button's label ("Level N") and the best-score text (optional).
    void SetParts(engine::Text* levelLabel, engine::Text* bestText);
    // The show and hide animations of the usual entrance, of a first start's (a fade) and of a
    // show while on screen (none); without them the animator keeps its controller.
    void SetEntrances(std::shared_ptr<const engine::AnimatorController> usual,
                      std::shared_ptr<const engine::AnimatorController> firstStart,
                      std::shared_ptr<const engine::AnimatorController> again);
    // The back key asks whether to quit (QuitMenu), except in a browser, whose own back leaves
    // the page.
    void ClickBackButton() override;

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void ShowStart() override;
    void HideComplete() override;

private:
    ResourcesService* _resourcesService = nullptr;
    engine::Ref<LocalizationService> _localizationService;
    std::shared_ptr<const engine::AnimatorController> _usual, _firstStart, _again;
    bool _onScreen = false;
    engine::Ref<engine::Text> _levelLabel;
    engine::Ref<engine::Text> _bestText;
};

}  // namespace tavik::menus::type1
