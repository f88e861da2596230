/*
 * Gives the simple menus their reactions to being shown, hidden and left with the back key.
 * GameMenu connects to the game view's state event when it is first shown and turns each state
 * into SetLive, which switches the menu's buttons and dims or restores its parts. MainMenu chooses
 * an entrance animation and refreshes its texts on every show; its _onScreen flag links ShowStart
 * with HideComplete, so that a show during an unfinished stay is recognised.
 */
#include "menus/type1/SimpleMenus.h"

#include "core/localization/LocalizationService.h"
#include "core/localization/TextLocalization.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/GameView.h"
#include "menus/MenusService.h"

namespace tavik::menus::type1 {

void GameMenu::ShowStart() {
    BaseMenu::ShowStart();
    // Connects once: later shows find _gameView set and skip this, so handlers do not pile up. If
    // no view is registered yet, the next show tries again.
    if (!_gameView) {
        if (GameView* view = InjectService::Get<GameView>()) {
            _gameView = view;
            _onChangeState = view->OnChangeGameState.Connect(
                [this](GameStateType state, GameEndReasonType) { SetLive(state == GameStateType::Play); });
        }
    }
    // Shown again after a continuation: the round is played again.
    const Game* game = _gameView ? _gameView->GetGame() : nullptr;
    // The event reports only changes, so the present state is read directly here; without a game
    // the menu counts as live.
    SetLive(!game || game->GameState == GameStateType::Play);
}

void GameMenu::ClickBackButton() {
    Game* game = _gameView ? _gameView->GetGame() : nullptr;
    // With a hint selected, the first back press only clears it and returns; the next one reaches
    // the base behaviour.
    if (game && game->CurrentHint()) {
        game->SetCurrentHint({});
        return;
    }
    BaseMenu::ClickBackButton();
}

bool GameMenu::IsLive() const {
    const auto* group = GetComponent<engine::CanvasGroup>();
    // The group may not exist until SetLive has run, and a menu without one counts as live.
    return !group || group->interactable;
}

void GameMenu::SetLive(bool live) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->interactable = live;
    // A dead button looks it: the menu's parts dim with the board's fade (same delay and length).
    // Their own groups, since the show and hide animations drive the menu's.
    engine::RectTransform* rt = GetTransform();
    // Covers the direct children present now; a part added later keeps its own alpha until the
    // next SetLive.
    for (size_t i = 0; i < rt->ChildCount(); ++i) {
        engine::GameObject* part = rt->GetChild(i)->GetGameObject();
        auto* partGroup = part->GetComponent<engine::CanvasGroup>();
        if (!partGroup) partGroup = part->AddComponent<engine::CanvasGroup>();
        // A fade may still be waiting out its delay. Left running, it would dim a part to 0.35
        // after the menu had become live again.
        engine::Tweens::Kill(partGroup);
        if (live)
            partGroup->SetAlpha(1.f);
        else
            engine::Tweens::Fade(partGroup, DeadAlpha, GameView::WinFadeSeconds)
                .SetDelay(GameView::WinFadeDelay);
    }
}

void GameMenu::OnDestroy() {
    // The connected lambda holds a raw this, so it must not stay connected once the menu is gone.
    _onChangeState.Disconnect();
    BaseMenu::OnDestroy();
}

void MainMenu::SetParts(engine::Text* levelLabel, engine::Text* bestText) {
    _levelLabel = levelLabel;
    _bestText = bestText;
}

void MainMenu::SetEntrances(std::shared_ptr<const engine::AnimatorController> usual,
                            std::shared_ptr<const engine::AnimatorController> firstStart,
                            std::shared_ptr<const engine::AnimatorController> again) {
    _usual = std::move(usual);
    _firstStart = std::move(firstStart);
    _again = std::move(again);
}

void MainMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_localizationService);
}

void MainMenu::ShowStart() {
    BaseMenu::ShowStart();
    InjectService::BindFields(this);
    // The entrance: the usual one, a fade before the first start's language menu, none again.
    if (engine::Animator* animator = GetAnimator(); animator && _usual) {
        const LocalizationService* localization = _localizationService.Get();
        std::shared_ptr<const engine::AnimatorController> entrance = _usual;
        // Tested before the language check, so a menu still on screen does not replay the
        // first-start fade even if no language has been chosen. An entrance that was not set falls
        // through to the next choice, and finally to the usual one.
        if (_onScreen && _again)
            entrance = _again;
        else if (localization && !localization->IsUserSetLanguage() && _firstStart)
            entrance = _firstStart;
        if (entrance && animator->GetController() != entrance.get()) animator->SetController(entrance);
    }
    // Set only after the choice above; set earlier, it would make the very first show look like a
    // repeated one.
    _onScreen = true;
    if (!_resourcesService) return;
    int level = _resourcesService->GetResourceValueInt("level", 1);
    TextLocalization::Show(_levelLabel.Get(), "strLevelX", std::to_string(level));
    int best = _resourcesService->GetResourceValueInt("bestScore", 0);
    TextLocalization::Show(_bestText.Get(), "strBestX", std::to_string(best));
}

void MainMenu::HideComplete() {
    // Until this runs, a new ShowStart still treats the menu as on screen and prefers the _again
    // entrance.
    _onScreen = false;
    BaseMenu::HideComplete();
}

void SettingsMenu::ClickBackButton() { MenusService::Show("MainMenu"); }

void MainMenu::ClickBackButton() {
    if (engine::Application::Platform() == "Web") return;
    MenusService::Show("QuitMenu");
}

}  // namespace tavik::menus::type1
