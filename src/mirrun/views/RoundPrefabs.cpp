#include "mirrun/views/RoundPrefabs.h"

#include <algorithm>
#include <memory>

#include "core/localization/TextLocalization.h"
#include "core/persistence/PlayerLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/HintButtons.h"
#include "game/RoundTitle.h"
#include "menus/MenuLook.h"
#include "menus/ResourceDisplays.h"
#include "mirrun/views/BoardCellView.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/CellView.h"
#include "mirrun/views/FigureKeyControl.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"
#include "mirrun/views/RoundSounds.h"
#include "mirrun/views/ScoresView.h"
#include "mirrun/views/ShiftPositionRt.h"
#include "mirrun/views/TargetView.h"
#include "mirrun/views/TasksView.h"
#include "util/OrientationLayout.h"

namespace tavik::mirrun {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

constexpr float kTargetSize = 84.f;  // inside the 92-unit slot of the target cell picture
constexpr float kHintSize = 150.f;   // a hint button's square (the round button and its tags)
constexpr float kHintRowY = 380.f;   // the hint row's bottom edge, above the pocket
constexpr float kPocketY = 30.f;     // the pocket row's bottom edge
// The landscape band (a 16:9 canvas is 1920 units wide) and its right column.
constexpr float kLandscapeWidth = 1920.f;
constexpr float kLandscapeColumn = 1000.f;

// Raycasts are off unless asked for, so pictures do not take touches meant for the figures. An
// empty path is used where the sprite is set afterwards, by the caller or by a view.
Image* AddImage(GameObject& go, const char* path, bool raycast = false) {
    Image* img = go.AddComponent<Image>();
    img->SetSprite(path);
    img->raycastTarget = raycast;
    return img;
}

// `size` is a size delta. With equal anchors it is the object's own size; with stretched anchors
// it is added to the anchored span, so {0, 0} over anchors 0..1 fills the parent and negative
// values leave a margin.
GameObject* Child(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                  Vec2 position = {}) {
    GameObject* go = GameObject::Create(name, &parent);
    RectTransform* rt = go->GetTransform();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

GameObject* Centered(GameObject& parent, const char* name, Vec2 size, Vec2 position = {}) {
    return Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

// Wrapping is off, so a long score runs past its box instead of breaking into a second line.
// Without `bold` the component keeps the font it starts with.
Text* AddText(GameObject& go, float size, engine::Color color, bool bold,
              engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    Text* t = go.AddComponent<Text>();
    t->SetFontSize(size);
    t->SetColor(color);
    if (bold) t->SetFont("bold");
    t->alignment = alignment;
    t->wrap = false;
    t->raycastTarget = false;
    return t;
}

// Titles and numbers are drawn with the rounded display face, its light strokes thickened by
// `weight` (look::Display); 0 for a text given an outline of its own.
Text* AsDisplay(Text* t, float weight = 2.f) { return menus::look::Display(t, weight); }

// A dark rim and a soft drop shadow, so gold and white texts read over any cell colour.
void Outline(Text* t, float width) {
    t->outlineWidth = width;
    t->outlineColor = engine::Color{0x14 / 255.f, 0x10 / 255.f, 0x3A / 255.f, 0.95f};
    // The shadow's drop follows the rim's width: a width of 7 puts it 8.4 units below the text.
    t->shadowOffset = {0.f, -width * 1.2f};
    t->shadowColor = engine::Color{0.f, 0.f, 0.f, 0.45f};
}

// One controller, built on the first call, serves every marks object; it is const, so sharing it
// is fine. The track paths must match the child names created in the boardCellMarks template.
std::shared_ptr<const engine::AnimatorController> HighlightController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        using engine::AnimProperty;
        c->AddState({.name = "idle"});
        c->AddState({.name = "selected",
                     .clip = {.duration = 0.12f,
                              .tracks = {{.property = AnimProperty::Alpha,
                                          .path = "Highlight",
                                          .from = {0.f},
                                          .to = {0.9f},
                                          .ease = engine::Ease::OutQuad},
                                         {.property = AnimProperty::Alpha,
                                          .path = "Ghost",
                                          .from = {0.f},
                                          .to = {BoardCellView::GhostAlpha},
                                          .ease = engine::Ease::OutQuad},
                                         {.property = AnimProperty::Scale,
                                          .path = "Highlight",
                                          .from = {0.9f, 0.9f},
                                          .to = {1.f, 1.f},
                                          .ease = engine::Ease::OutBack}}}});
        // Starts from the alphas at which "selected" ends, so a finished fade-in turns into the
        // fade-out without a jump. The scale has no track here, since the next "selected" sets it
        // again from 0.9.
        c->AddState({.name = "unselected",
                     .clip = {.duration = 0.15f,
                              .tracks = {{.property = AnimProperty::Alpha,
                                          .path = "Highlight",
                                          .from = {0.9f},
                                          .to = {0.f},
                                          .ease = engine::Ease::OutQuad},
                                         {.property = AnimProperty::Alpha,
                                          .path = "Ghost",
                                          .from = {BoardCellView::GhostAlpha},
                                          .to = {0.f},
                                          .ease = engine::Ease::OutQuad}}}});
        c->AddTransition({.from = "", .to = "selected", .trigger = BoardCellView::SelectedTrigger});
        c->AddTransition({.from = "", .to = "unselected", .trigger = BoardCellView::UnselectedTrigger});
        return c;
    }();
    return controller;
}

// A pop-up: invisible at rest, "show" pops the "Label" child in, floats it up and fades it out.
// With reduced motion (PlayerLooks) the label shows where it is and fades out: no pop, no rise.
std::shared_ptr<const engine::AnimatorController> PopupController(float duration, float rise) {
    auto c = std::make_shared<engine::AnimatorController>();
    using engine::AnimProperty;
    using engine::AnimTrack;
    c->AddState({.name = "idle",
                 .clip = {.duration = 0.f,
                          .tracks = {{.property = AnimProperty::Alpha, .path = "Label", .to = {0.f}}}}});
    std::vector<AnimTrack> tracks{{.property = AnimProperty::Alpha,
                                   .path = "Label",
                                   .from = {1.f},
                                   .to = {0.f},
                                   .ease = engine::Ease::InQuad,
                                   .start = 0.65f,
                                   .end = 1.f}};
    if (!PlayerLooks::ReducedMotion()) {
        tracks.push_back({.property = AnimProperty::Scale,
                          .path = "Label",
                          .from = {0.4f, 0.4f},
                          .to = {1.f, 1.f},
                          .ease = engine::Ease::OutBack,
                          .start = 0.f,
                          .end = 0.3f});
        tracks.push_back({.property = AnimProperty::AnchoredPosition,
                          .path = "Label",
                          .from = {0.f, 0.f},
                          .to = {0.f, rise},
                          .ease = engine::Ease::OutQuad});
    }
    c->AddState({.name = "show", .clip = {.duration = duration, .tracks = std::move(tracks)}});
    return c;
}

}  // namespace

