/*
 * Starts rounds from menu buttons and lets the player pick a difficulty first. The play buttons
 * end in PlayCurrentLevel, which reads the stored level, clears its progress where needed and
 * calls GameLauncher; RestartRound repeats the parameters of the round on screen instead.
 * ButtonPlayDiff opens SelectDifficultMenu with a data table holding the difficulties, a position
 * and a callback, and the chosen number comes back through that callback to PlayNew. The button
 * components subscribe to their Button in Start and unsubscribe in OnDestroy, so the captured raw
 * pointers do not outlive them.
 */
#include "menus/type1/LevelStartButtons.h"

#include <algorithm>
#include <functional>

#include "core/localization/TextLocalization.h"
#include "core/services/AppService.h"
#include "core/services/InjectService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameLauncher.h"
#include "game/GameView.h"
#include "menus/MenusService.h"
#include "menus/type1/TutorialMenu.h"

namespace tavik::menus::type1 {

namespace {
// The preference holding the Number of the difficulty chosen last.
constexpr std::string_view DifficultyKey = "Difficulty";
}  // namespace

void ButtonPlay::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_levelsProgressService);
    table.Add(&_appService);
}

namespace {

// Subscribes `owner`'s OnClick to the Button on its object; the button, or null (logged).
template <typename T>
engine::Component* ListenToButton(T* owner, const char* kind) {
    // Only a Button on the owner's own object is found. The null result is kept by the caller, and
    // StopListening then has nothing to do.
    auto* button = owner->template GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(std::string(kind) + ": no Button on " + owner->GetName());
        return nullptr;
    }
    button->OnClick().Add([owner] { owner->OnClick(); }, owner);
    return button;
}

// The cast holds because the references passed in were filled by ListenToButton, which returns a
// Button or null. The owner must be the same pointer that was registered there, or the listener is
// not found.
void StopListening(const engine::Ref<engine::Component>& button, const void* owner) {
    if (auto* b = static_cast<engine::Button*>(button.Get())) b->OnClick().RemoveOwner(owner);
}

}  // namespace

void ButtonPlay::Start() {
    InjectService::BindFields(this);
    _button = engine::Ref<engine::Component>(ListenToButton(this, "ButtonPlay"));
}

void ButtonPlay::OnDestroy() { StopListening(_button, this); }

// Returns the level really started, which can differ from the stored one: a stored 0 or -3 starts
// level 1. The corrected number is not written back. Without a progress service the round starts
// with no reset.
int32_t PlayCurrentLevel(OrderAssetType orderType, ResourcesService* resources,
                         LevelsProgressService* progress, std::optional<SceneData> customData) {
    int32_t level = 1;
    if (resources)
        level = resources->GetResourceValueInt("level", 0);
    else
        engine::Log::Error("ButtonPlay: no ResourcesService; level 1 is started");
    if (level < 1) {
        // Levels count from 1; a lower stored value would start a level the catalogue cannot give.
        engine::Log::Warning(
            engine::Format("ButtonPlay: stored level {0} is below 1; level 1 is started", level));
        level = 1;
    }
    // The stored progress is that of the Levels order's level: the daily and endless rounds, which
    // share the number, leave a level round kept there alone.
    if (progress && orderType == OrderAssetType::Levels) progress->ResetProgress(level);
    // Launching comes after the reset, so the new round cannot pick up progress that is about to
    // be cleared.
    GameLauncher::PlayLevel(level, orderType, std::move(customData));
    return level;
}

// Takes the level from the running round and not from the "level" counter, which a win may already
// have raised.
void RestartRound() {
    GameView* view = engine::GameObject::FindFirstObjectOfType<GameView>();
    if (!view || !view->IsInitComplete()) {
        engine::Log::Error("RestartRound: no round on screen to start again");
        return;
    }
    // A copy, so the parameters stay valid even if launching the round destroys the view they came
    // from.
    const GameParams params = view->GetGameParams();
    if (params.OrderType == OrderAssetType::Levels)
        if (auto* progress = InjectService::Get<LevelsProgressService>())
            progress->ResetProgress(params.LevelNumber);
    GameLauncher::PlayLevel(params);
}

