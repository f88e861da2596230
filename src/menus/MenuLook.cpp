/*
 * Builds the backdrop, panels, labels, pictures and buttons that menus are put together from, and
 * the animation that shows and hides a menu. Most pieces start in Child, which centres a new
 * object on its parent; pieces that belong on an edge or over a button's face are then given new
 * anchors. Title and CloseButton share the top of a panel, so the numbers in one depend on the
 * size and offset used in the other. Text in the display face gets a DisplayWeight component,
 * which keeps its outline in step with later font and colour changes. Show and hide controllers
 * come from a cache, so menus with the same settings share one read-only object.
 */
#include "menus/MenuLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "core/persistence/PlayerLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "menus/ButtonSound.h"
#include "util/OrientationLayout.h"

namespace tavik::menus::look {

using engine::GameObject;
using engine::Vec2;

namespace {

// The names become part of picture file names, so a new colour needs a case here and both a normal
// and a round button picture. A value outside the enumerators falls back to green.
const char* ColorName(ButtonColor c) {
    switch (c) {
    case ButtonColor::Green: return "green";
    case ButtonColor::Blue: return "blue";
    case ButtonColor::Orange: return "orange";
    case ButtonColor::Red: return "red";
    case ButtonColor::Grey: return "grey";
    }
    return "green";
}

// The pictures' nine-slice borders and face insets (pixels of the picture, one unit each).
constexpr engine::SpriteBorder kPanelBorder{72.f, 72.f, 72.f, 72.f};
// Fields run left, bottom, right, top. The bottom border (52) is larger than the face's bottom
// inset (28), so the strip below the face lies in the part that slicing does not stretch
// vertically.
constexpr engine::SpriteBorder kButtonBorder{40.f, 52.f, 40.f, 40.f};
constexpr engine::SpriteBorder kButtonFace{8.f, 28.f, 8.f, 8.f};
// Zero top and bottom borders mean the ribbon is sliced in its width alone; its ends keep their
// shape while the middle stretches.
constexpr engine::SpriteBorder kRibbonBorder{100.f, 0.f, 100.f, 0.f};
// IconButton divides by this width to get its scale, so both this size and kRoundFace must match
// the round pictures.
constexpr Vec2 kRoundButtonPixels{128.f, 136.f};
constexpr engine::SpriteBorder kRoundFace{8.f, 20.f, 8.f, 4.f};

// Both anchors are the parent's centre, so the size stays fixed when the parent is resized.
// Callers that move the anchors to another single point must set the position again, since it is
// measured from the anchor.
GameObject* Child(GameObject* parent, const std::string& name, Vec2 size, Vec2 position) {
    GameObject* go = GameObject::Create(name, parent);
    engine::RectTransform* t = go->GetTransform();
    t->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t->SetSize(size);
    t->SetAnchoredPosition(position);
    return go;
}

// Stretches `go` over the part of its parent inside `inset`.
void StretchInside(GameObject* go, engine::SpriteBorder inset) {
    // With the anchors on the parent's corners, the size delta is added to the parent's size,
    // hence the negative sums. Uneven insets also move the centre by half their difference: for
    // kButtonFace the delta is (-16, -36) and the offset is (0, 10), which lifts the content off
    // the lip.
    engine::RectTransform* t = go->GetTransform();
    t->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    t->SetPivot({0.5f, 0.5f});
    t->SetSizeDelta({-(inset.left + inset.right), -(inset.bottom + inset.top)});
    t->SetAnchoredPosition({(inset.left - inset.right) * 0.5f, (inset.bottom - inset.top) * 0.5f});
}

// Shared by TextButton and IconButton, so a change to the press feedback or the click sound here
// reaches both kinds.
engine::Button* MakeButton(GameObject* go) {
    auto* button = go->AddComponent<engine::Button>();
    button->pressedScale = 0.94f;
    button->pressedColor = engine::Color{0.85f, 0.85f, 0.85f, 1.f};
    go->AddComponent<ButtonSound>("ui_click");
    return button;
}

// With reduced motion (PlayerLooks) a menu only fades: it neither grows in with an overshoot nor
// shrinks away.
std::shared_ptr<const engine::AnimatorController> MakeShowHide(Entrance entrance, std::string scalePath,
                                                               float hold) {
    // This must come before the cache lookup: the key then describes the controller really built,
    // and a change of the setting takes effect at the next request. Grow becomes Fade, while
    // Steady stays as it is.
    if (PlayerLooks::ReducedMotion()) {
        scalePath.clear();
        if (entrance == Entrance::Grow) entrance = Entrance::Fade;
    }
    // Entries stay until the program ends, and the hold is compared exactly, so a hold computed
    // anew with slightly different values would add an entry each time.
    static std::map<std::tuple<Entrance, std::string, float>,
                    std::shared_ptr<const engine::AnimatorController>>
        cache;
    auto it = cache.find({entrance, scalePath, hold});
    if (it != cache.end()) return it->second;
    using engine::AnimProperty;
    using engine::AnimTrack;
    using engine::Ease;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState({.name = "idle"});
    // Track ends are fractions of the clip, so a longer clip needs smaller fractions to keep the
    // motion at the same speed. With a hold of 1 s the clip lasts 1.25 s and motionEnd is 0.2; the
    // fade ends at 0.14 of the clip, which is 0.175 s, the same as without a hold.
    const float showDuration = ShowSeconds + hold;
    const float motionEnd = ShowSeconds / showDuration;  // the part of the clip that moves
    engine::AnimClip show{.duration = showDuration,
                          .tracks = {AnimTrack{.property = AnimProperty::Alpha,
                                               .from = {entrance == Entrance::Steady ? 1.f : 0.f},
                                               .to = {1.f},
                                               .ease = Ease::OutQuad,
                                               .end = 0.7f * motionEnd}}};
    // The hide clip takes no hold and does not depend on the entrance, so a menu leaves in the
    // same way however it came in.
    engine::AnimClip hide{
        .duration = HideSeconds,
        .tracks = {
            AnimTrack{.property = AnimProperty::Alpha, .from = {1.f}, .to = {0.f}, .ease = Ease::InQuad}}};
    // With an empty path neither clip touches the scale, so there is no shrink to undo either.
    if (!scalePath.empty()) {
        // A quiet entrance still undoes the shrink of an earlier hide, at once.
        const float from = entrance == Entrance::Grow ? 0.82f : 1.f;
        show.tracks.push_back(AnimTrack{.property = AnimProperty::Scale,
                                        .path = scalePath,
                                        .from = {from, from},
                                        .to = {1.f, 1.f},
                                        .ease = Ease::OutBack,
                                        .end = motionEnd});
        hide.tracks.push_back(AnimTrack{.property = AnimProperty::Scale,
                                        .path = scalePath,
                                        .from = {1.f, 1.f},
                                        .to = {0.9f, 0.9f},
                                        .ease = Ease::InQuad});
    }
    c->AddState({.name = "show", .clip = std::move(show)});
    c->AddState({.name = "hide", .clip = std::move(hide)});
    c->AddTransition({.from = "", .to = "show", .trigger = "show"});
    c->AddTransition({.from = "", .to = "hide", .trigger = "hide"});
    // The key needs scalePath again here, which is why the tracks above copy it instead of moving
    // it.
    cache.emplace(std::make_tuple(entrance, scalePath, hold), c);
    return c;
}

}  // namespace

std::string ButtonPicture(ButtonColor color) {
    return std::string("pictures/button_") + ColorName(color) + ".png";
}
std::string RoundButtonPicture(ButtonColor color) {
    return std::string("pictures/button_round_") + ColorName(color) + ".png";
}
// The 32 unit floor applies to fonts up to about 53: size 40 would give 24 and gets 32, while size
// 64 gives 38.4.
float ButtonTextMargin(float fontSize) { return std::max(32.f, fontSize * 0.6f); }

std::string IconPicture(std::string_view name) { return "pictures/icon_" + std::string(name) + ".png"; }

void SetupMenuRoot(GameObject& root, bool dim) {
    root.GetTransform()->StretchToParent();
    // A group already on the root is kept, so its settings survive and the fade has a single one
    // to act on.
    if (!root.GetComponent<engine::CanvasGroup>()) root.AddComponent<engine::CanvasGroup>();
    if (!dim) return;
    GameObject* backdrop = GameObject::Create("Dim", &root);
    backdrop->GetTransform()->StretchToParent();
    // Far larger than the canvas, so a wide window's sides are dimmed too.
    backdrop->GetTransform()->SetSizeDelta({4000.f, 4000.f});
    auto* image = backdrop->AddComponent<engine::Image>();
    image->SetColor(Colors::Dim);
    image->raycastTarget = true;  // swallows touches meant for the screen below
}

// The first panel under a parent adds the FitInArea and is the one it scales; a further panel
// under the same parent leaves that component alone. The vertical margin grows with the panel's
// offset from the centre: at y = 100 it is 180.
GameObject* Panel(GameObject* parent, Vec2 size, Vec2 position) {
    GameObject* panel = Child(parent, "Panel", size, position);
    auto* image = panel->AddComponent<engine::Image>();
    image->SetSprite("pictures/panel.png", kPanelBorder);
    image->type = engine::Image::Type::Sliced;
    // A panel taller or wider than the screen (a landscape window) is drawn smaller, whole, with
    // room for the ribbon riding on its top edge.
    if (!parent->GetComponent<FitInArea>())
        parent->AddComponent<FitInArea>()->SetArea(nullptr, {30.f, 80.f + std::abs(position.y)},
                                                   panel->GetTransform());
    return panel;
}

engine::Text* Title(GameObject* panel, const std::string& text) {
    Vec2 size = panel->GetTransform()->Size();
    // The 60 unit rule wins on panels narrower than about 429; above that the width is 86 % of the
    // panel.
    float width = std::min(size.x * 0.86f, size.x - 60.f);
    GameObject* ribbon = Child(panel, "Ribbon", {width + 120.f, 150.f}, {0.f, 0.f});
    engine::RectTransform* t = ribbon->GetTransform();
    // Re-anchors the ribbon to the middle of the panel's top edge, so it follows that edge; the
    // position given to Child was measured from the centre and is replaced.
    t->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    t->SetAnchoredPosition({0.f, -8.f});
    auto* image = ribbon->AddComponent<engine::Image>();
    image->SetSprite("pictures/ribbon.png", kRibbonBorder);
    image->type = engine::Image::Type::Sliced;
    image->raycastTarget = false;
    // The ribbon's band sits in its upper part; centre the text on it, on one line.
    // Clear of the close button on the panel's top-right corner (CloseButton), centred.
    const float closeRoom = 2.f * (130.f - (size.x - width) * 0.5f);
    // Keeps the text 130 units from the panel's side, where the close button reaches 90 in (34 +
    // 112 / 2). The room is doubled because centred text must be narrowed on both sides. For a
    // panel 900 wide: width 774, closeRoom 2 * (130 - 63) = 134, text box 640, so its right end is
    // at 320 of 450. A change to CloseButton's size or offset must be matched here.
    engine::Text* title = Display(
        Label(ribbon, "Title", text, 66.f, {0.f, 14.f}, {width - std::max(40.f, closeRoom), 100.f}), 2.5f);
    title->shadowOffset = {0.f, -5.f};
    title->shadowColor = engine::Color{0.45f, 0.08f, 0.2f, 0.55f};
    title->wrap = false;
    title->shrinkToFit = true;
    title->minShrink = 0.6f;
    return title;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                    Vec2 position, Vec2 box, std::string_view font, engine::Color color,
                    engine::TextAnchor alignment) {
    GameObject* go = Child(parent, name, box, position);
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFont(std::string(font));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->alignment = alignment;
    // Labels let touches through, so one placed over a button does not block its press.
    label->raycastTarget = false;
    return label;
}

// A null text is passed through. The outline is set here at once and then maintained by
// DisplayWeight; since each call with a positive weight adds such a component, call it once per
// text.
engine::Text* Display(engine::Text* text, float weight) {
    if (!text) return nullptr;
    text->SetFont("display");
    text->outlineWidth = weight;
    text->outlineColor = text->GetColor();
    if (weight > 0.f) text->GetGameObject()->AddComponent<DisplayWeight>(weight);
    return text;
}

void DisplayWeight::LateUpdate() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // Written each frame, so an outline width or colour set elsewhere on this text does not last.
    // The weight itself is kept, and the thickening returns when the font is "display" again.
    text->outlineWidth = text->GetFont() == "display" ? _weight : 0.f;
    text->outlineColor = text->GetColor();
}

engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& path, Vec2 size,
                       Vec2 position) {
    GameObject* go = Child(parent, name, size, position);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(path);
    // The size is thus a box the picture is fitted into, not the exact size drawn.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Button* TextButton(GameObject* parent, const std::string& name, const ButtonStyle& style,
                           Vec2 position) {
    GameObject* go = Child(parent, name, style.size, position);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(ButtonPicture(style.color), kButtonBorder);
    image->type = engine::Image::Type::Sliced;
    engine::Button* button = MakeButton(go);

    GameObject* content = GameObject::Create("Content", go);
    StretchInside(content, kButtonFace);
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->spacing = style.fontSize * 0.3f;
    // A margin inside the face; a label too long for what is left is drawn smaller (shrinkToFit).
    const float margin = ButtonTextMargin(style.fontSize);
    row->padding.left = row->padding.right = margin;
    // The row sets the widths, which lets it narrow a long label, but leaves the heights to the
    // children. By default (520 wide, font 64) the face is 504; less two margins of 38.4, the
    // icon's 70.4 and the spacing of 19.2, the label has 337.6.
    row->childControlWidth = true;
    row->childControlHeight = false;

    float faceHeight = style.size.y - kButtonFace.bottom - kButtonFace.top;
    if (!style.icon.empty()) {
        // The icon follows the font but is capped by the face: by default min(132 * 0.62, 64 *
        // 1.1) = 70.4, so the font decides; on a low button the face does.
        float side = std::min(faceHeight * 0.62f, style.fontSize * 1.1f);
        // The picture sits on a holder sized by a LayoutElement (an image alone would report its
        // native size to the row).
        GameObject* holder = GameObject::Create("Icon", content);
        holder->GetTransform()->SetSize({side, side});
        auto* le = holder->AddComponent<engine::LayoutElement>();
        // Minimum equals preferred, so a long label cannot squeeze the icon; the label gives way
        // instead.
        le->minWidth = le->preferredWidth = side;
        le->minHeight = le->preferredHeight = side;
        GameObject* pic = GameObject::Create("Picture", holder);
        pic->GetTransform()->StretchToParent();
        auto* icon = pic->AddComponent<engine::Image>();
        icon->SetSprite(IconPicture(style.icon));
        icon->preserveAspect = true;
        icon->raycastTarget = false;
    }
    if (!style.label.empty()) {
        GameObject* l = GameObject::Create("Label", content);
        // The width of 10 is a placeholder that the row replaces; the height stays, as the row
        // does not control it.
        l->GetTransform()->SetSize({10.f, style.fontSize * 1.3f});
        auto* text = l->AddComponent<engine::Text>();
        text->SetText(style.label);
        text->SetFont("bold");
        text->SetFontSize(style.fontSize);
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->wrap = false;
        text->shrinkToFit = true;
        text->raycastTarget = false;
    }
    return button;
}