RoundPrefabs RoundPrefabs::Make(const RoundLayoutOptions& options) {
    RoundPrefabs p;
    const Vec2 cellSize = options.cellSize;

    // The empty cells of the look the player chose (PlayerLooks), read when the round is built.
    const bool highContrast = PlayerLooks::HighContrast();
    p.boardCell = engine::Prefab("BoardCell", [cellSize, highContrast](GameObject& root) {
        root.GetTransform()->SetSizeDelta(cellSize);
        AddImage(root, highContrast ? "pictures/cell_empty_contrast.png" : "pictures/cell_empty.png");
        root.AddComponent<BoardCellView>();
    });

    // A board cell's hover marks, drawn over all the empty cells (the board view wires them to its
    // cell). Kept apart from the cells so a lit cell does not cut the empty cells' pictures into
    // separate draws: they stay one unchanged piece of the board while a figure is dragged.
    p.boardCellMarks = engine::Prefab("BoardCellMarks", [cellSize](GameObject& root) {
        root.GetTransform()->SetSizeDelta(cellSize);
        // A faint copy of the dragged figure's cell picture (BoardCellView sets it) under the rim.
        GameObject* ghost = GameObject::Create("Ghost", &root);
        ghost->GetTransform()->StretchToParent();
        Image* ghostImage = AddImage(*ghost, "");
        ghostImage->SetColor(engine::Color::White().WithAlpha(0.f));
        GameObject* hl = GameObject::Create("Highlight", &root);
        hl->GetTransform()->StretchToParent();
        Image* img = AddImage(*hl, "pictures/cell_highlight.png");
        img->SetColor(RoundColors::Gold.WithAlpha(0.f));
        root.AddComponent<engine::Animator>()->SetController(HighlightController());
    });

    p.target = engine::Prefab("TargetMark", [](GameObject& root) {
        RectTransform* rt = root.GetTransform();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({kTargetSize, kTargetSize});
        Image* icon = root.AddComponent<Image>();
        icon->raycastTarget = false;
        auto* view = root.AddComponent<TargetView>();
        view->SetIcon(icon);
        view->PlayFlySound = [] { RoundSounds::Play(RoundSounds::TargetCollect); };
    });

    p.figureCell = engine::Prefab("FigureCell", [cellSize, target = p.target](GameObject& root) {
        root.GetTransform()->SetSizeDelta(cellSize);
        Image* img = root.AddComponent<Image>();
        img->raycastTarget = false;
        auto* rotate = root.AddComponent<RotateNode>();
        root.AddComponent<CellView>()->SetParts(img, rotate, target);
    });

    p.figure = engine::Prefab("Figure", [cellSize, cell = p.figureCell, options](GameObject& root) {
        RectTransform* rt = root.GetTransform();
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->SetPivot({0.5f, 0.5f});
        // A transparent hit area over the whole figure, so a small pocket figure is easy to take.
        Image* hit = root.AddComponent<Image>();
        hit->SetColor({1.f, 1.f, 1.f, 0.f});
        hit->raycastTarget = true;
        auto* shift = root.AddComponent<ShiftPositionRt>();
        shift->AddedPosition = options.liftOffset;
        shift->Speed = options.liftSpeed;
        root.AddComponent<FigureView>()->SetParts(cell, cellSize, shift);
    });

    p.task = engine::Prefab("Task", [](GameObject& root) {
        RectTransform* rt = root.GetTransform();
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->SetPivot({0.f, 0.f});
        rt->SetSizeDelta({230.f, 110.f});
        GameObject* icon =
            Child(root, "Icon", {0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {92.f, 92.f}, {55.f, 0.f});
        Image* iconImage = AddImage(*icon, "");
        GameObject* open = Child(root, "Open", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f});
        GameObject* count =
            Child(*open, "Count", {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {130.f, 80.f}, {108.f, 0.f});
        Text* countText =
            AsDisplay(AddText(*count, 52.f, RoundColors::Text, true, engine::TextAnchor::MiddleLeft));
        GameObject* done =
            Child(root, "Complete", {0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {64.f, 64.f}, {160.f, 0.f});
        Image* check = AddImage(*done, "pictures/icon_check.png");
        check->SetColor({0.45f, 0.9f, 0.45f, 1.f});
        done->SetActive(false);
        root.AddComponent<TaskView>()->SetParts(iconImage, countText, open, done, icon->GetTransform());
    });

    p.pointsPopup = engine::Prefab("PointsPopup", [](GameObject& root) {
        root.GetTransform()->SetSizeDelta({600.f, 160.f});
        GameObject* label = Centered(root, "Label", {600.f, 160.f});
        Outline(AsDisplay(AddText(*label, 120.f, RoundColors::Gold, true), 0.f), 7.f);
        root.AddComponent<engine::Animator>()->SetController(PopupController(1.1f, 160.f));
        root.AddComponent<PopupAnimation>();
    });

    p.compliment = engine::Prefab("Compliment", [](GameObject& root) {
        root.GetTransform()->SetSizeDelta({800.f, 200.f});
        GameObject* label = Centered(root, "Label", {800.f, 200.f});
        // The label's texts and pictures fade together (the pop-up's alpha track drives this group).
        label->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        GameObject* glow = Centered(*label, "Glow", {700.f, 260.f});
        Image* g = AddImage(*glow, "pictures/glow.png");
        g->SetColor(RoundColors::Gold.WithAlpha(0.35f));
        GameObject* text = Centered(*label, "Text", {800.f, 200.f});
        Text* t = AsDisplay(AddText(*text, 110.f, RoundColors::Text, true), 0.f);
        Outline(t, 8.f);
        t->SetText("strCombo");
        tavik::TextLocalization::Attach(t, "strCombo");
        GameObject* s1 = Centered(*label, "SparkleL", {64.f, 64.f}, {-250.f, 50.f});
        AddImage(*s1, "pictures/sparkle.png")->SetColor(RoundColors::Gold);
        GameObject* s2 = Centered(*label, "SparkleR", {48.f, 48.f}, {255.f, -40.f});
        AddImage(*s2, "pictures/sparkle.png")->SetColor(RoundColors::Gold);
        root.AddComponent<engine::Animator>()->SetController(PopupController(1.3f, 90.f));
        root.AddComponent<PopupAnimation>();
        root.AddComponent<ComplimentLook>()->SetParts(t, g);
    });

    p.boardPlate =
        engine::Prefab("BoardPlate", [](GameObject& root) { AddImage(root, "pictures/board_plate.png"); });

    p.hintButton = engine::Prefab("HintButton", [](GameObject& root) {
        namespace look = menus::look;
        root.GetTransform()->SetSizeDelta({kHintSize, kHintSize});
        auto* le = root.AddComponent<engine::LayoutElement>();
        le->minWidth = le->preferredWidth = kHintSize;
        le->minHeight = le->preferredHeight = kHintSize;
        root.AddComponent<engine::CanvasGroup>();
        // The glow behind the button while its hint waits for a board cell.
        GameObject* selected = Centered(root, "Selected", {kHintSize * 1.7f, kHintSize * 1.7f});
        AddImage(*selected, "pictures/glow.png")->SetColor(RoundColors::Gold.WithAlpha(0.9f));
        engine::Button* button =
            look::IconButton(&root, "Button", look::ButtonColor::Blue, "plus", kHintSize - 14.f, {0.f, 6.f});
        Image* icon = button->GetGameObject()->FindByPath("Icon")->GetComponent<Image>();
        icon->SetColor(engine::Color::White());
        // Price tag (coins), advertisement marker: a pill across the button's foot.
        auto pill = [&root](const char* name, Vec2 size, engine::Color tint) {
            GameObject* go = Child(root, name, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.5f}, size, {0.f, 8.f});
            Image* bg = AddImage(*go, "");
            bg->SetSprite("pictures/panel_inset.png", {26.f, 26.f, 26.f, 26.f});
            bg->type = Image::Type::Sliced;
            bg->SetColor(tint);
            return go;
        };
        GameObject* price = pill("Price", {138.f, 52.f}, engine::Color{0.08f, 0.07f, 0.22f, 0.95f});
        AddImage(*Child(*price, "Coin", {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {40.f, 40.f}, {10.f, 0.f}),
                 "pictures/coin.png");
        GameObject* priceValue =
            Child(*price, "Value", {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {84.f, 50.f}, {50.f, 0.f});
        Text* priceText = AddText(*priceValue, 36.f, RoundColors::Gold, true, engine::TextAnchor::MiddleLeft);
        GameObject* ad = pill("Ad", {84.f, 52.f}, engine::Color{0.16f, 0.62f, 0.32f, 0.95f});
        AddImage(*Centered(*ad, "Icon", {40.f, 40.f}), "pictures/icon_video.png");
        // The owned count: a badge on the top-right corner.
        GameObject* count =
            Child(root, "Count", {1.f, 1.f}, {1.f, 1.f}, {0.5f, 0.5f}, {62.f, 62.f}, {-18.f, -14.f});
        AddImage(*count, "pictures/dot.png")->SetColor(engine::Color{0.9f, 0.25f, 0.3f, 1.f});
        GameObject* countValue = Centered(*count, "Value", {62.f, 62.f});
        AddText(*countValue, 36.f, RoundColors::Text, true);
        auto* countText = countValue->AddComponent<menus::TextResourceValue>();
        auto* hint = root.AddComponent<ButtonHint>();
        hint->SetParts(ButtonHint::Parts{.rewardParent = ad,
                                         .priceParent = price,
                                         .countParent = count,
                                         .canvasGroup = root.GetComponent<engine::CanvasGroup>(),
                                         .countText = countText,
                                         .priceText = priceText,
                                         .iconImage = icon,
                                         .selectedParent = selected,
                                         .button = button});
    });
    return p;
}

namespace {

// Keeps a panel around its first child: size = child size x child scale + padding. With a
// neighbour on its left (the header's pause button) the panel stays clear of it: centred in its
// parent while that leaves room, else moved right, else drawn smaller to fit between the
// neighbour and the parent's right edge (kept as far from that edge as the neighbour is from the
// left one).
class PanelFit final : public engine::Component {
public:
    Vec2 Padding{60.f, 24.f};
    static constexpr float Gap = 20.f;

    void KeepClearOf(RectTransform* left) { _left = engine::Ref<RectTransform>(left); }

protected:
    void LateUpdate() override {
        RectTransform* rt = GetTransform();
        RectTransform* child = rt->ChildCount() > 0 ? rt->GetChild(0) : nullptr;
        if (!child) return;
        const Vec2 s = child->Size(), k = child->LocalScale();
        const Vec2 want{s.x * k.x + Padding.x, s.y * k.y + Padding.y};
        if (!(rt->SizeDelta() == want)) rt->SetSizeDelta(want);
        RectTransform* parent = rt->GetParent();
        RectTransform* left = _left.Get();
        if (!parent || !left) return;
        const engine::Rect area = parent->GetRect();
        const engine::Rect neighbour = left->WorldBounds();
        const float neighbourLeft = parent->InverseTransformPoint({neighbour.x, neighbour.y}).x;
        const float from = parent->InverseTransformPoint({neighbour.x + neighbour.w, neighbour.y}).x + Gap;
        const float to = area.x + area.w - (neighbourLeft - area.x);
        const float middle = area.x + area.w * 0.5f;
        float scale = 1.f, centre = middle;
        if (want.x * 0.5f > middle - from) {
            if (want.x <= to - from) {
                centre = from + want.x * 0.5f;
            } else {
                scale = std::max(0.f, to - from) / want.x;
                centre = (from + to) * 0.5f;
            }
        }
        const float anchorX = area.x + area.w * rt->AnchorMin().x;
        const Vec2 at{centre - anchorX - (0.5f - rt->Pivot().x) * want.x * scale, rt->AnchoredPosition().y};
        if (!(rt->AnchoredPosition() == at)) rt->SetAnchoredPosition(at);
        if (!(rt->LocalScale() == Vec2{scale, scale})) rt->SetLocalScale(scale);
    }

private:
    engine::Ref<RectTransform> _left;
};

}  // namespace

RoundLayout BuildRoundLayout(engine::GameObject* canvasRoot, const RoundLayoutOptions& options) {
    RoundLayout out;
    if (!canvasRoot) return out;
    const RoundPrefabs prefabs = RoundPrefabs::Make(options);

    GameObject* outer = Child(*canvasRoot, "Round", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f});
    out.root = outer;

    if (options.background) {
        GameObject* bg = Child(*outer, "Background", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f});
        AddImage(*bg, "pictures/background.png")->coverAspect = true;
    }
    // Landscape: everything the player reads and touches lies in a band as wide as a 16:9 screen,
    // centred (so a wide window keeps it together), with the board on its left and the header,
    // hints and pocket in a column on its right. Each part is placed from the screen's centre.
    GameObject* root = outer;
    auto* orientation = outer->AddComponent<OrientationLayout>();
    // The landscape band's right column: the header on top, the hints and the pocket below.
    const float columnX = kLandscapeWidth * 0.5f - kLandscapeColumn * 0.5f - 20.f;

    // The pocket's tray, a sunken strip with one well per slot, lies where the pocket row does but
    // is built before the board: a figure flying from the pocket onto the board (drawn with the
    // board) is then drawn over it, not dimmed by it while it crosses.
    auto pocketRow = [root](const char* name) {
        return Child(*root, name, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {1000.f, 340.f}, {0.f, kPocketY});
    };
    const RectPlacement pocketLandscape = RectPlacement::At({0.5f, 0.5f}, {1000.f, 340.f}, {columnX, -262.f});
    GameObject* trayArea = pocketRow("PocketTray");
    orientation->AddLandscape(trayArea->GetTransform(), pocketLandscape);
    if (options.pocketSlots > 0) {
        GameObject* tray = Child(*trayArea, "Tray", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f});
        Image* trayImage = AddImage(*tray, "");
        trayImage->SetSprite("pictures/panel_inset.png", {30.f, 30.f, 30.f, 30.f});
        trayImage->type = Image::Type::Sliced;
        trayImage->SetColor(engine::Color::White().WithAlpha(0.55f));
        const float n = static_cast<float>(options.pocketSlots);
        for (int k = 0; k < options.pocketSlots; ++k) {
            const float x = (static_cast<float>(k) + 0.5f) / n;
            GameObject* well = Child(*trayArea, "Slot", {x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f},
                                     {1000.f / n - PocketView::SlotGap, 340.f - 2.f * PocketView::SlotInset});
            Image* wellImage = AddImage(*well, "");
            wellImage->SetSprite("pictures/panel_inset.png", {30.f, 30.f, 30.f, 30.f});
            wellImage->type = Image::Type::Sliced;
            wellImage->SetColor(engine::Color::White().WithAlpha(0.45f));
        }
    }
    // The board: between the hint row and the header, centred, at most full size. The board
    // with its plate fits the area, so the area's top lies under two rows of targets and its
    // bottom over the hint row.
    constexpr float kBoardTop = 320.f, kBoardBottom = 540.f;
    GameObject* boardArea =
        Child(*root, "Board", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {-140.f, -(kBoardBottom + kBoardTop)},
              {0.f, (kBoardBottom - kBoardTop) * 0.5f});
    // Behind the cells: takes the tap of a hint that waits for a board cell (and nothing else).
    GameObject* tap = Child(*boardArea, "TapArea", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f});
    out.tapArea = tap->AddComponent<BoardTapArea>();
    GameObject* cells = Centered(*boardArea, "Cells", {0.f, 0.f});
    cells->AddComponent<BoardCellSpace>();
    orientation->AddLandscape(boardArea->GetTransform(),
                              {.anchorMin = {0.5f, 0.f},
                               .anchorMax = {0.5f, 1.f},
                               .sizeDelta = {kLandscapeWidth - kLandscapeColumn - 100.f, -50.f},
                               .anchoredPosition = {-kLandscapeColumn * 0.5f - 20.f, 0.f}});
    out.board = boardArea->AddComponent<BoardView>();
    out.board->SetParts(prefabs.boardCell, cells->GetTransform(), prefabs.figureCell, options.cellSize);
    out.board->SetMarks(prefabs.boardCellMarks);
    if (options.boardPlate) out.board->SetPlate(prefabs.boardPlate);

    // The pocket row: a strip above the bottom edge (the hint buttons sit above it), as wide as the
    // portrait column and centred, so a landscape window keeps the slots under the board instead
    // of spreading them to its edges (the tray above has the same place). Built after the board, so
    // a figure flying back to it is drawn over the board plate.
    GameObject* pocketArea = pocketRow("Pocket");
    orientation->AddLandscape(pocketArea->GetTransform(), pocketLandscape);
    GameObject* pocketContent = Centered(*pocketArea, "Content", {0.f, 0.f});
    // No zoom at the first refill.
    pocketContent->GetTransform()->SetLocalScale(options.pocketSlots > 0 ? PocketView::TrayMaxScale
                                                                         : PocketView::MaxScale);
    out.pocket = pocketArea->AddComponent<PocketView>();
    out.pocket->SetParts(pocketContent->GetTransform(), options.pocketSpace, prefabs.figure,
                         options.cellSize);
    out.pocket->SetSlots(options.pocketSlots);

    GameObject* points = prefabs.pointsPopup.Instantiate(boardArea);
    points->GetTransform()->SetAnchoredPosition({0.f, 60.f});
    GameObject* compliment = prefabs.compliment.Instantiate(boardArea);
    compliment->GetTransform()->SetAnchoredPosition({0.f, 260.f});

    // The header: menu button slot (top left), score or target list (centre).
    GameObject* hud = Child(*root, "Header", {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 300.f});
    orientation->AddLandscape(hud->GetTransform(),
                              RectPlacement::At({0.5f, 1.f}, {kLandscapeColumn, 300.f}, {columnX, 0.f}));
    GameObject* slot =
        Child(*hud, "MenuButton", {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {136.f, 136.f}, {36.f, -40.f});
    out.menuButtonSlot = slot->GetTransform();

    GameObject* scoresGo =
        Child(*hud, "Scores", {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {640.f, 280.f}, {0.f, -30.f});
    GameObject* bestRow =
        Child(*scoresGo, "Best", {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {360.f, 80.f}, {0.f, -10.f});
    GameObject* crown =
        Child(*bestRow, "Crown", {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {72.f, 72.f}, {40.f, 4.f});
    AddImage(*crown, "pictures/crown.png");
    GameObject* bestTextGo =
        Child(*bestRow, "Value", {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {240.f, 80.f}, {128.f, 0.f});
    Text* bestText =
        AsDisplay(AddText(*bestTextGo, 56.f, RoundColors::Gold, true, engine::TextAnchor::MiddleLeft));
    GameObject* currentGo =
        Child(*scoresGo, "Current", {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {640.f, 150.f}, {0.f, -100.f});
    Text* currentText = AsDisplay(AddText(*currentGo, 130.f, RoundColors::Text, true));
    out.scores = scoresGo->AddComponent<ScoresView>();
    Text* pointsText = points->FindChild("Label")->GetComponent<Text>();
    out.scores->SetParts(currentText, bestText, points, pointsText, compliment);

    // What round this is, along the top edge over the targets: "Level 3" (and the difficulty), or "Daily
    // challenge".
    GameObject* title =
        Child(*hud, "RoundTitle", {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {700.f, 56.f}, {0.f, -4.f});
    auto* titleRow = title->AddComponent<engine::HorizontalLayoutGroup>();
    titleRow->childAlignment = engine::TextAnchor::MiddleCenter;
    titleRow->childControlWidth = true;
    titleRow->spacing = 24.f;
    GameObject* titleLevel = Child(*title, "Level", {0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {300.f, 56.f});
    Text* titleText = AddText(*titleLevel, 42.f, RoundColors::Secondary, true);
    GameObject* titleDifficulty =
        Child(*title, "Difficulty", {0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {300.f, 56.f});
    Text* difficultyText = AddText(*titleDifficulty, 42.f, RoundColors::Gold, true);
    titleDifficulty->SetActive(false);
    title->AddComponent<RoundTitle>()->SetParts(titleText, difficultyText);

    GameObject* tasksGo =
        Child(*hud, "Tasks", {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {300.f, 140.f}, {0.f, -60.f});
    Image* panel = AddImage(*tasksGo, "pictures/panel_inset.png");
    panel->type = Image::Type::Sliced;
    panel->SetSprite("pictures/panel_inset.png", {30.f, 30.f, 30.f, 30.f});
    GameObject* tasksContent = Centered(*tasksGo, "Content", {0.f, 0.f});
    tasksGo->AddComponent<PanelFit>()->KeepClearOf(slot->GetTransform());
    out.tasks = tasksGo->AddComponent<TasksView>();
    out.tasks->SetParts(prefabs.task, tasksContent->GetTransform());

    if (options.hints) {
        // Between the pocket and the board, centred; the buttons are made when the round is built.
        GameObject* row = Child(*root, "Hints", {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {1000.f, kHintSize},
                                {0.f, kHintRowY});
        // Landscape: in the right column, between the header and the pocket.
        orientation->AddLandscape(row->GetTransform(),
                                  RectPlacement::At({0.5f, 0.5f}, {1000.f, kHintSize}, {columnX, 48.f}));
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        layout->spacing = 90.f;
        out.hints = row->AddComponent<HintsView>();
        out.hints->SetButtonTemplate(prefabs.hintButton);
        // Under the score or targets, over the board's top: what a selected hint waits for.
        GameObject* prompt =
            Child(*hud, "HintPrompt", {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {1000.f, 70.f}, {0.f, -312.f});
        Text* promptText = AddText(*prompt, 46.f, RoundColors::Gold, true);
        Outline(promptText, 5.f);
        promptText->SetText("strHintChooseCell");
        tavik::TextLocalization::Attach(promptText, "strHintChooseCell");
        out.hints->SetPrompt(prompt);
    }

    out.display = outer->AddComponent<MirrunRoundDisplay>();
    out.display->SetViews(out.board, out.pocket, out.tasks, out.scores);
    out.display->SetTapArea(out.tapArea);

    // The keys and pads, with the hint of their mapping (shown once, over the top of the board).
    GameObject* hint =
        Child(*boardArea, "KeysHint", {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {920.f, 170.f}, {0.f, -10.f});
    Image* hintBack = AddImage(*hint, "");
    hintBack->SetSprite("pictures/panel_inset.png", {30.f, 30.f, 30.f, 30.f});
    hintBack->type = Image::Type::Sliced;
    hintBack->SetColor(engine::Color::White().WithAlpha(0.94f));
    GameObject* hintLabel = Child(*hint, "Text", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {-60.f, -24.f});
    Text* hintText = AddText(*hintLabel, 40.f, RoundColors::Text, false);
    hintText->wrap = true;
    out.keys = outer->AddComponent<FigureKeyControl>();
    out.keys->SetDisplay(out.display);
    out.keys->SetHint(hint, hintText);
    return out;
}

}  // namespace tavik::mirrun