void ButtonRestartRound::Start() {
    _button = engine::Ref<engine::Component>(ListenToButton(this, "ButtonRestartRound"));
}

void ButtonRestartRound::OnDestroy() { StopListening(_button, this); }

void ButtonPlay::OnClick() { PlayCurrentLevel(_orderAssetType, _resourcesService, _levelsProgressService); }

void ButtonTutorial::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_appService);
}

void ButtonTutorial::Start() {
    InjectService::BindFields(this);
    _button = engine::Ref<engine::Component>(ListenToButton(this, "ButtonTutorial"));
}

void ButtonTutorial::OnDestroy() { StopListening(_button, this); }

void ButtonTutorial::OnClick() {
    SceneData data;
    // The entry is set even without an app service; ConfigOf is then asked with a null config.
    data["TutorialConfig"] = TutorialMenu::ConfigOf(_appService ? _appService->GetGameConfig() : nullptr);
    MenusService::Show<TutorialMenu>(data);
}

// ---- ButtonPlayDiff ----

void ButtonPlayDiff::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_levelsProgressService);
    table.Add(&_appService);
}

void ButtonPlayDiff::Start() {
    InjectService::BindFields(this);
    _button = engine::Ref<engine::Component>(ListenToButton(this, "ButtonPlayDiff"));
}

void ButtonPlayDiff::OnDestroy() { StopListening(_button, this); }

void ButtonPlayDiff::OnClick() {
    const GameConfig* config = _appService ? _appService->GetGameConfig() : nullptr;
    SceneData data;
    // Both branches are cast to the exact pointer type that SelectDifficultMenu::SetData asks for.
    // A null pointer is passed on too, and the menu reports it.
    data["difficults"] =
        config ? static_cast<const DifficultsConfig*>(config->GetCustomConfig<DifficultsConfig>())
               : static_cast<const DifficultsConfig*>(nullptr);
    engine::RectTransform* marker = _selectDifficultMenuPosition.Get();
    data["position"] = marker ? marker->WorldPosition() : GetTransform()->WorldPosition();
    // The entry is left out until a choice has been stored, so the menu can tell "nothing chosen
    // yet" from a stored number 0.
    if (engine::Preferences::HasKey(DifficultyKey))
        data["current"] = engine::Preferences::GetInt(DifficultyKey);
    // The menu keeps the callback after this click has returned, so it holds a checked reference
    // and does nothing once the button is gone. The explicit std::function is the type that
    // SetData looks up.
    engine::Ref<ButtonPlayDiff> self(this);
    data["callback"] = std::function<void(int)>([self](int number) {
        if (ButtonPlayDiff* b = self.Get()) b->PlayNew(number);
    });
    MenusService::Show<SelectDifficultMenu>(data);
}

// Remembers the choice for the next opening of the menu and hands it to the round as the int
// "difficult". The Levels order means that the level's stored progress is reset.
void ButtonPlayDiff::PlayNew(int difficultNumber) {
    engine::Preferences::SetInt(DifficultyKey, difficultNumber);
    SceneData custom;
    custom["difficult"] = difficultNumber;
    PlayCurrentLevel(OrderAssetType::Levels, _resourcesService, _levelsProgressService, custom);
}

// ---- DifficultBtn ----

void DifficultBtn::SetParts(engine::Image* bgImage, engine::Text* titleText, engine::GameObject* mark) {
    _bgImage = bgImage;
    _titleText = titleText;
    _mark = mark;
    SetMarked(false);
}

void DifficultBtn::SetMarked(bool marked) {
    if (engine::GameObject* m = _mark.Get()) m->SetActive(marked);
}

// The mark object's own active state is the only record, so a button without a mark object never
// counts as marked.
bool DifficultBtn::IsMarked() const {
    const engine::GameObject* m = _mark.Get();
    return m && m->ActiveSelf();
}

