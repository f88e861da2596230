/*
 * Shows a two-column grid of language cells and sends the chosen language to the localization
 * service. A tap travels from the cell's Button through LanguageCell::OnClickBtn and the cell's
 * OnClick event to LanguageMenu::OnClickCell, which moves the selection. The menu stores no
 * selected id of its own: the flag in each cell is the only record, and OnClickSelect searches the
 * cells for it. SetParts has to run before Start, because Start builds the grid from the template
 * and parent given there, and it is built once.
 */
#include "menus/type1/LanguageMenu.h"

#include "core/localization/LocalizationData.h"
#include "core/localization/LocalizationService.h"
#include "core/services/InjectService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MenusService.h"

namespace tavik::menus::type1 {

// ---- LanguageCell ----

void LanguageCell::SetParts(engine::Image* bgImage, engine::Text* titleTxt, engine::GameObject* selectedImage,
                            engine::Color activeColor, engine::Color passiveColor) {
    _bgImage = bgImage;
    _titleTxt = titleTxt;
    _selectedImage = selectedImage;
    _activeColor = activeColor;
    _passiveColor = passiveColor;
}

// The menu never listens to the Button directly. The listener is registered with this cell as
// owner, which is what lets OnDestroy take it off again.
void LanguageCell::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        _button = button;
        button->OnClick().Add([this] { OnClickBtn(); }, this);
    }
}

void LanguageCell::OnDestroy() {
    if (engine::Button* b = _button.Get()) b->OnClick().RemoveOwner(this);
}

// SetParts must come first, since the final SetSelected(false) paints the passive colour stored
// there. With null data the cell still appears, but its text stays as it was and the menu's
// selection code passes over it.
void LanguageCell::Init(std::shared_ptr<LocalizationData> data) {
    _data = std::move(data);
    if (engine::Text* t = _titleTxt.Get(); t && _data) {
        // From here on only _data may be read, as the parameter has been moved from. A Font of
        // "abc" gives the face "abc-bold", an empty one gives "bold".
        t->SetText(_data->LocalizedTitle);
        // The name is written in its own language: draw it with that language's face.
        t->SetFont(_data->Font.empty() ? std::string("bold") : _data->Font + "-bold");
    }
    GetGameObject()->SetActive(true);
    SetSelected(false);
}

void LanguageCell::SetSelected(bool value) {
    _isSelected = value;
    if (engine::Image* bg = _bgImage.Get()) bg->SetColor(value ? _activeColor : _passiveColor);
    if (engine::GameObject* mark = _selectedImage.Get()) mark->SetActive(value);
}

void LanguageCell::OnClickBtn() { OnClick.Invoke(this); }

// ---- LanguageMenu ----

void LanguageMenu::SetParts(Parts parts) {
    _cellTemplate = std::move(parts.cellTemplate);
    _cellsParent = parts.cellsParent;
    _closeBtns.clear();
    for (engine::Button* b : parts.closeBtns) _closeBtns.emplace_back(b);
    _selectBtn = parts.selectBtn;
    _loaderIndicator = parts.loaderIndicator;
    _cellStep = parts.cellStep;
}

void LanguageMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_localizationService);
}

void LanguageMenu::Awake() {
    BaseMenu::Awake();
    SetNeedHideOtherMenus(true);
    // A first start's menu (no language chosen yet) comes over the main menu, which stays
    // under its dimming backdrop: a step over the screen rather than a swap of screens. Once a
    // language is chosen the menu hides the others again, as from the settings.
    InjectService::BindFields(this);
    if (LocalizationService* service = _localizationService.Get(); service && !service->IsUserSetLanguage())
        SetNeedHideOtherMenus(false);
}

// Awake decides the flag only once, so it is worked out again at each hide for the show that
// follows. A missing service counts here as a language already chosen.
void LanguageMenu::HideStart() {
    BaseMenu::HideStart();
    const LocalizationService* service = _localizationService.Get();
    SetNeedHideOtherMenus(!service || service->IsUserSetLanguage());
}

void LanguageMenu::Start() {
    BaseMenu::Start();
    InjectService::BindFields(this);
    for (const auto& b : _closeBtns) AddedListenerToButton(b.Get(), [this] { OnClickClose(); });
    AddedListenerToButton(_selectBtn.Get(), [this] { OnClickSelect(); });
    InitCells();
}

