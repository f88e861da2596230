#pragma once
// The main menu's round start controls.
//
// ButtonPlay: starts the player's current level (the resource "level", default 1) in its order:
// a level of the Levels order has its stored progress reset first, then
// GameLauncher::PlayLevel(level, order, none).
// A stored level below 1 starts level 1 (logged).
// ButtonPlayDiff: opens the difficulty pop-up (SelectDifficultMenu) with the game configuration's
// DifficultsConfig, placed at its marker's world position, and the difficulty chosen last (the
// preference "Difficulty"; none before the first choice); the chosen difficulty is stored and
// starts the current level afresh with the custom data { "difficult": Number }.
// SelectDifficultMenu (data "difficults": const DifficultsConfig*, "position": engine::Vec2 world
// position, "callback": std::function<void(int)>, "current": int, the Number to mark): one
// DifficultBtn per difficulty in a column whose bottom edge the buttons are anchored to, the first
// difficulty at the top; each show rebuilds the column. Buttons sit `border` apart, the lowest
// `startBorder + border` above the bottom; the column's height becomes the top of the highest
// button plus `border`, and a pop-up that holds the column apart grows with it (its
// `_headerSpace` above the column). The current difficulty is marked (without "current": the
// middle one of the list). With `_confirmSeconds` > 0 a choice is shown before it is made: the
// chosen button is marked, the others fade and stop taking taps, the title shows the choice's name,
// and the callback runs that many real seconds later (0: at once).
// DifficultBtn: one difficulty (its title text, background colour and a mark shown when it is the
// current one); a click calls back with it.
// ButtonTutorial: shows the tutorial menu with { "TutorialConfig": the game configuration's
// tutorial (null when it has none) }.
// ButtonRestartRound (the lose menu's Retry, the pause menu's Restart): starts the round on screen
// again from scratch (RestartRound).
// PlayCurrentLevel / RestartRound: the two starts every play button shares (below).
// The buttons listen to the Button on their own object from their first Start (after their fields are
// injected).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/InjectField.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/GameConfig.h"
#include "game/GameTypes.h"
#include "menus/BaseMenu.h"

namespace tavik {
class AppService;
class LevelsProgressService;
class ResourcesService;
}  // namespace tavik

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace tavik::menus::type1 {

// Starts the player's current level (the resource "level"; below 1, or without a resources
// service, level 1, logged) in `orderType` with `customData`, as a play button does: for the
// Levels order that level's stored progress is reset first (when there is a level progress
// service), then GameLauncher::PlayLevel. Returns the level started.
int32_t PlayCurrentLevel(OrderAssetType orderType, ResourcesService* resources,
                         LevelsProgressService* progress, std::optional<SceneData> customData = std::nullopt);
// Starts the round of the scene's game view again from scratch, with the same parameters; a level
// round's stored progress is reset first, as a play button would. Logged and nothing else without
// a built round.
void RestartRound();

class ButtonPlay final : public engine::Component, public IInjectable {
public:
    explicit ButtonPlay(OrderAssetType orderType = OrderAssetType::Levels) : _orderAssetType(orderType) {}
    OrderAssetType GetOrderType() const { return _orderAssetType; }

    void OnClick();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    OrderAssetType _orderAssetType;
    ResourcesService* _resourcesService = nullptr;
    LevelsProgressService* _levelsProgressService = nullptr;
    AppService* _appService = nullptr;
    engine::Ref<engine::Component> _button;
};

class ButtonRestartRound final : public engine::Component {
public:
    void OnClick() { RestartRound(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Component> _button;
};

class ButtonTutorial final : public engine::Component, public IInjectable {
public:
    void OnClick();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    AppService* _appService = nullptr;
    engine::Ref<engine::Component> _button;
};

class ButtonPlayDiff final : public engine::Component, public IInjectable {
public:
    // The marker where the pop-up is placed (its world position at the click).
    void SetMenuPosition(engine::RectTransform* marker) { _selectDifficultMenuPosition = marker; }

    void OnClick();
    void PlayNew(int difficultNumber);

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> _selectDifficultMenuPosition;
    ResourcesService* _resourcesService = nullptr;
    LevelsProgressService* _levelsProgressService = nullptr;
    AppService* _appService = nullptr;
    engine::Ref<engine::Component> _button;
};

class DifficultBtn final : public engine::Component {
public:
    using ClickCallback = std::function<void(const DifficultConfig&)>;

    void SetParts(engine::Image* bgImage, engine::Text* titleText, engine::GameObject* mark = nullptr);
    void Init(const DifficultConfig& config, engine::Color bgColor, ClickCallback clickCallback);
    const DifficultConfig& Config() const { return _config; }
    void OnClick();
    // Shows or hides the mark of the current difficulty.
    void SetMarked(bool marked);
    bool IsMarked() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::GameObject> _mark;
    ClickCallback _clickCallback;
    DifficultConfig _config;
    engine::Ref<engine::Button> _button;
};

class SelectDifficultMenu final : public BaseMenu {
public:
    struct Parts {
        engine::RectTransform* popup = nullptr;
        engine::Prefab btnTemplate;  // builds a DifficultBtn
        engine::RectTransform* buttonsParent = nullptr;
        std::vector<engine::Color> colors;
        engine::Text* title = nullptr;  // shows the choice's name while it is confirmed (optional)
    };
    void SetParts(Parts parts);
    float _startBorder = 60.f;
    float _border = 20.f;
    float _headerSpace = 0.f;     // the pop-up's height above the column (when they differ)
    float _confirmSeconds = 0.f;  // how long a choice is shown before the callback

    void SetData(const SceneData& data) override;
    void OnClickDifficultBtn(const DifficultConfig& config);
    // Closes the pop-up (the back key and the close button).
    void ClickBackButton() override;
    const std::vector<engine::Ref<DifficultBtn>>& Buttons() const { return _buttons; }
    // Whether a choice is being shown before its callback.
    bool IsConfirming() const { return _pending.has_value(); }

protected:
    void Update() override;
    void HideStart() override;

private:
    void BuildButtons(const std::vector<DifficultConfig>& difficults);
    void MarkCurrent(std::optional<int> current);
    void Choose();

    engine::Ref<engine::RectTransform> _popup;
    engine::Prefab _btnTemplate;
    engine::Ref<engine::RectTransform> _buttonsParent;
    std::vector<engine::Color> _colors;
    std::function<void(int)> _selectDifficultCallback;
    std::vector<engine::Ref<DifficultBtn>> _buttons;
    engine::Ref<engine::Text> _title;
    std::string _titleKey;        // the title's text key before a choice
    std::optional<int> _pending;  // the chosen Number while the choice is shown
    float _pendingSeconds = 0.f;
};

}  // namespace tavik::menus::type1