engine::Text* ButtonLabel(engine::Button* button) {
    if (!button) return nullptr;
    // The path must match the object names given in TextButton. Null comes back for a null button
    // and for one built without a label, so callers have to check.
    GameObject* l = button->GetGameObject()->FindByPath("Content/Label");
    return l ? l->GetComponent<engine::Text>() : nullptr;
}

engine::Button* IconButton(GameObject* parent, const std::string& name, ButtonColor color,
                           std::string_view icon, float width, Vec2 position) {
    // One factor scales the height and the face insets together. For width 112 it is 0.875: the
    // button is 119 high and the face is 98 by 98.
    float scale = width / kRoundButtonPixels.x;
    GameObject* go = Child(parent, name, {width, kRoundButtonPixels.y * scale}, position);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(RoundButtonPicture(color));
    engine::Button* button = MakeButton(go);
    GameObject* pic = GameObject::Create("Icon", go);
    engine::SpriteBorder face{kRoundFace.left * scale, kRoundFace.bottom * scale, kRoundFace.right * scale,
                              kRoundFace.top * scale};
    StretchInside(pic, face);
    // The glyph fills about 60 % of the face.
    Vec2 faceSize{width - face.left - face.right, kRoundButtonPixels.y * scale - face.bottom - face.top};
    // Shrinks the glyph's rectangle about its centre, keeping the offset StretchInside gave it, so
    // it stays centred on the face and not on the whole picture. For width 112 the delta goes from
    // (-14, -21) to (-53.2, -60.2), leaving 58.8 each way.
    pic->GetTransform()->SetSizeDelta(pic->GetTransform()->SizeDelta() - faceSize * 0.4f);
    auto* glyph = pic->AddComponent<engine::Image>();
    glyph->SetSprite(IconPicture(icon));
    glyph->preserveAspect = true;
    glyph->raycastTarget = false;
    return button;
}

