#pragma once
// The language menu: one cell per available language (LocalizationService::GetSupportedLanguages,
// in list order), a select button and close buttons.
//
// A tap on a cell only moves the selection; the select button applies the selected language
// (LocalizationService::ChangeLanguage, which stores it), shows the loader mark and returns to the
// main menu; a close button returns without changing anything, and the next show selects the
// current language again. With `_needCheckSetUserLanguage`, the close buttons stay locked until the
// player has chosen a language once (the first-start offer of LocalizationChecker), so the menu
// can then be left only through the select button; the back key follows the same rule. Shown
// before any language was chosen, the menu leaves the other menus on screen under its backdrop;
// later shows hide them.
//
// Each cell shows the language's own name in that language's font (a CJK name needs the CJK face
// whatever the current language). Main thread only.
#include <memory>
#include <vector>

#include "core/localization/SystemLanguage.h"
#include "core/services/InjectField.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "menus/BaseMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace tavik {
class LocalizationData;
class LocalizationService;
}  // namespace tavik

namespace tavik::menus::type1 {

class LanguageCell final : public engine::Component {
public:
    void SetParts(engine::Image* bgImage, engine::Text* titleTxt, engine::GameObject* selectedImage,
                  engine::Color activeColor, engine::Color passiveColor);

    void Init(std::shared_ptr<LocalizationData> data);
    void SetSelected(bool value);
    bool IsSelected() const { return _isSelected; }
    const std::shared_ptr<LocalizationData>& Data() const { return _data; }
    void OnClickBtn();

    engine::Event<LanguageCell*> OnClick;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Text> _titleTxt;
    engine::Ref<engine::GameObject> _selectedImage;
    engine::Color _activeColor;
    engine::Color _passiveColor;
    std::shared_ptr<LocalizationData> _data;
    bool _isSelected = false;
    engine::Ref<engine::Button> _button;
};

class LanguageMenu final : public BaseMenu {
public:
    struct Parts {
        engine::Prefab cellTemplate;  // builds a LanguageCell
        engine::RectTransform* cellsParent = nullptr;
        std::vector<engine::Button*> closeBtns;
        engine::Button* selectBtn = nullptr;
        engine::GameObject* loaderIndicator = nullptr;
        engine::Vec2 cellStep{400.f, 130.f};  // two columns: the distance between cells
    };
    void SetParts(Parts parts);
    bool _needCheckSetUserLanguage = true;

    void SelectedLanguage(SystemLanguage id);
    void OnClickCell(LanguageCell* cell);
    void OnClickSelect();
    void OnClickClose();
    void ClickBackButton() override;

    const std::vector<engine::Ref<LanguageCell>>& Cells() const { return _cells; }
    bool CanClose() const;

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Awake() override;
    void Start() override;
    void ShowComplete() override;
    void HideStart() override;
    void OnDestroy() override;

private:
    void InitCells();

    engine::Prefab _cellTemplate;
    engine::Ref<engine::RectTransform> _cellsParent;
    std::vector<engine::Ref<engine::Button>> _closeBtns;
    engine::Ref<engine::Button> _selectBtn;
    engine::Ref<engine::GameObject> _loaderIndicator;
    engine::Vec2 _cellStep{400.f, 130.f};
    engine::Ref<LocalizationService> _localizationService;
    std::vector<engine::Ref<LanguageCell>> _cells;
    bool _cellsBuilt = false;
};

}  // namespace tavik::menus::type1
