/*
 * Builds the object trees of the round's menus in code and registers the whole set of menu
 * prefabs. Each template function returns a Prefab holding a builder that fills the root it is
 * given: it sets up the root, adds the menu component, creates the panel and its children, passes
 * the created widgets to the component and adds the show and hide animation last. Buttons with a
 * fixed action get a component for it here, while the others are handed to the menu class. The
 * small helpers at the top keep the button columns, sound switches and localized labels alike
 * across the menus.
 */
#include "menus/type1/Type1Templates.h"

#include "core/localization/TextLocalization.h"
#include "core/sound/SoundElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "menus/MenuButtons.h"
#include "menus/MenuLook.h"
#include "menus/ResourceDisplays.h"
#include "menus/type1/CoinBarMenu.h"
#include "menus/type1/EndMenus.h"
#include "menus/type1/LevelStartButtons.h"
#include "menus/type1/MenuTexts.h"
#include "menus/type1/PlayerMenus.h"
#include "menus/type1/SettingsButtons.h"
#include "menus/type1/SimpleMenus.h"
#include "menus/type1/StatisticsMenu.h"
#include "menus/type1/TutorialMenu.h"
#include "util/OrientationLayout.h"

namespace tavik::menus::type1 {

using engine::GameObject;
using engine::Vec2;
using look::ButtonColor;
using look::ButtonStyle;

namespace {

// The scene that the home buttons of the pause and lose menus go to; it has to match that scene's
// index.
constexpr int kMainSceneIndex = 2;

// A column of buttons under `parent` at `position`: children are stacked top-down, `spacing`
// apart, and a hidden one leaves no gap.
GameObject* ButtonColumn(GameObject* parent, Vec2 position, Vec2 size, float spacing) {
    GameObject* column = GameObject::Create("Buttons", parent);
    column->GetTransform()->SetSize(size);
    column->GetTransform()->SetAnchoredPosition(position);
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    // The group of buttons stays centred in the column however many are visible, so hiding one
    // moves the others instead of leaving them at the top.
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->spacing = spacing;
    return column;
}

// A text button made for a ButtonColumn (its size is its layout size).
engine::Button* ColumnButton(GameObject* column, const std::string& name, const ButtonStyle& style) {
    engine::Button* button = look::TextButton(column, name, style);
    auto* le = button->GetGameObject()->AddComponent<engine::LayoutElement>();
    // Minimum and preferred size are equal, so the layout group has a single size to work with for
    // the button. Without this element the size in the style would not be known to the layout.
    le->minWidth = le->preferredWidth = style.size.x;
    le->minHeight = le->preferredHeight = style.size.y;
    // The style's label is a localization key, not finished text, so ColumnButton suits only
    // buttons whose caption is a fixed key.
    Localized(button, style.label.c_str());
    return button;
}

// A round on/off switch of the sound service (music or sound) with its caption under it.
void SoundSwitch(GameObject* parent, const char* name, const char* key, const char* iconOn,
                 const char* iconOff, ButtonSettingSwitchType type, Vec2 position) {
    // The holder groups the switch and its caption, so one position moves both.
    GameObject* holder = GameObject::Create(name, parent);
    holder->GetTransform()->SetSize({260.f, 230.f});
    holder->GetTransform()->SetAnchoredPosition(position);
    engine::Button* button =
        look::IconButton(holder, "Switch", ButtonColor::Blue, iconOn, 140.f, {0.f, 40.f});
    GameObject* sw = button->GetGameObject();
    // The round button's glyph becomes the "on" look; an "off" look beside it.
    GameObject* on = sw->FindByPath("Icon");
    GameObject* off = GameObject::Create("IconOff", sw);
    // Copies anchors, size and position from the "on" glyph so that the two looks cover the same
    // spot and the switch does not jump when it changes.
    off->GetTransform()->SetAnchors(on->GetTransform()->AnchorMin(), on->GetTransform()->AnchorMax());
    off->GetTransform()->SetSizeDelta(on->GetTransform()->SizeDelta());
    off->GetTransform()->SetAnchoredPosition(on->GetTransform()->AnchoredPosition());
    auto* offImage = off->AddComponent<engine::Image>();
    offImage->SetSprite(look::IconPicture(iconOff));
    offImage->preserveAspect = true;
    // The picture is decoration on the button and must not be a pointer target of its own.
    offImage->raycastTarget = false;
    offImage->SetColor(look::Colors::Secondary);
    // One component receives the two looks, the other the setting the switch stands for; both sit
    // on the button's own object.
    sw->AddComponent<ButtonSwitchOnOff>()->SetParts(on, off);
    sw->AddComponent<ButtonSettingSwitch>(type);
    Localized(
        look::Label(holder, "Caption", key, 40.f, {0.f, -80.f}, {260.f, 60.f}, "bold", look::Colors::Text),
        key);
}

// A star picture tinted gold, with its rotation given by the caller so that a pair can lean in
// mirrored directions.
engine::Image* GoldStar(GameObject* parent, const char* name, float size, Vec2 position, float rotation) {
    engine::Image* star = look::Picture(parent, name, "pictures/icon_star.png", {size, size}, position);
    star->SetColor(look::Colors::Gold);
    star->GetTransform()->SetLocalRotation(rotation);
    return star;
}

}  // namespace

// Attaches the key to the label and returns the same label, so the call can wrap the expression
// that creates it. That is why many labels below name their key twice: once as the initial text
// and once for the localization.
engine::Text* Localized(engine::Text* label, const char* key, bool toUpperFirst) {
    tavik::TextLocalization::Attach(label, key, false, toUpperFirst);
    return label;
}
// Works on the button's label but returns the button, so it can be chained in the same way.
engine::Button* Localized(engine::Button* button, const char* key) {
    Localized(look::ButtonLabel(button), key);
    return button;
}

engine::Prefab GameMenuTemplate() {
    return engine::Prefab("GameMenu", [](GameObject& root) {
        look::SetupMenuRoot(root, false);
        root.AddComponent<GameMenu>();
        engine::Button* pause = look::IconButton(&root, "PauseButton", ButtonColor::Blue, "pause", 128.f);
        engine::RectTransform* t = pause->GetTransform();
        // Both anchors and the pivot are the top-left corner, so the position below is the offset
        // of the button's own corner from the corner of the screen.
        t->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        t->SetPivot({0.f, 1.f});
        // Portrait margins: 36 in from the left and 40 down from the top. The landscape entry
        // below keeps both, but its anchor is the top centre, so its x is counted from the middle:
        // -60 + 36 = -24. Change the margins in both places.
        t->SetAnchoredPosition({36.f, -40.f});
        // In landscape the round's header stands in a column right of the board (the right 1000
        // of a centred 1920-unit band): the button keeps to that column's top-left corner.
        root.AddComponent<OrientationLayout>()->AddLandscape(t, {.anchorMin = {0.5f, 1.f},
                                                                 .anchorMax = {0.5f, 1.f},
                                                                 .pivot = {0.f, 1.f},
                                                                 .sizeDelta = t->SizeDelta(),
                                                                 .anchoredPosition = {-60.f + 36.f, -40.f}});
        // Opens the menu by name, so the string must equal the prefab name used in
        // PauseMenuTemplate. The back key goes through this same button.
        pause->GetGameObject()->AddComponent<ButtonOpenMenu>()->SetMenuName("PauseMenu");
        root.GetComponent<GameMenu>()->SetBackButton(pause);    // the back key pauses the round
        root.GetComponent<GameMenu>()->SetKeyFocusable(false);  // the keys play the round
        look::AddShowHideAnimation(root, "");
    });
}

engine::Prefab PauseMenuTemplate() {
    return engine::Prefab("PauseMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        root.AddComponent<PauseMenu>();
        GameObject* panel = look::Panel(&root, {820.f, 1160.f});
        Localized(look::Title(panel, "strPaused"), "strPaused");
        // The two switches are 260 wide and placed 300 apart, at -150 and 150, which leaves 40
        // between them.
        SoundSwitch(panel, "Music", "strMusic", "music_on", "music_off", ButtonSettingSwitchType::Music,
                    {-150.f, 300.f});
        SoundSwitch(panel, "Sound", "strSound", "sound_on", "sound_off", ButtonSettingSwitchType::Sound,
                    {150.f, 300.f});
        // Three buttons of 150 with two gaps of 24 take 498 of the 560 available; a fourth of this
        // height would need 672 and a taller column.
        GameObject* column = ButtonColumn(panel, {0.f, -200.f}, {720.f, 560.f}, 24.f);
        engine::Button* resume = ColumnButton(column, "ResumeButton",
                                              ButtonStyle{.color = ButtonColor::Green,
                                                          .icon = "play",
                                                          .label = "strResume",
                                                          .size = {700.f, 150.f},
                                                          .fontSize = 54.f});
        // Resume and the close button lead to the same menu, "GameMenu"; keep the two names equal.
        resume->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName("GameMenu");
        // Keyboard focus starts on resume, so confirming at once goes on with the round rather
        // than restarting or leaving it.
        root.GetComponent<PauseMenu>()->SetFirstFocus(resume);
        engine::Button* restart = ColumnButton(column, "RestartButton",
                                               ButtonStyle{.color = ButtonColor::Orange,
                                                           .icon = "retry",
                                                           .label = "strRestart",
                                                           .size = {700.f, 150.f},
                                                           .fontSize = 54.f});
        restart->GetGameObject()->AddComponent<ButtonRestartRound>();
        engine::Button* home = ColumnButton(column, "HomeButton",
                                            ButtonStyle{.color = ButtonColor::Blue,
                                                        .icon = "home",
                                                        .label = "strHome",
                                                        .size = {700.f, 150.f},
                                                        .fontSize = 54.f});
        home->GetGameObject()->AddComponent<ButtonGotoScene>(kMainSceneIndex);
        engine::Button* close = look::CloseButton(panel);
        close->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName("GameMenu");
        // The back key acts as the close button, and so returns to the round too.
        root.GetComponent<PauseMenu>()->SetBackButton(close);
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab WinMenuTemplate() {
    return engine::Prefab("WinMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<WinMenu>();
        // Links the coin bar's template to this menu, as the statistics menu does.
        menu->AddLinkMenuTemplate(CoinBarMenuTemplate());
        // The sound element sits on the root with its id already set; the menu gets the pointer
        // and decides when to play it.
        auto* sound = root.AddComponent<tavik::SoundElement>();
        sound->SetSoundId("win");
        menu->SetWinSound(sound);
        GameObject* panel = look::Panel(&root, {880.f, 1320.f}, {0.f, -30.f});
        Localized(look::Title(panel, "strLevelComplete"), "strLevelComplete");
        // A soft light centred at y = 370, halfway between the side stars at 350 and the middle
        // star at 390.
        look::Picture(panel, "Glow", "pictures/glow.png", {520.f, 520.f}, {0.f, 370.f})
            ->SetColor(engine::Color{1.f, 0.86f, 0.45f, 0.55f});
        // The side stars mirror each other in x and in rotation, 12 against -12, and stand 40
        // lower than the larger middle one.
        GoldStar(panel, "StarLeft", 150.f, {-205.f, 350.f}, 12.f);
        GoldStar(panel, "StarRight", 150.f, {205.f, 350.f}, -12.f);
        GoldStar(panel, "StarMiddle", 200.f, {0.f, 390.f}, 0.f);
        // Created empty, like the difficulty text below: the menu receives both through SetParts
        // and supplies the words.
        engine::Text* level = look::Display(look::Label(panel, "LevelText", "", 60.f, {0.f, 190.f},
                                                        {700.f, 90.f}, "display", look::Colors::Secondary),
                                            2.f);
        engine::Text* difficult = look::Label(panel, "DifficultText", "", 40.f, {0.f, 130.f}, {700.f, 60.f},
                                              "", look::Colors::Secondary);
        // The coins of the round: coin and amount side by side, centred together.
        GameObject* coins = GameObject::Create("Coins", panel);
        coins->GetTransform()->SetSize({400.f, 110.f});
        coins->GetTransform()->SetAnchoredPosition({0.f, 40.f});
        // No position is given for the coin, and the amount has zero, because TextWithIcon
        // arranges the pair.
        engine::Image* coin = look::Picture(coins, "Coin", "pictures/coin.png", {96.f, 96.f});
        engine::Text* amount = look::Display(
            look::Label(coins, "Value", "0", 76.f, {0.f, 0.f}, {200.f, 100.f}, "display", look::Colors::Gold),
            2.f);
        // Keeps a long amount on one line beside the coin.
        amount->wrap = false;
        auto* coinsText = coins->AddComponent<TextWithIcon>();
        // Icon first, then the text, with a spacing of 16. The amount's width depends on its
        // digits, so fixed positions would not keep the pair centred.
        coinsText->Setup(coin, amount, true, 16.f, /*textFirst=*/false);
        GameObject* column = ButtonColumn(panel, {0.f, -340.f}, {780.f, 520.f}, 24.f);
        // Made with TextButton rather than ColumnButton, which would attach a fixed key to the
        // label. This label goes to the menu as collectXText instead, and the layout size that
        // ColumnButton would add is set by hand below.
        engine::Button* claimX = look::TextButton(column, "ClaimX5Button",
                                                  ButtonStyle{.color = ButtonColor::Orange,
                                                              .icon = "video",
                                                              .label = "strCollectX",
                                                              .size = {760.f, 168.f},
                                                              .fontSize = 58.f});
        auto* claimXSize = claimX->GetGameObject()->AddComponent<engine::LayoutElement>();
        claimXSize->minWidth = claimXSize->preferredWidth = 760.f;
        // The heights must fit the column together: 168 + 150 + 150 and two gaps of 24 make 516 of
        // the 520 available.
        claimXSize->minHeight = claimXSize->preferredHeight = 168.f;
        engine::Button* next = ColumnButton(column, "NextLevelButton",
                                            ButtonStyle{.color = ButtonColor::Green,
                                                        .icon = "play",
                                                        .label = "strNextLevel",
                                                        .size = {760.f, 150.f},
                                                        .fontSize = 54.f});
        // None of the three buttons gets an action component here; they reach the menu through
        // SetParts, and their clicks are its business.
        engine::Button* claim = ColumnButton(column, "ClaimButton",
                                             ButtonStyle{.color = ButtonColor::Blue,
                                                         .icon = "check",
                                                         .label = "strClaim",
                                                         .size = {760.f, 150.f},
                                                         .fontSize = 54.f});
        menu->SetFirstFocus(next);  // the keys start on the next level, not on a video
        // Designated initialisers must follow the order in which the struct declares its members,
        // so a new part goes in at its declared place. The object named "ClaimX5Button" is the one
        // passed as claimX3Btn; neither name sets a multiplier here.
        menu->SetParts(WinMenu::Parts{.levelText = level,
                                      .difficultText = difficult,
                                      .coinsText = coinsText,
                                      .collectXText = look::ButtonLabel(claimX),
                                      .claimBtn = claim,
                                      .claimX3Btn = claimX,
                                      .nextBtn = next});
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab LoseMenuTemplate() {
    return engine::Prefab("LoseMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<LoseMenu>();
        GameObject* panel = look::Panel(&root, {860.f, 1200.f});
        Localized(look::Title(panel, "strOutOfSpace"), "strOutOfSpace");
        // Kept in a variable because its object is passed to SetScoreParts below, together with
        // the score block that takes its place.
        engine::Text* message = Localized(look::Label(panel, "Message", "strNoPieceFits", 54.f, {0.f, 320.f},
                                                      {760.f, 80.f}, "bold", look::Colors::Text),
                                          "strNoPieceFits");
        // The endless round: score, best score and the mark of a new best (instead of the message).
        GameObject* score = GameObject::Create("Score", panel);
        // The block stands at y = 370 and is 200 high, covering the area of the message at 320, so
        // only one of the two should be visible at a time.
        score->GetTransform()->SetSize({760.f, 200.f});
        score->GetTransform()->SetAnchoredPosition({0.f, 370.f});
        // The three lines are children of the block, with offsets 60, -5 and -60 from it, so they
        // move and hide with it.
        engine::Text* scoreText =
            look::Display(look::Label(score, "Value", "", 72.f, {0.f, 60.f}, {760.f, 90.f}, "display"), 2.f);
        engine::Text* bestText =
            look::Label(score, "Best", "", 44.f, {0.f, -5.f}, {760.f, 60.f}, "bold", look::Colors::Gold);
        // The line combines words and a number of unknown length, so it shrinks to stay on one
        // line instead of breaking into the mark below it.
        bestText->wrap = false;
        bestText->shrinkToFit = true;
        engine::Text* newBest = Localized(look::Label(score, "NewBest", "strNewBest", 40.f, {0.f, -60.f},
                                                      {760.f, 60.f}, "bold", look::Colors::Gold),
                                          "strNewBest");
        // The new-best mark is passed separately from the block, so it can be switched on its own.
        // The message comes last in the argument list, and as it and the mark are both plain
        // objects, swapping them would still compile.
        menu->SetScoreParts(score, scoreText, bestText, newBest->GetGameObject(), message->GetGameObject());
        Localized(look::Label(panel, "Offer", "strLoseOffer", 44.f, {0.f, 195.f}, {700.f, 130.f}, "",
                              look::Colors::Secondary),
                  "strLoseOffer");
        // The same sum as in the pause menu: three buttons of 150 and two gaps of 24 take 498 of
        // 560. When one is hidden, the other two close up around the centre.
        GameObject* column = ButtonColumn(panel, {0.f, -230.f}, {720.f, 560.f}, 24.f);
        engine::Button* reward = ColumnButton(column, "RewardButton",
                                              ButtonStyle{.color = ButtonColor::Green,
                                                          .icon = "video",
                                                          .label = "strContinue",
                                                          .size = {700.f, 150.f},
                                                          .fontSize = 54.f});
        engine::Button* retry = ColumnButton(column, "RetryButton",
                                             ButtonStyle{.color = ButtonColor::Orange,
                                                         .icon = "retry",
                                                         .label = "strRetry",
                                                         .size = {700.f, 150.f},
                                                         .fontSize = 54.f});
        // Retry carries its own action, so the menu needs only its object, passed to
        // SetRetryButton. The reward button has no action here and goes to SetParts as a button.
        retry->GetGameObject()->AddComponent<ButtonRestartRound>();
        engine::Button* home = ColumnButton(column, "HomeButton",
                                            ButtonStyle{.color = ButtonColor::Blue,
                                                        .icon = "home",
                                                        .label = "strHome",
                                                        .size = {700.f, 150.f},
                                                        .fontSize = 54.f});
        home->GetGameObject()->AddComponent<ButtonGotoScene>(kMainSceneIndex);
        menu->SetParts(reward);
        menu->SetRetryButton(retry->GetGameObject());
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab TutorialMenuTemplate(std::string returnMenu) {
    // The name is captured by value because the builder runs when the prefab is instantiated,
    // after this function and its parameter are gone.
    return engine::Prefab("TutorialMenu", [returnMenu](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<TutorialMenu>();
        GameObject* panel = look::Panel(&root, {940.f, 1260.f});
        Localized(look::Title(panel, "strHowToPlay"), "strHowToPlay");
        // The first picture is only a starting value; ShowStep replaces it with the picture of the
        // current step.
        engine::Image* image =
            look::Picture(panel, "StepImage", "pictures/tutorial_1.png", {780.f, 520.f}, {0.f, 210.f});
        engine::Text* text =
            look::Label(panel, "StepText", "", 48.f, {0.f, -170.f}, {780.f, 170.f}, "", look::Colors::Text);

        GameObject* dots = GameObject::Create("Dots", panel);
        dots->GetTransform()->SetSize({600.f, 48.f});
        dots->GetTransform()->SetAnchoredPosition({0.f, -310.f});
        auto* row = dots->AddComponent<engine::HorizontalLayoutGroup>();
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        // Each dot is 30 wide with 28 between, so n dots take 58 * n - 28 units: ten take 552 and
        // fit the row of 600, eleven take 610 and do not.
        row->spacing = 28.f;
        // A private template that is not registered by name; the menu keeps a copy and
        // instantiates it once for each page, up to its limit.
        engine::Prefab dot("TutorialDot", [](GameObject& d) {
            d.GetTransform()->SetSize({30.f, 30.f});
            auto* img = d.AddComponent<engine::Image>();
            img->SetSprite("pictures/dot.png");
            img->SetColor(engine::Color{0.73f, 0.76f, 1.f, 0.45f});
            img->raycastTarget = false;
        });
        // Larger than a dot, 44 against 30, so it covers the dot it marks. It starts under the
        // panel, and the menu then moves it from dot to dot by changing its parent.
        engine::Image* marker = look::Picture(panel, "CurrentDot", "pictures/dot.png", {44.f, 44.f});
        marker->SetColor(look::Colors::Gold);

        // The label is deliberately left without an attached key: ShowStep sets it for each page,
        // to "strNext" or, on the last one, "strPlay".
        engine::Button* next = look::TextButton(
            panel, "NextButton", ButtonStyle{.color = ButtonColor::Green, .label = "strNext"}, {0.f, -460.f});
        engine::Button* close = look::CloseButton(panel);
        // The close button takes its target from here and the last page takes it from
        // SetCloseMenuName below; both get the same name, so either way out leads to the same
        // menu.
        close->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName(returnMenu);
        menu->SetBackButton(close);
        menu->SetParts(TutorialMenu::Parts{.mainImage = image,
                                           .descriptionText = text,
                                           .dotsParent = dots->GetTransform(),
                                           .dotTemplate = dot,
                                           .mainDot = marker->GetTransform(),
                                           .nextBtn = next,
                                           .nextLabel = look::ButtonLabel(next)});
        menu->SetCloseMenuName(returnMenu);
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab TextMessageMenuTemplate() {
    return engine::Prefab("TextMessageMenu", [](GameObject& root) {
        look::SetupMenuRoot(root, false);
        auto* menu = root.AddComponent<TextMessageMenu>();
        // The message appears over whatever is open, so the menus under it stay visible.
        menu->SetNeedHideOtherMenus(false);
        menu->SetKeyFocusable(false);  // a passing message: the keys stay with what is under it
        // Placed 620 below the centre, to leave the middle of the screen free.
        GameObject* panel = look::Panel(&root, {860.f, 300.f}, {0.f, -620.f});
        engine::Text* text =
            look::Label(panel, "Text", "", 46.f, {0.f, 4.f}, {740.f, 200.f}, "bold", look::Colors::Text);
        menu->SetParts(text);
        look::AddShowHideAnimation(root, "Panel", 1.6f);
    });
}

void RegisterType1Templates() {
    // The elements of a braced list are const, so the loop takes each prefab by value and moves
    // that copy into the registry. A new menu must be added to this list to be registered here.
    // The calls without arguments build default versions, among them the tutorial with its default
    // return menu.
    for (engine::Prefab p :
         {GameMenuTemplate(), PauseMenuTemplate(), WinMenuTemplate(), LoseMenuTemplate(),
          TutorialMenuTemplate(), TextMessageMenuTemplate(), MainMenuTemplate(), CoinBarMenuTemplate(),
          SettingsMenuTemplate(), SpinMenuTemplate(), SelectDifficultMenuTemplate(), MoreGamesMenuTemplate(),
          RewardResourceMenuTemplate(), LanguageMenuTemplate(), DisplayMenuTemplate(), QuitMenuTemplate(),
          StatisticsMenuTemplate()})
        engine::PrefabRegistry::Register(std::move(p));
}

}  // namespace tavik::menus::type1