engine::Button* CloseButton(GameObject* panel) {
    engine::Button* b = IconButton(panel, CloseButtonName, ButtonColor::Red, "close", 112.f);
    engine::RectTransform* t = b->GetTransform();
    // Anchoring to the corner keeps the button there when the panel's size changes; the negative
    // offset moves it inwards. Title reserves room for exactly this placement.
    t->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    t->SetAnchoredPosition({-34.f, -34.f});
    return b;
}

std::shared_ptr<const engine::AnimatorController> ShowHideController(Entrance entrance,
                                                                     const std::string& scalePath,
                                                                     float holdSeconds) {
    // A negative hold would make the clip shorter than its motion and push motionEnd above 1, so
    // it counts as none.
    return MakeShowHide(entrance, scalePath, std::max(0.f, holdSeconds));
}

void AddShowHideAnimation(GameObject& root, const std::string& scalePath, float holdSeconds) {
    auto* animator = root.GetComponent<engine::Animator>();
    // An Animator already on the root is reused and its controller replaced. Reduced motion is
    // read during this call, so a menu already set up keeps its controller until it is given
    // another.
    if (!animator) animator = root.AddComponent<engine::Animator>();
    animator->SetController(ShowHideController(Entrance::Grow, scalePath, holdSeconds));
    animator->unscaledTime = true;
}

}  // namespace tavik::menus::look