void LanguageMenu::InitCells() {
    if (_cellsBuilt) return;
    // Set before the checks below, so a failed setup is reported once and the call from
    // ShowComplete does not try it again.
    _cellsBuilt = true;
    InjectService::BindFields(this);
    LocalizationService* service = _localizationService.Get();
    engine::RectTransform* parent = _cellsParent.Get();
    if (!service || !parent || !_cellTemplate.IsValid()) {
        engine::Log::Error("LanguageMenu.InitCells: no localization service, list or cell template");
        return;
    }
    const std::vector<std::shared_ptr<LocalizationData>> languages = service->GetSupportedLanguages();
    // Rounds up, so an odd last language gets a row of its own: 5 languages give 3 rows.
    const size_t rows = (languages.size() + 1) / 2;
    for (size_t i = 0; i < languages.size(); ++i) {
        LanguageCell* cell = _cellTemplate.InstantiateAs<LanguageCell>(parent->GetGameObject());
        if (!cell) {
            engine::Log::Error("LanguageMenu.InitCells: the cell template has no LanguageCell");
            return;
        }
        cell->Init(languages[i]);
        // Two columns, filled row by row, centred in the list.
        const float column = (i % 2 == 0) ? -0.5f : 0.5f;
        // Row offsets are symmetric around zero. With 3 rows they are -1, 0 and 1, so a step of
        // 400 by 130 puts the cells at x -200 or 200 and y 130, 0 or -130; the minus sign below
        // puts the first row on top.
        const float row = static_cast<float>(i / 2) - (static_cast<float>(rows) - 1.f) * 0.5f;
        cell->GetTransform()->SetAnchoredPosition({column * _cellStep.x, -row * _cellStep.y});
        cell->OnClick.Add([this](LanguageCell* c) { OnClickCell(c); }, this);
        _cells.emplace_back(cell);
    }
}

// Without a service the menu counts as locked while the check is on, the opposite of the fallback
// in HideStart.
bool LanguageMenu::CanClose() const {
    if (!_needCheckSetUserLanguage) return true;
    const LocalizationService* service = _localizationService.Get();
    return service && service->IsUserSetLanguage();
}

// Puts back what OnClickSelect swapped, the select button and the loader mark, and drops a
// selection that was tapped but not applied by selecting the current language again.
void LanguageMenu::ShowComplete() {
    BaseMenu::ShowComplete();
    InitCells();
    if (engine::Button* b = _selectBtn.Get()) b->GetGameObject()->SetActive(true);
    if (engine::GameObject* loader = _loaderIndicator.Get()) loader->SetActive(false);
    const bool canClose = CanClose();
    for (const auto& b : _closeBtns)
        if (engine::Button* button = b.Get()) button->SetInteractable(canClose);
    const LocalizationService* service = _localizationService.Get();
    SelectedLanguage(service ? service->CurrentLanguage() : SystemLanguage::English);
}

// Visits every cell, so selecting one deselects the rest. An id that no cell has leaves nothing
// selected.
void LanguageMenu::SelectedLanguage(SystemLanguage id) {
    for (const auto& c : _cells)
        if (LanguageCell* cell = c.Get()) cell->SetSelected(cell->Data() && cell->Data()->Id == id);
}

void LanguageMenu::OnClickCell(LanguageCell* cell) {
    if (cell && cell->Data()) SelectedLanguage(cell->Data()->Id);
}

void LanguageMenu::OnClickSelect() {
    for (const auto& c : _cells) {
        LanguageCell* cell = c.Get();
        if (!cell || !cell->IsSelected() || !cell->Data()) continue;
        // The language is changed before OnClickClose shows the main menu, so that HideStart
        // already sees the player's choice when it sets the flag for the next show.
        if (LocalizationService* service = _localizationService.Get())
            service->ChangeLanguage(cell->Data()->Id);
        if (engine::Button* b = _selectBtn.Get()) b->GetGameObject()->SetActive(false);
        if (engine::GameObject* loader = _loaderIndicator.Get()) loader->SetActive(true);
        break;
    }
    OnClickClose();
}

void LanguageMenu::OnClickClose() { MenusService::Show("MainMenu"); }

// Locking the close buttons does not stop the back key, so the rule is checked here again.
void LanguageMenu::ClickBackButton() {
    if (CanClose()) OnClickClose();
}

void LanguageMenu::OnDestroy() {
    // The cells' events hold lambdas that capture this menu, so they are removed before the list
    // of cells is dropped.
    for (const auto& c : _cells)
        if (LanguageCell* cell = c.Get()) cell->OnClick.RemoveOwner(this);
    _cells.clear();
    BaseMenu::OnDestroy();
}

}  // namespace tavik::menus::type1