// Keeps its own config, which the menu later reads back through Config() to compare numbers and
// which OnClick hands to the callback.
void DifficultBtn::Init(const DifficultConfig& config, engine::Color bgColor, ClickCallback clickCallback) {
    _config = config;
    _clickCallback = std::move(clickCallback);
    if (engine::Image* bg = _bgImage.Get()) bg->SetColor(bgColor);
    TextLocalization::Show(_titleText.Get(), config.Title);
}

void DifficultBtn::Start() {
    _button = engine::Ref<engine::Button>(static_cast<engine::Button*>(ListenToButton(this, "DifficultBtn")));
}

void DifficultBtn::OnDestroy() {
    if (engine::Button* b = _button.Get()) b->OnClick().RemoveOwner(this);
}

void DifficultBtn::OnClick() {
    if (_clickCallback) _clickCallback(_config);
}

// ---- SelectDifficultMenu ----

void SelectDifficultMenu::SetParts(Parts parts) {
    _popup = parts.popup;
    _btnTemplate = std::move(parts.btnTemplate);
    _buttonsParent = parts.buttonsParent;
    _colors = std::move(parts.colors);
    _title = parts.title;
}

// The order matters: MarkCurrent works on the buttons that BuildButtons has just made. A table
// without "callback" clears the one from the last show, and one without "position" leaves the
// popup where it was.
void SelectDifficultMenu::SetData(const SceneData& data) {
    const DifficultsConfig* const* config = TryGetData<const DifficultsConfig*>(data, "difficults");
    if (config && *config)
        BuildButtons((*config)->Difficults);
    else
        engine::Log::Error("SelectDifficultMenu: DifficultsConfig is null");
    const auto* callback = TryGetData<std::function<void(int)>>(data, "callback");
    _selectDifficultCallback = callback ? *callback : std::function<void(int)>();
    const int* current = TryGetData<int>(data, "current");
    MarkCurrent(current ? std::optional<int>(*current) : std::nullopt);
    _pending.reset();
    // The title asks again (a choice shown at the last show replaced it).
    if (engine::Text* title = _title.Get()) {
        // The key is read on the first table, before any choice has put a difficulty's name in the
        // title, and is kept for later shows.
        if (_titleKey.empty())
            if (auto* loc = title->GetComponent<TextLocalization>()) _titleKey = loc->Key();
        if (!_titleKey.empty()) TextLocalization::Show(title, _titleKey);
    }
    if (const auto* position = TryGetData<engine::Vec2>(data, "position"))
        if (engine::RectTransform* popup = _popup.Get()) popup->SetWorldPosition(*position);
}

// Stacks the buttons upwards from the last difficulty to the first, so the first ends up on top.
// With _startBorder 0, _border 10 and three buttons 100 high, the centres are at 60, 170 and 280,
// and the column becomes 340 high.
void SelectDifficultMenu::BuildButtons(const std::vector<DifficultConfig>& difficults) {
    for (const auto& b : _buttons)
        if (DifficultBtn* btn = b.Get()) engine::GameObject::Destroy(btn->GetGameObject());
    _buttons.clear();
    engine::RectTransform* parent = _buttonsParent.Get();
    if (!parent || !_btnTemplate.IsValid()) {
        engine::Log::Error("SelectDifficultMenu: no button template or column");
        return;
    }
    float y = _startBorder;
    // Only the first 32 entries get a button; the rest of the list is ignored.
    const size_t n = std::min<size_t>(difficults.size(), 32);
    for (size_t i = n; i-- > 0;) {
        DifficultBtn* btn = _btnTemplate.InstantiateAs<DifficultBtn>(parent->GetGameObject());
        if (!btn) {
            engine::Log::Error("SelectDifficultMenu: the button template has no DifficultBtn");
            return;
        }
        btn->GetGameObject()->SetActive(true);
        // Colours repeat by config index, whatever the build order: with 3 colours, entry 4 takes
        // colour 1. An empty list gives a fully transparent background.
        engine::Color color =
            _colors.empty() ? engine::Color{0.f, 0.f, 0.f, 0.f} : _colors[i % _colors.size()];
        engine::Ref<SelectDifficultMenu> self(this);
        btn->Init(difficults[i], color, [self](const DifficultConfig& c) {
            if (SelectDifficultMenu* m = self.Get()) m->OnClickDifficultBtn(c);
        });
        engine::RectTransform* t = btn->GetTransform();
        const float h = t->Size().y;
        // Half the height is added before placing and half after, so y is the button's centre when
        // it is placed and its upper edge afterwards. Buttons of different heights therefore do
        // not overlap.
        y += _border + h * 0.5f;
        t->SetAnchoredPosition({0.f, y});
        y += h * 0.5f;
        _buttons.emplace_back(btn);
    }
    parent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, y + _border);
    // When popup and column are the same rectangle, the column's height stands and no header space
    // is added.
    if (engine::RectTransform* popup = _popup.Get(); popup && popup != parent)
        popup->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, y + _border + _headerSpace);
}

