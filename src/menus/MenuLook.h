#pragma once
// The menus' look kit: the pieces every menu template is built from, so that menus share one
// style (the game's pictures and palette; fonts: "" regular and "bold" DejaVu Sans, "display"
// the rounded face of titles and numbers).
//
// Sizes and positions are canvas units (1080 x 1920 reference, y up); positions are anchored
// positions from the parent's centre unless a function says otherwise. Every function creates
// its objects under `parent` and returns the main component it made; nothing is owned by the
// caller beyond the usual object tree.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {
struct AnimatorController;
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace tavik::menus::look {

namespace Colors {
inline constexpr engine::Color Background = engine::Color::Rgb(0x171C4A);
inline constexpr engine::Color PanelTop = engine::Color::Rgb(0x2F3785);
inline constexpr engine::Color PanelBottom = engine::Color::Rgb(0x222868);
inline constexpr engine::Color Text = engine::Color::Rgb(0xFFFFFF);
inline constexpr engine::Color Secondary = engine::Color::Rgb(0xB9C1FF);
inline constexpr engine::Color Gold = engine::Color::Rgb(0xFFD45C);
inline constexpr engine::Color Dim{0.03f, 0.04f, 0.12f, 0.86f};  // behind a modal panel
}  // namespace Colors

enum class ButtonColor { Green, Blue, Orange, Red, Grey };

// Picture paths below the assets folder.
std::string ButtonPicture(ButtonColor color);       // "pictures/button_green.png" ...
std::string RoundButtonPicture(ButtonColor color);  // "pictures/button_round_green.png" ...
std::string IconPicture(std::string_view name);     // "play" -> "pictures/icon_play.png"

// Makes `root` a full-screen menu: stretched over its parent, a CanvasGroup (which the show and
// hide animation fades) and, with `dim`, a darkening backdrop that also keeps touches from the
// screen below.
void SetupMenuRoot(engine::GameObject& root, bool dim = true);

// The nine-slice menu panel ("Panel"), centred at `position`.
engine::GameObject* Panel(engine::GameObject* parent, engine::Vec2 size, engine::Vec2 position = {});

// The header ribbon across the top edge of a panel, with its bold title on one line (drawn
// smaller when it is long).
engine::Text* Title(engine::GameObject* panel, const std::string& text);

// A text element of `box` size; font "" (regular) or "bold".
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Vec2 position, engine::Vec2 box, std::string_view font = "",
                    engine::Color color = Colors::Text,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// Draws `text` with the display face, its strokes thickened by `weight` units (an outline in
// the text's own colour: the rounded face is light, and titles and numbers want weight). The
// thickening follows the face actually used: a language with a face of its own draws a display
// label with its bold face, already heavy, and gets none (DisplayWeight).
engine::Text* Display(engine::Text* text, float weight = 2.f);

// Keeps the Text on its object thickened by `weight` while it is drawn with the display face,
// and unthickened with any other face (checked before each frame's drawing).
class DisplayWeight final : public engine::Component {
public:
    explicit DisplayWeight(float weight) : _weight(weight) {}

protected:
    void LateUpdate() override;

private:
    float _weight;
};

// A picture of `size` (aspect kept) that takes no touches.
engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& path,
                       engine::Vec2 size, engine::Vec2 position = {});

struct ButtonStyle {
    ButtonColor color = ButtonColor::Green;
    std::string icon{};   // icon name ("play"); empty: label only
    std::string label{};  // empty: icon only
    engine::Vec2 size{520.f, 168.f};
    float fontSize = 64.f;
};

// The room kept free between a button's face edge and its text, for a text of `fontSize`.
float ButtonTextMargin(float fontSize);

// Buttons click with the sound "ui_click" (ButtonSound).
// A nine-slice button with an icon and/or a label centred on its face (the picture's lip and
// shadow are below the face). The label's Text is the child "Content/Label" of the button; it
// keeps ButtonTextMargin to the face's sides and is drawn smaller when it would not fit.
engine::Button* TextButton(engine::GameObject* parent, const std::string& name, const ButtonStyle& style,
                           engine::Vec2 position = {});
// The label of a TextButton (null when it has none).
engine::Text* ButtonLabel(engine::Button* button);

// A round button with an icon; `width` sets its size (the picture's aspect is kept).
engine::Button* IconButton(engine::GameObject* parent, const std::string& name, ButtonColor color,
                           std::string_view icon, float width, engine::Vec2 position = {});

// The round red close button on the top-right corner of a panel.
inline constexpr const char* CloseButtonName = "CloseButton";
engine::Button* CloseButton(engine::GameObject* panel);

// The show and hide animation on the menu's root: "show" fades the root in and grows the child
// at `scalePath` ("" = no scaling) from 0.82 with a slight overshoot (0.25 s); "hide" fades out
// and shrinks it to 0.9 (0.2 s). `holdSeconds` lengthens the show state past its motion (a message
// that leaves when its show ends stays readable). Runs in real time, so menus animate while the
// game is paused.
void AddShowHideAnimation(engine::GameObject& root, const std::string& scalePath = "Panel",
                          float holdSeconds = 0.f);

// How a menu comes in: growing from 0.82 with an overshoot while it fades in (the usual show),
// only fading in (a quiet entrance), or at once (a menu shown again while it is on screen).
enum class Entrance { Grow, Fade, Steady };
// The show and hide controller of AddShowHideAnimation with that entrance (the hide is the same
// for all three); shared, built once per kind.
std::shared_ptr<const engine::AnimatorController> ShowHideController(Entrance entrance,
                                                                     const std::string& scalePath = "Panel",
                                                                     float holdSeconds = 0.f);

// Seconds of the two animations.
inline constexpr float ShowSeconds = 0.25f;
inline constexpr float HideSeconds = 0.2f;

}  // namespace tavik::menus::look
