#pragma once
// The player's own pages: how the game looks and moves, whether to leave it.
//
//   SwitchRow        one settings row: a name on the left, an on / off switch on the right
//                    (a ButtonSwitchOnOff on a Button); the settings and display pages use it.
//   ButtonLookSwitch binds such a switch to a PlayerLooks option, or to full screen
//                    (engine::Application::SetFullScreen); follows the value when it becomes
//                    active and after each click.
//   DisplayMenu      the display page from the settings: the colour-blind colours, the
//                    high-contrast board, reduced motion and, where the backend offers it, full
//                    screen. The back key returns to the settings.
//   QuitMenu         asks whether to leave the game; the main menu's back key opens it on the
//                    desktop (a browser's back leaves the page by itself). Stay returns to the
//                    main menu, Quit ends the run as closing the window does.
// Main thread only.
#include <string>

#include "core/persistence/PlayerLooks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "menus/BaseMenu.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace tavik::menus::type1 {

class ButtonSwitchOnOff;

struct SwitchRowStyle {
    std::string name{};    // the row's object name ("Music")
    std::string label{};   // its localized text key ("strMusic")
    std::string iconOn{};  // icon names ("music_on"); empty: no icon
    std::string iconOff{};
    float y = 0.f;  // anchored position in the panel
    float width = 720.f;
    float height = 150.f;
};
// The row under `panel`; returns the switch object (its Button, ButtonSound and ButtonSwitchOnOff
// added; the caller binds it).
engine::GameObject* SwitchRow(engine::GameObject* panel, const SwitchRowStyle& style);

enum class LookSwitchKind { ColorBlind, HighContrast, ReducedMotion, FullScreen };

// Add it after the ButtonSwitchOnOff of the same object (or build the object inactive).
class ButtonLookSwitch final : public engine::Component {
public:
    explicit ButtonLookSwitch(LookSwitchKind kind = LookSwitchKind::ColorBlind) : _kind(kind) {}
    bool GetValue() const;
    void SetValue(bool value);
    void OnClick();
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    LookSwitchKind _kind;
    engine::Ref<ButtonSwitchOnOff> _switch;
};

class DisplayMenu final : public BaseMenu {
public:
    void ClickBackButton() override;
};

class QuitMenu final : public BaseMenu {
public:
    void SetParts(engine::Button* quit, engine::Button* stay);
    void ClickBackButton() override;
    void OnClickQuit();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> _quit;
    engine::Ref<engine::Button> _stay;
};

engine::Prefab DisplayMenuTemplate();
engine::Prefab QuitMenuTemplate();

}  // namespace tavik::menus::type1