// Marks one button at most. If several share the number, the first in _buttons wins; if the number
// is absent or unknown, the middle one is marked, index 1 of 3.
void SelectDifficultMenu::MarkCurrent(std::optional<int> current) {
    // _buttons runs from the last difficulty to the first; the middle is the same either way.
    const size_t n = _buttons.size();
    bool found = false;
    for (const auto& b : _buttons)
        if (DifficultBtn* btn = b.Get()) {
            const bool marked = current && btn->Config().Number == *current && !found;
            found = found || marked;
            btn->SetMarked(marked);
            // Lifts the lock that OnClickDifficultBtn puts on the buttons not chosen, which
            // matters when a table without a config keeps the earlier buttons.
            if (auto* button = btn->GetComponent<engine::Button>()) button->SetInteractable(true);
        }
    if (!found && n > 0)
        if (DifficultBtn* middle = _buttons[n / 2].Get()) middle->SetMarked(true);
}

void SelectDifficultMenu::OnClickDifficultBtn(const DifficultConfig& config) {
    if (_pending) return;  // one choice per show
    // Without a confirmation time the callback runs at once and nothing becomes pending. Otherwise
    // the choice is shown first, and Update passes it on later.
    if (_confirmSeconds <= 0.f) {
        if (_selectDifficultCallback) _selectDifficultCallback(config.Number);
        return;
    }
    for (const auto& b : _buttons)
        if (DifficultBtn* btn = b.Get()) {
            const bool chosen = btn->Config().Number == config.Number;
            btn->SetMarked(chosen);
            if (auto* button = btn->GetComponent<engine::Button>(); button && !chosen)
                button->SetInteractable(false);
        }
    if (engine::Text* title = _title.Get()) TextLocalization::Show(title, config.Title);
    _pending = config.Number;
    _pendingSeconds = 0.f;
}

void SelectDifficultMenu::Update() {
    if (!_pending) return;
    // Unscaled time keeps the wait the same whatever the game's time scale is. With
    // _confirmSeconds 0.5 and frames of 0.2 s, the third Update reaches 0.6 and chooses.
    _pendingSeconds += engine::Time::UnscaledDeltaTime();
    if (_pendingSeconds >= _confirmSeconds) Choose();
}

// Needs a pending choice, which Update has checked. It is copied and cleared before the callback
// runs, so a callback that hides this menu or opens it again meets a clean state and the choice is
// delivered once.
void SelectDifficultMenu::Choose() {
    const int number = *_pending;
    _pending.reset();
    if (_selectDifficultCallback) _selectDifficultCallback(number);
}

// Leaving during the confirmation wait drops the choice, so no round starts after the menu has
// been left.
void SelectDifficultMenu::HideStart() { _pending.reset(); }

void SelectDifficultMenu::ClickBackButton() { MenusService::Show("MainMenu"); }

}  // namespace tavik::menus::type1
