/*
 * Builds the display page and the quit question, and the switch rows used on settings pages.
 * SwitchRow makes a row with an unbound switch; DisplayMenuTemplate then adds a ButtonLookSwitch
 * to each one, which ties it to a stored look option or to the window's full-screen state. The
 * value itself is not kept here: a click writes the opposite of the current value and then reads
 * it back to draw the switch. Both templates fill a root object inside a prefab callback and name
 * the menu to return to.
 */
#include "menus/type1/PlayerMenus.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ButtonSound.h"
#include "menus/MenuButtons.h"
#include "menus/MenuLook.h"
#include "menus/MenusService.h"
#include "menus/type1/SettingsButtons.h"
#include "menus/type1/Type1Templates.h"

namespace tavik::menus::type1 {

using engine::GameObject;
using look::ButtonColor;
using look::ButtonStyle;

GameObject* SwitchRow(GameObject* panel, const SwitchRowStyle& style) {
    GameObject* row = GameObject::Create(style.name, panel);
    row->GetTransform()->SetSize({style.width, style.height});
    row->GetTransform()->SetAnchoredPosition({0.f, style.y});
    auto* bg = row->AddComponent<engine::Image>();
    bg->SetSprite("pictures/panel_inset.png", engine::SpriteBorder{30.f, 30.f, 30.f, 30.f});
    bg->type = engine::Image::Type::Sliced;
    bg->raycastTarget = false;
    // iconOn alone decides whether the row has icons, so a row that sets it must set iconOff too.
    const bool icons = !style.iconOn.empty();
    // The name, clear of the switch (and its icon); a long one is drawn smaller.
    const float switchWidth = icons ? 300.f : 210.f;
    // The 90 is 40 left of the name, 40 between name and switch, and 10 right of the switch. At
    // width 720 without icons the name is 420 wide and spans -320 to 100, and the switch spans 140
    // to 350.
    const float nameWidth = style.width - switchWidth - 90.f;
    engine::Text* name =
        look::Label(row, "Label", style.label, 54.f, {-style.width * 0.5f + 40.f + nameWidth * 0.5f, 0.f},
                    {nameWidth, 90.f}, "bold", look::Colors::Text, engine::TextAnchor::MiddleLeft);
    name->wrap = false;
    name->shrinkToFit = true;
    Localized(name, style.label.c_str());
    // The switch: the row's right part is the button; its on and off looks.
    GameObject* sw = GameObject::Create("Switch", row);
    sw->GetTransform()->SetSize({switchWidth, style.height - 20.f});
    sw->GetTransform()->SetAnchoredPosition({style.width * 0.5f - 10.f - switchWidth * 0.5f, 0.f});
    // Fully transparent: it draws nothing but gives the Button an area as large as the whole
    // switch.
    sw->AddComponent<engine::Image>()->SetColor(engine::Color{1.f, 1.f, 1.f, 0.f});
    sw->AddComponent<engine::Button>()->pressedScale = 0.95f;
    sw->AddComponent<ButtonSound>("ui_click");
    GameObject* on = GameObject::Create("On", sw);
    on->GetTransform()->StretchToParent();
    if (icons) look::Picture(on, "Icon", look::IconPicture(style.iconOn), {80.f, 80.f}, {-90.f, 0.f});
    // With an icon the toggle moves right: the icon spans -130 to -50 and the toggle -25 to 145,
    // inside the 300 wide switch. Without one it sits in the middle.
    const engine::Vec2 toggleAt{icons ? 60.f : 0.f, 0.f};
    look::Picture(on, "Toggle", "pictures/toggle_on.png", {170.f, 100.f}, toggleAt);
    GameObject* off = GameObject::Create("Off", sw);
    off->GetTransform()->StretchToParent();
    if (icons)
        look::Picture(off, "Icon", look::IconPicture(style.iconOff), {80.f, 80.f}, {-90.f, 0.f})
            ->SetColor(look::Colors::Secondary);
    look::Picture(off, "Toggle", "pictures/toggle_off.png", {170.f, 100.f}, toggleAt);
    // Both looks must exist by now; the caller's binder later supplies the click action and the
    // first value.
    sw->AddComponent<ButtonSwitchOnOff>()->SetParts(on, off);
    return sw;
}

bool ButtonLookSwitch::GetValue() const {
    switch (_kind) {
    case LookSwitchKind::ColorBlind: return PlayerLooks::ColorBlind();
    case LookSwitchKind::HighContrast: return PlayerLooks::HighContrast();
    case LookSwitchKind::ReducedMotion: return PlayerLooks::ReducedMotion();
    case LookSwitchKind::FullScreen: return engine::Application::IsFullScreen();
    }
    // Reached only by a kind outside the enum, since each listed kind returns above.
    return false;
}

void ButtonLookSwitch::SetValue(bool value) {
    switch (_kind) {
    case LookSwitchKind::ColorBlind: PlayerLooks::Set(PlayerLooks::Option::ColorBlind, value); break;
    case LookSwitchKind::HighContrast: PlayerLooks::Set(PlayerLooks::Option::HighContrast, value); break;
    case LookSwitchKind::ReducedMotion: PlayerLooks::Set(PlayerLooks::Option::ReducedMotion, value); break;
    case LookSwitchKind::FullScreen:
        // A refusal is only logged. GetValue asks the application again, so the Refresh after a
        // click shows the state the window really has.
        if (!engine::Application::SetFullScreen(value))
            engine::Log::Warning("ButtonLookSwitch: the window cannot change to or from full screen");
        break;
    }
}

// Refresh reads the value again instead of reusing the one just written, so the switch shows what
// took effect.
void ButtonLookSwitch::OnClick() {
    SetValue(!GetValue());
    Refresh();
}

void ButtonLookSwitch::Refresh() {
    if (ButtonSwitchOnOff* sw = _switch.Get()) sw->SetIsOn(GetValue());
}

void ButtonLookSwitch::Awake() {
    _switch = GetComponent<ButtonSwitchOnOff>();
    // The current value goes in together with the click action, so the switch starts in the right
    // position without a click.
    if (ButtonSwitchOnOff* sw = _switch.Get())
        sw->Init([this] { OnClick(); }, GetValue());
    else
        engine::Log::Error("ButtonLookSwitch: no ButtonSwitchOnOff on " + GetName());
}

// The value may have changed while the page was hidden, so it is read again each time the object
// becomes active.
void ButtonLookSwitch::OnEnable() { Refresh(); }

void DisplayMenu::ClickBackButton() { MenusService::Show("SettingsMenu"); }

void QuitMenu::SetParts(engine::Button* quit, engine::Button* stay) {
    _quit = quit;
    _stay = stay;
}

// The quit button must have been handed over through SetParts before this runs. Stay needs no
// listener here, as its ButtonCloseMenu does the work.
void QuitMenu::Awake() {
    BaseMenu::Awake();
    AddedListenerToButton(_quit.Get(), [this] { OnClickQuit(); });
}

void QuitMenu::ClickBackButton() { MenusService::Show("MainMenu"); }

void QuitMenu::OnClickQuit() {
    engine::Log::Info("QuitMenu: the player leaves the game");
    if (engine::Engine* e = engine::Engine::Current()) e->Quit();
}

engine::Prefab DisplayMenuTemplate() {
    return engine::Prefab("DisplayMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        root.AddComponent<DisplayMenu>();
        struct Row {
            const char* name;
            const char* key;
            LookSwitchKind kind;
        };
        static constexpr Row kRows[] = {
            {"ColorBlind", "strColorBlind", LookSwitchKind::ColorBlind},
            {"HighContrast", "strHighContrast", LookSwitchKind::HighContrast},
            {"ReducedMotion", "strReducedMotion", LookSwitchKind::ReducedMotion},
            {"FullScreen", "strFullScreen", LookSwitchKind::FullScreen},
        };
        // Only a desktop window can change to full screen.
        const bool fullScreen = engine::Application::CanSetFullScreen();
        // Must match the number of kRows entries that pass the filter in the loop below, because
        // the panel height and the first row's y come from it.
        const int rows = fullScreen ? 4 : 3;
        constexpr float kStep = 175.f;
        GameObject* panel =
            look::Panel(&root, {880.f, 300.f + kStep * static_cast<float>(rows)}, {0.f, -40.f});
        Localized(look::Title(panel, "strDisplay"), "strDisplay");
        // Centres the rows around -40. With 4 rows the panel is 1000 high and y runs 222.5, 47.5,
        // -127.5, -302.5; with 3 it is 825 high and y runs 135, -40, -215.
        float y = kStep * static_cast<float>(rows - 1) * 0.5f - 40.f;
        for (const Row& r : kRows) {
            // Skipped before y is lowered, so a hidden row leaves no gap.
            if (r.kind == LookSwitchKind::FullScreen && !fullScreen) continue;
            GameObject* sw = SwitchRow(panel, SwitchRowStyle{.name = r.name, .label = r.key, .y = y});
            // Added after SwitchRow has put the ButtonSwitchOnOff on the same object, because
            // Awake looks for it there.
            sw->AddComponent<ButtonLookSwitch>(r.kind);
            y -= kStep;
        }
        engine::Button* close = look::CloseButton(panel);
        close->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName("SettingsMenu");
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab QuitMenuTemplate() {
    return engine::Prefab("QuitMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<QuitMenu>();
        GameObject* panel = look::Panel(&root, {860.f, 560.f});
        Localized(look::Title(panel, "strQuitTitle"), "strQuitTitle");
        Localized(look::Label(panel, "Question", "strQuitQuestion", 50.f, {0.f, 70.f}, {760.f, 130.f}, "",
                              look::Colors::Text),
                  "strQuitQuestion");
        engine::Button* quit = look::TextButton(
            panel, "QuitButton",
            ButtonStyle{
                .color = ButtonColor::Red, .label = "strQuit", .size = {370.f, 140.f}, .fontSize = 48.f},
            {-200.f, -140.f});
        Localized(quit, "strQuit");
        engine::Button* stay = look::TextButton(
            panel, "StayButton",
            ButtonStyle{
                .color = ButtonColor::Green, .label = "strStay", .size = {370.f, 140.f}, .fontSize = 48.f},
            {200.f, -140.f});
        Localized(stay, "strStay");
        // Leads to the same menu as ClickBackButton; change the two together.
        stay->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName("MainMenu");
        menu->SetParts(quit, stay);
        menu->SetBackButton(stay);
        menu->SetFirstFocus(stay);  // the key that opened it, pressed twice, does not end the game
        look::AddShowHideAnimation(root);
    });
}

}  // namespace tavik::menus::type1
