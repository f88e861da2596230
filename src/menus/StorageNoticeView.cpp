#include "menus/StorageNoticeView.h"

#include <algorithm>

#include "core/localization/LocalizationService.h"
#include "core/localization/TextLocalization.h"
#include "core/services/InjectService.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MenuLook.h"

namespace tavik::menus {

namespace {
// Above the scenes, their menus and the scene-change fade; below the developer overlays (30000+).
constexpr int kSortingOrder = 20000;
constexpr engine::Vec2 kPanelSize{940.f, 330.f};
constexpr float kIconSide = 120.f;
constexpr engine::Color kPanelTint = engine::Color::Rgb(0x7C86D8);  // multiplies the panel's blue
constexpr float kTopMargin = 230.f;  // canvas units from the top edge, clear of notches and the coin bar
}  // namespace

StorageNoticeView* StorageNoticeView::Create() {
    return engine::GameObject::Create("StorageNotice")->AddComponent<StorageNoticeView>();
}

std::string_view StorageNoticeView::TextKey(engine::StorageProblem problem) {
    switch (problem) {
    case engine::StorageProblem::NotKept: return "strStorageNotKept";
    case engine::StorageProblem::Restored: return "strStorageRestored";
    case engine::StorageProblem::Reset: return "strStorageReset";
    case engine::StorageProblem::CannotWrite: return "strStorageCannotWrite";
    }
    return "strStorageCannotWrite";
}

void StorageNoticeView::Awake() {
    engine::GameObject* root = GetGameObject();
    engine::GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->GetComponent<engine::Canvas>();
    if (!canvas) canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);

    engine::GameObject* panel = look::Panel(root, kPanelSize);
    engine::RectTransform* t = panel->GetTransform();
    t->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    t->SetAnchoredPosition({0.f, -(kTopMargin + kPanelSize.y * 0.5f)});
    _group = panel->AddComponent<engine::CanvasGroup>();
    // The panel itself is the button: a tap anywhere on it hides the notice.
    auto* button = panel->AddComponent<engine::Button>();
    button->pressedScale = 0.98f;
    button->OnClick().Add([this] { Dismiss(); });
    // Darker than the menus' panels and marked with the info sign, so it does not read as part of
    // the menu below it.
    if (auto* image = panel->GetComponent<engine::Image>()) image->SetColor(kPanelTint);
    engine::Image* badge =
        look::Picture(panel, "Badge", look::RoundButtonPicture(look::ButtonColor::Orange),
                      {kIconSide, kIconSide}, {-kPanelSize.x * 0.5f + 60.f + kIconSide * 0.5f, 0.f});
    look::Picture(badge->GetGameObject(), "Icon", look::IconPicture("info"),
                  {kIconSide * 0.6f, kIconSide * 0.6f}, {0.f, 4.f});
    const float textLeft = 60.f + kIconSide + 30.f, textRight = 60.f;
    _text = look::Label(panel, "Text", "", 44.f, {(textLeft - textRight) * 0.5f, 4.f},
                        {kPanelSize.x - textLeft - textRight, kPanelSize.y - 80.f}, "bold");
    _text.Get()->wrap = true;
    _panel = panel;
    panel->SetActive(false);
}

void StorageNoticeView::Begin(engine::StorageProblem problem) {
    engine::StorageNotice::MarkShown(problem);
    _showing = problem;
    _shownAt = engine::Time::UnscaledTime();
    if (engine::Text* text = _text.Get()) TextLocalization::Show(text, std::string(TextKey(problem)));
    if (engine::CanvasGroup* group = _group.Get()) group->SetAlpha(0.f);
    if (engine::GameObject* panel = _panel.Get()) panel->SetActive(true);
}

void StorageNoticeView::Dismiss() {
    _showing.reset();
    if (engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
}

void StorageNoticeView::LateUpdate() {
    if (!_showing) {
        std::optional<engine::StorageProblem> next = engine::StorageNotice::Next();
        if (!next) return;
        // The text is told in the player's language, so it waits for the language to be known.
        LocalizationService* localization = InjectService::Get<LocalizationService>();
        if (!localization || !localization->IsInit()) return;
        Begin(*next);
    }
    const double age = engine::Time::UnscaledTime() - _shownAt;
    if (age >= double(ShowSeconds)) {
        Dismiss();
        return;
    }
    const float in = float(age) / FadeSeconds;
    const float out = float(double(ShowSeconds) - age) / FadeSeconds;
    if (engine::CanvasGroup* group = _group.Get()) group->SetAlpha(std::clamp(std::min(in, out), 0.f, 1.f));
}

}  // namespace tavik::menus
