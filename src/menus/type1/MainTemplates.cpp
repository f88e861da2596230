// Templates of the main scene's menus: the main menu, the coin bar, settings, the prize wheel, the
// difficulty pop-up, more games and the reward pop-up (the last one is used in the round too).
#include "core/sound/VibrationType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/ButtonSound.h"
#include "menus/MenuButtons.h"
#include "menus/MenuLook.h"
#include "menus/type1/CoinBarMenu.h"
#include "menus/type1/EndMenus.h"
#include "menus/type1/LanguageMenu.h"
#include "menus/type1/LevelStartButtons.h"
#include "menus/type1/MenuTexts.h"
#include "menus/type1/MoreGames.h"
#include "menus/type1/PlayerMenus.h"
#include "menus/type1/PrizeWheel.h"
#include "menus/type1/SettingsButtons.h"
#include "menus/type1/SimpleMenus.h"
#include "menus/type1/Type1Templates.h"
#include "util/OrientationLayout.h"

namespace tavik::menus::type1 {

using engine::GameObject;
using engine::Vec2;
using look::ButtonColor;
using look::ButtonStyle;

namespace {

// A flat-top hexagon cluster of cell pictures (centre and six around), as a logo.
void HexCluster(GameObject* parent, Vec2 centre, float scale) {
    // Each name serves twice, as the child's object name and as the picture's file name, so a new
    // entry needs a picture of the same name. The order pairs with the offsets below: the first
    // cell is the centre one.
    static constexpr const char* kCells[7] = {"cell_yellow", "cell_red",  "cell_orange", "cell_green",
                                              "cell_teal",   "cell_blue", "cell_purple"};
    // Centre-to-centre steps for a cell 160 wide and 139 high. The neighbours above and below are
    // one full height away (139); the four side ones are three quarters of the width (120) across
    // and half a height (69.5) up or down. A change of the cell size needs new offsets.
    const Vec2 offsets[7] = {{0.f, 0.f},    {0.f, 139.f},     {120.f, 69.5f}, {120.f, -69.5f},
                             {0.f, -139.f}, {-120.f, -69.5f}, {-120.f, 69.5f}};
    // The scale multiplies both size and offset, so the cells keep touching at any scale. At 0.68
    // a cell is 108.8 wide and its side neighbours stand 81.6 across. The bound 7 is the length of
    // both arrays.
    for (int i = 0; i < 7; ++i)
        look::Picture(parent, kCells[i], std::string("pictures/") + kCells[i] + ".png",
                      Vec2{160.f, 139.f} * scale, centre + offsets[i] * scale);
    look::Picture(parent, "Star", "pictures/target_0.png", Vec2{96.f, 96.f} * scale, centre);
}

// Gives a child of a layout group its size in the layout.
void LayoutSize(GameObject* go, Vec2 size) {
    // Minimum and preferred size are the same, so the child asks its layout group for one fixed
    // size, whatever its content is. The element does not set the object's own rectangle; a holder
    // that places its children by hand is given SetSize as well.
    auto* le = go->AddComponent<engine::LayoutElement>();
    le->minWidth = le->preferredWidth = size.x;
    le->minHeight = le->preferredHeight = size.y;
}

// A round icon button with a caption under it, in a holder of `width` x (button + caption).
engine::Button* CaptionedIconButton(GameObject* parent, const std::string& name, ButtonColor color,
                                    std::string_view icon, const std::string& caption, Vec2 position,
                                    float width = 150.f) {
    // With the default width of 150 the holder is 210 x 230. The button is raised by 30 to leave
    // room for the caption, whose centre lies at -75 - 34 = -109. The function returns the button,
    // so a caller that needs the holder takes the button's parent.
    GameObject* holder = GameObject::Create(name, parent);
    holder->GetTransform()->SetSize({width + 60.f, width + 80.f});
    holder->GetTransform()->SetAnchoredPosition(position);
    engine::Button* button = look::IconButton(holder, "Button", color, icon, width, {0.f, 30.f});
    engine::Text* label = look::Label(holder, "Caption", caption, 30.f, {0.f, -width * 0.5f - 34.f},
                                      {width + 90.f, 80.f}, "bold", look::Colors::Text);
    // Text starts at the top of its box, so a short caption stays close under the button and a
    // longer one grows downwards, away from it.
    label->alignment = engine::TextAnchor::UpperCenter;
    // The caption is a text key: it is the label's first text and also the key that is bound here.
    Localized(label, caption.c_str());
    return button;
}

// Replaces the glyph of an IconButton with a full-colour picture.
void SetButtonPicture(engine::Button* button, const std::string& path) {
    // Depends on the child name "Icon". Without such a child, or without an Image on it, the
    // button is left as it was.
    if (GameObject* icon = button->GetGameObject()->FindByPath("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>()) image->SetSprite(path);
}

}  // namespace

// The returned prefab holds a builder that fills the root it is handed. Every visible part goes
// under the one child "Content", which the animation calls at the end refer to by name. The parts
// are built first and given to MainMenu last, because SetParts and SetFirstFocus take pointers to
// them.
engine::Prefab MainMenuTemplate() {
    return engine::Prefab("MainMenu", [](GameObject& root) {
        look::SetupMenuRoot(root, false);
        auto* menu = root.AddComponent<MainMenu>();
        // The coin bar is a template of its own that is linked to this menu; the settings and the
        // prize wheel link the same one.
        menu->AddLinkMenuTemplate(CoinBarMenuTemplate());
        GameObject* content = GameObject::Create("Content", &root);
        content->GetTransform()->StretchToParent();
        // Four groups, placed by orientation: the logo (cells, title, subtitle), the column of play
        // buttons, the row of round buttons and the settings button. Portrait stacks them from the
        // top (logo under the coin bar, the row above the banner, the column centred between);
        // landscape puts the logo over the row on the left half of a centred 1920-unit band and
        // the column on the right half. The column and the row are layout groups that shrink to
        // fit their place, so a button added to either still fits.
        auto* orientation = root.AddComponent<OrientationLayout>();

        // The three parts share the 600 units of height without overlapping. The cluster is 3 x
        // 139 x 0.68 = 284 high around 150, so it covers about 8 to 292; the title covers -215 to
        // -5 and the subtitle -285 to -215. Making one larger means moving the others.
        GameObject* logo = GameObject::Create("Logo", content);
        logo->GetTransform()->SetSize({1000.f, 600.f});
        HexCluster(logo, {0.f, 150.f}, 0.68f);
        // The game's name as a display title: a soft halo, a dark rim and a deep drop shadow.
        look::Picture(logo, "TitleGlow", "pictures/glow.png", {820.f, 270.f}, {0.f, -110.f})
            ->SetColor(engine::Color{0.45f, 0.55f, 1.f, 0.32f});
        // The name is written out and not given to Localized, unlike the subtitle below it.
        engine::Text* title =
            look::Label(logo, "Title", "Mirrun", 170.f, {0.f, -110.f}, {1000.f, 210.f}, "display");
        title->outlineWidth = 8.f;
        title->outlineColor = engine::Color::Rgb(0x0B0E2C);
        title->shadowOffset = {0.f, -14.f};
        title->shadowColor = engine::Color{0.02f, 0.03f, 0.12f, 0.6f};
        Localized(look::Label(logo, "Subtitle", "strSubtitle", 46.f, {0.f, -250.f}, {1000.f, 70.f}, "",
                              look::Colors::Secondary),
                  "strSubtitle", false);
        // The portrait offset of 150 and the height of 600 add up to the 750 that the play
        // column's area keeps free at the top; change them together. In landscape, -480 is the
        // middle of the band's left half (-960 to 0).
        orientation->Add(logo->GetTransform(), RectPlacement::At({0.5f, 1.f}, {1000.f, 600.f}, {0.f, -150.f}),
                         RectPlacement::At({0.5f, 0.5f}, {1000.f, 600.f}, {-480.f, 95.f}));

        engine::Button* settings =
            look::IconButton(content, "SettingsButton", ButtonColor::Blue, "settings", 124.f);
        // Read back from the finished button so that both placements keep the size IconButton gave
        // it. The statistics button uses this value too, so the two corner buttons have to be
        // built with the same size.
        const Vec2 settingsSize = settings->GetTransform()->SizeDelta();
        // The landscape band's top-right corner (the pivot stays at the button's top-right).
        {
            // Measured from the screen's centre line: half the band is 960, so 924 puts the
            // button's right edge 36 inside the band. That holds only with the pivot on the right
            // edge, which is why it is set below.
            RectPlacement landscape = RectPlacement::At({0.5f, 1.f}, settingsSize, {960.f - 36.f, -40.f});
            landscape.pivot = {1.f, 1.f};
            orientation->Add(settings->GetTransform(),
                             RectPlacement::At({1.f, 1.f}, settingsSize, {-36.f, -40.f}), landscape);
        }
        // The string equals the name SettingsMenuTemplate gives its prefab; rename the two
        // together.
        settings->GetGameObject()->AddComponent<ButtonOpenMenu>()->SetMenuName("SettingsMenu");
        // The statistics in the other top corner upright; in landscape the coin bar holds the
        // band's top-left corner, so they stand left of the settings.
        engine::Button* statistics =
            look::IconButton(content, "StatisticsButton", ButtonColor::Blue, "trophy", 124.f);
        {
            RectPlacement portrait = RectPlacement::At({0.f, 1.f}, settingsSize, {36.f, -40.f});
            portrait.pivot = {0.f, 1.f};
            // Starts from the settings button's right edge (924), then goes left by that button's
            // width and a gap of 32. For a button 124 wide, the right edge of this one lands at
            // 924 - 124 - 32 = 768.
            RectPlacement landscape =
                RectPlacement::At({0.5f, 1.f}, settingsSize, {960.f - 36.f - settingsSize.x - 32.f, -40.f});
            landscape.pivot = {1.f, 1.f};
            orientation->Add(statistics->GetTransform(), portrait, landscape);
        }
        statistics->GetGameObject()->AddComponent<ButtonOpenMenu>()->SetMenuName("StatisticsMenu");

        // The play column, centred in its place and scaled down when its buttons need more room
        // than it has; a hidden continue button leaves no gap.
        GameObject* middle = GameObject::Create("ColumnArea", content);
        // Stretched over the content, less 20 at each side, 750 at the top (the logo) and 260 at
        // the bottom (the row's 20 + 230, and 10 to spare). The centre moves by half the
        // difference, -245. For a content 1920 high the area is 910 high and runs from 260 to 1170
        // above the bottom.
        const RectPlacement middlePortrait{.anchorMin = {0.f, 0.f},
                                           .anchorMax = {1.f, 1.f},
                                           .sizeDelta = {-40.f, -(750.f + 260.f)},
                                           .anchoredPosition = {0.f, (260.f - 750.f) * 0.5f}};
        // Here the logo and the row are on the other half, so nothing is kept free for them: the
        // area has the full height less 30 at top and bottom. Its width of 900 around 480 covers
        // 30 to 930, inside the band's right half.
        const RectPlacement middleLandscape{.anchorMin = {0.5f, 0.f},
                                            .anchorMax = {0.5f, 1.f},
                                            .sizeDelta = {900.f, -60.f},
                                            .anchoredPosition = {480.f, 0.f}};
        orientation->Add(middle->GetTransform(), middlePortrait, middleLandscape);
        // The column is a sibling of its area, not a child. The area draws nothing and serves only
        // as the rectangle that FitInArea below works with.
        GameObject* column = GameObject::Create("Column", content);
        orientation->Add(column->GetTransform(),
                         RectPlacement::At({0.5f, 0.5f}, {760.f, 600.f}, {0.f, -230.f}),
                         RectPlacement::At({0.5f, 0.5f}, {760.f, 600.f}, {480.f, 0.f}));
        auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        layout->spacing = 24.f;
        // The height follows the children that are shown. With all five it is 190 + 130 + 150 +
        // 140 + 64 plus four gaps of 24, or 770; without the continue button it is 616. A content
        // 1700 high leaves an area of 690, so the full column has to shrink to about 0.9 there.
        column->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::Fit::PreferredSize;
        column->AddComponent<FitInArea>()->SetArea(middle->GetTransform());

        // This label is not bound with Localized as the other buttons' are. MainMenu receives it
        // through SetParts at the end of the builder instead.
        engine::Button* play = look::TextButton(column, "PlayButton",
                                                ButtonStyle{.color = ButtonColor::Green,
                                                            .icon = "play",
                                                            .label = "strLevelX",
                                                            .size = {680.f, 190.f},
                                                            .fontSize = 72.f});
        // The column arranges its children by their layout element, so this repeats the size from
        // the style above. If only one of the two is changed, the button no longer matches the
        // room it is given.
        LayoutSize(play->GetGameObject(), {680.f, 190.f});
        // A Levels round is started afresh: PlayCurrentLevel resets the level's stored progress
        // first. The two smaller buttons further down use the same component with other orders,
        // for which there is no such reset.
        play->GetGameObject()->AddComponent<ButtonPlay>(OrderAssetType::Levels);

        engine::Button* resume = look::TextButton(column, "ContinueButton",
                                                  ButtonStyle{.color = ButtonColor::Blue,
                                                              .icon = "retry",
                                                              .label = "strContinue",
                                                              .size = {560.f, 130.f},
                                                              .fontSize = 54.f});
        LayoutSize(resume->GetGameObject(), {560.f, 130.f});
        Localized(resume, "strContinue");
        resume->GetGameObject()->AddComponent<ButtonContinue>();

        // A plain holder without a layout group: the column sees it as one child, and its two
        // buttons are placed by hand. At 330 wide and 175 off the centre they cover -340 to -10
        // and 10 to 340, which fills the 680 with a gap of 20.
        GameObject* row = GameObject::Create("Modes", column);
        LayoutSize(row, {680.f, 150.f});
        // The layout element tells the column how much room to keep; this sets the rectangle whose
        // centre the two buttons are measured from.
        row->GetTransform()->SetSize({680.f, 150.f});
        engine::Button* daily = look::TextButton(
            row, "DailyButton",
            ButtonStyle{
                .color = ButtonColor::Orange, .label = "strDaily", .size = {330.f, 150.f}, .fontSize = 46.f},
            {-175.f, 0.f});
        Localized(daily, "strDaily");
        daily->GetGameObject()->AddComponent<ButtonPlay>(OrderAssetType::Daily);
        engine::Button* endless = look::TextButton(
            row, "EndlessButton",
            ButtonStyle{
                .color = ButtonColor::Blue, .label = "strEndless", .size = {330.f, 150.f}, .fontSize = 46.f},
            {175.f, 0.f});
        Localized(endless, "strEndless");
        endless->GetGameObject()->AddComponent<ButtonPlay>(OrderAssetType::Infinity);

        engine::Button* diff = look::TextButton(column, "DifficultyButton",
                                                ButtonStyle{.color = ButtonColor::Orange,
                                                            .icon = "arrow_up",
                                                            .label = "strDifficulty",
                                                            .size = {680.f, 140.f},
                                                            .fontSize = 58.f});
        LayoutSize(diff->GetGameObject(), {680.f, 140.f});
        Localized(diff, "strDifficulty");
        // The pop-up hides the main menu, so it stands in the screen's middle.
        GameObject* marker = GameObject::Create("DifficultyMenuPosition", content);
        // Kept under the content and not in the column, so the column's scaling does not move it.
        // ButtonPlayDiff reads its world position at the click, so the pop-up follows the
        // placement of the current orientation.
        orientation->Add(marker->GetTransform(),
                         RectPlacement::At({0.5f, 0.5f}, {100.f, 100.f}, {0.f, -120.f}),
                         RectPlacement::At({0.5f, 0.5f}, {100.f, 100.f}, {0.f, -20.f}));
        diff->GetGameObject()->AddComponent<ButtonPlayDiff>()->SetMenuPosition(marker->GetTransform());

        // The best endless score.
        GameObject* best = GameObject::Create("Best", column);
        // The size is fixed because the text is empty at first: the line keeps its 64 units, and
        // the column does not change its height once a score is written.
        LayoutSize(best, {680.f, 64.f});
        best->GetTransform()->SetSize({680.f, 64.f});
        auto* bestText = look::Display(
            look::Label(best, "Value", "", 46.f, {0.f, 0.f}, {680.f, 64.f}, "display", look::Colors::Gold),
            1.2f);
        bestText->wrap = false;  // one line (the CJK bold face's lines are taller than the box)
        bestText->shrinkToFit = true;

        // The row of round buttons: wheel, tutorial, language, more games.
        GameObject* icons = GameObject::Create("Row", content);
        // The height of 230 is that of a captioned button's holder. In portrait the row ends 250
        // above the bottom, within the 260 that the play column's area keeps free. The width given
        // here is only a start, as the size fitter below replaces it.
        orientation->Add(icons->GetTransform(), RectPlacement::At({0.5f, 0.f}, {960.f, 230.f}, {0.f, 20.f}),
                         RectPlacement::At({0.5f, 0.f}, {960.f, 230.f}, {-480.f, 57.f}));
        auto* iconsLayout = icons->AddComponent<engine::HorizontalLayoutGroup>();
        iconsLayout->childAlignment = engine::TextAnchor::MiddleCenter;
        iconsLayout->spacing = 24.f;
        // The width follows the number of buttons: four of 210 with three gaps of 24 make 912. A
        // fifth would make it 1146, more than a content 1080 wide, and then FitInArea has to scale
        // the row down.
        icons->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
            engine::ContentSizeFitter::Fit::PreferredSize;
        icons->AddComponent<FitInArea>()->SetArea(content->GetTransform(), {40.f, 0.f});
        // Builds one button of the row. No position is passed on, since the layout group places
        // the holders. The captured pointer is copied, and the lambda is used only inside this
        // builder.
        auto roundButton = [icons](const char* name, ButtonColor color, std::string_view icon,
                                   const char* caption) {
            engine::Button* b = CaptionedIconButton(icons, name, color, icon, caption, {});
            // The layout element belongs on the holder, which is the row's direct child, and not
            // on the button inside it. 210 x 230 is what CaptionedIconButton makes of its default
            // width (150 + 60, 150 + 80); a change there has to be repeated here.
            LayoutSize(b->GetGameObject()->GetParent(), {210.f, 230.f});
            return b;
        };
        engine::Button* wheel = roundButton("WheelButton", ButtonColor::Orange, "star", "strWheel");
        // The "star" glyph passed above is only a start value, since this puts the wheel picture
        // in its place.
        SetButtonPicture(wheel, "pictures/wheel.png");
        wheel->GetGameObject()->AddComponent<ButtonOpenMenu>()->SetMenuName("SpinMenu");
        engine::Button* help = roundButton("TutorialButton", ButtonColor::Blue, "question", "strTutorial");
        help->GetGameObject()->AddComponent<ButtonTutorial>();
        engine::Button* language =
            roundButton("LanguageButton", ButtonColor::Blue, "language", "strLanguage");
        language->GetGameObject()->AddComponent<ButtonLanguage>();
        engine::Button* more =
            roundButton("MoreGamesButton", ButtonColor::Green, "more_games", "strMoreGames");
        // The glyph gives way to the icon of the game the button offers (picked when it starts).
        engine::Image* gameIcon = nullptr;
        // The pointer stays null when the button has no "Icon" child, and is passed on like that.
        if (GameObject* icon = more->GetGameObject()->FindByPath("Icon"))
            gameIcon = icon->GetComponent<engine::Image>();
        more->GetGameObject()->AddComponent<MoreGamesButton>()->SetIconImage(gameIcon);

        // MainMenu gets the label inside the play button, not the button itself, together with the
        // score text that was built empty.
        menu->SetParts(look::ButtonLabel(play), bestText);
        menu->SetFirstFocus(play);
        // This call and the three entrances name the same child, "Content". Renaming that object
        // means changing all four strings.
        look::AddShowHideAnimation(root, "Content");
        menu->SetEntrances(look::ShowHideController(look::Entrance::Grow, "Content"),
                           look::ShowHideController(look::Entrance::Fade, "Content"),
                           look::ShowHideController(look::Entrance::Steady, "Content"));
    });
}

// Everything on the panel is placed by hand from its centre, in a range of -670 to 670. The
// switches stand at 400, 225 and 50, the paired buttons at -150, the coins at -330 with their
// price at -430, and privacy at -540. A new line therefore means moving the ones below it or
// making the panel taller.
engine::Prefab SettingsMenuTemplate() {
    return engine::Prefab("SettingsMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<SettingsMenu>();
        menu->AddLinkMenuTemplate(CoinBarMenuTemplate());
        GameObject* panel = look::Panel(&root, {880.f, 1340.f}, {0.f, -40.f});
        Localized(look::Title(panel, "strSettings"), "strSettings");

        struct Row {
            const char* name;
            const char* key;
            const char* iconOn;
            const char* iconOff;
            ButtonSettingSwitchType type;
        };
        // One entry makes one switch: the object's name, its text key, the two icons and the
        // setting it changes. The order here is the order on the panel, from the top.
        static constexpr Row kRows[] = {
            {"Music", "strMusic", "music_on", "music_off", ButtonSettingSwitchType::Music},
            {"Sound", "strSound", "sound_on", "sound_off", ButtonSettingSwitchType::Sound},
            {"Vibration", "strVibration", "vibration_on", "vibration_off",
             ButtonSettingSwitchType::Vibration},
        };
        // Each row takes 175. After three rows y is -125, which already lies within the paired
        // buttons below (-225 to -75), so a fourth entry needs those moved first.
        float y = 400.f;
        for (const Row& r : kRows) {
            GameObject* sw = SwitchRow(
                panel, SwitchRowStyle{
                           .name = r.name, .label = r.key, .iconOn = r.iconOn, .iconOff = r.iconOff, .y = y});
            sw->AddComponent<ButtonSettingSwitch>(r.type);
            sw->AddComponent<ButtonVibration>(VibrationType::Selection);
            y -= 175.f;
        }

        // The language and the display page, side by side.
        engine::Button* language = look::TextButton(panel, "LanguageButton",
                                                    ButtonStyle{.color = ButtonColor::Blue,
                                                                .icon = "language",
                                                                .label = "strLanguage",
                                                                .size = {335.f, 150.f},
                                                                .fontSize = 44.f},
                                                    {-172.f, -150.f});
        Localized(language, "strLanguage");
        language->GetGameObject()->AddComponent<ButtonLanguage>();
        // The mirror image of the language button: 335 wide and 172 off the centre, the two cover
        // -339.5 to 339.5 with a gap of 9, in line with the 680 wide buttons below them.
        engine::Button* display = look::TextButton(panel, "DisplayButton",
                                                   ButtonStyle{.color = ButtonColor::Blue,
                                                               .icon = "settings",
                                                               .label = "strDisplay",
                                                               .size = {335.f, 150.f},
                                                               .fontSize = 44.f},
                                                   {172.f, -150.f});
        Localized(display, "strDisplay");
        display->GetGameObject()->AddComponent<ButtonOpenMenu>()->SetMenuName("DisplayMenu");

        // The prize is a list; this one holds a single entry of 50 coins. Further resources would
        // be added with more push_back calls before the purchase component is created.
        ResourcePrizeConfig prize;
        prize.Resources.push_back(ResourceData{"coin", 50.0});
        engine::Button* coins = look::TextButton(panel, "FreeCoinsButton",
                                                 ButtonStyle{.color = ButtonColor::Green,
                                                             .icon = "video",
                                                             .label = "strFreeCoins",
                                                             .size = {680.f, 150.f},
                                                             .fontSize = 48.f},
                                                 {0.f, -330.f});
        Localized(coins, "strFreeCoins");
        auto* purchase = coins->GetGameObject()->AddComponent<ButtonPurchaseResources>(
            "settings_free_coins", prize, ButtonPurchaseResourcesType::Reward);
        // The two outcomes have separate messages: one for a failed purchase, one for a tap on an
        // offer that has been used. The handlers capture nothing, so they do not depend on
        // anything that lives only while this builder runs.
        purchase->OnFailPurchase().Add([] { TextMessageMenu::ShowWithText(TextMessageMenu::AdsNotReady); });
        purchase->OnTapUsed().Add([] { TextMessageMenu::ShowWithText("strFreeCoinsLater"); });
        // A child of the button, but placed under it: the button ends at -75 and this box covers
        // -125 to -75. It starts empty and is handed to the purchase component.
        engine::Text* price = look::Label(coins->GetGameObject(), "Price", "", 40.f, {0.f, -100.f},
                                          {400.f, 50.f}, "bold", look::Colors::Gold);
        purchase->SetPriceText(price);

        engine::Button* privacy = look::TextButton(panel, "PrivacyButton",
                                                   ButtonStyle{.color = ButtonColor::Grey,
                                                               .icon = "info",
                                                               .label = "strPrivacyPolicy",
                                                               .size = {680.f, 130.f},
                                                               .fontSize = 44.f},
                                                   {0.f, -540.f});
        Localized(privacy, "strPrivacyPolicy");
        privacy->GetGameObject()->AddComponent<ButtonPrivacyPolicy>();

        look::CloseButton(panel)->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName(
            "MainMenu");
        look::AddShowHideAnimation(root);
    });
}

// One Spin component ties the menu together: it is made on the wheel, then given to the spin
// button and to SpinMenu. That is why the wheel is built before the button, and the menu's
// SetParts comes near the end.
engine::Prefab SpinMenuTemplate() {
    return engine::Prefab("SpinMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<SpinMenu>();
        menu->AddLinkMenuTemplate(CoinBarMenuTemplate());
        GameObject* panel = look::Panel(&root, {960.f, 1400.f}, {0.f, -60.f});
        // The group sits on the panel, so whatever the menu sets on it applies at once to the
        // wheel, the spin button, the counter and the close button.
        auto* controls = panel->AddComponent<engine::CanvasGroup>();
        Localized(look::Title(panel, "strPrizeWheel"), "strPrizeWheel");

        constexpr float kSize = 800.f;  // the wheel pictures; the sector disc has 312 / 720 of it as radius
        GameObject* wheel = GameObject::Create("Wheel", panel);
        wheel->GetTransform()->SetSize({kSize, kSize});
        wheel->GetTransform()->SetAnchoredPosition({0.f, 130.f});
        // Holds the sectors. As it is created before the rim, the cap and the pointer, whatever is
        // put under it comes ahead of those three in the child order.
        GameObject* bg = GameObject::Create("Bg", wheel);
        bg->GetTransform()->StretchToParent();
        // 800 x 312 / 720 is about 346.7. The separator's length, the prize positions and the
        // pointer all derive from it, so they follow when kSize changes.
        const float radius = kSize * 312.f / 720.f;

        // The size and radius are captured by value because the prefab keeps this builder and may
        // run it after the outer one has returned; references to the locals would be invalid by
        // then.
        engine::Prefab pie("Pie", [kSize, radius](GameObject& p) {
            p.GetTransform()->StretchToParent();
            auto* wedge = p.AddComponent<engine::Image>();
            wedge->SetSprite("pictures/wheel_disc.png");
            // Each sector's rectangle covers the whole wheel, so as pointer targets the sectors
            // would lie over one another across the full square.
            wedge->raycastTarget = false;
            // The separator from the centre along the sector's second edge (pointing down at 0).
            GameObject* line = GameObject::Create("Line2", &p);
            line->GetTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            // With the pivot at its top the line's upper end stays on the wheel's centre, and a
            // rotation swings it like a spoke. A pivot in the middle would turn it about its own
            // centre.
            line->GetTransform()->SetPivot({0.5f, 1.f});
            line->GetTransform()->SetSize({6.f, radius});
            auto* lineImage = line->AddComponent<engine::Image>();
            lineImage->SetColor(engine::Color{1.f, 1.f, 1.f, 0.85f});
            lineImage->raycastTarget = false;
            // The prize: its up axis is turned to the sector's middle.
            GameObject* prize = GameObject::Create("Prize", &p);
            // The small box is only a turning point at the wheel's centre. Icon and count are
            // offset along its up axis, so turning the box carries both around the wheel: at a
            // quarter turn the icon's 173 units of height become 173 units sideways.
            prize->GetTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            prize->GetTransform()->SetSize({10.f, 10.f});
            engine::Image* icon =
                look::Picture(prize, "Icon", "pictures/coin.png", {80.f, 80.f}, {0.f, radius * 0.5f});
            // At 0.77 of the radius the count is centred about 267 from the middle and covers 235
            // to 299. That is clear of the icon, which covers 133 to 213, and still inside the
            // disc's edge at 346.7.
            engine::Text* count = look::Display(look::Label(prize, "Count", "", 50.f, {0.f, radius * 0.77f},
                                                            {170.f, 64.f}, "display", look::Colors::Text),
                                                1.5f);
            p.AddComponent<Pie>()->SetParts(Pie::Parts{.line2 = line->GetTransform(),
                                                       .prizeRt = prize->GetTransform(),
                                                       .iconImage = icon,
                                                       .countText = count});
            (void)kSize;
        });
        auto* spin = wheel->AddComponent<Spin>();
        // Spin is given the sector prefab, not finished sectors, and the background's transform,
        // not the wheel's, so the rim, cap and pointer stay outside the transform it receives.
        spin->SetParts(
            pie, bg->GetTransform(),
            {engine::Color::Rgb(0xE5484D), engine::Color::Rgb(0xF5A524), engine::Color::Rgb(0x30A46C),
             engine::Color::Rgb(0x0091FF), engine::Color::Rgb(0x8E4EC6), engine::Color::Rgb(0x12A594)});
        look::Picture(wheel, "Rim", "pictures/wheel_rim.png", {kSize, kSize});
        look::Picture(wheel, "Cap", "pictures/wheel_cap.png", {150.f, 150.f});
        // Centred 40 beyond the disc's edge. At 128 high it covers about 323 to 451, so its lower
        // end reaches some 24 units into the disc.
        look::Picture(wheel, "Pointer", "pictures/wheel_pointer.png", {96.f, 128.f}, {0.f, radius + 40.f});

        engine::Button* spinBtn = look::TextButton(
            panel, "SpinButton",
            ButtonStyle{
                .color = ButtonColor::Green, .label = "strSpin", .size = {520.f, 170.f}, .fontSize = 72.f},
            {0.f, -420.f});
        Localized(spinBtn, "strSpin");
        // The daily spin's "Free" tag on the button's top edge, a video mark for the others.
        GameObject* freeTag = GameObject::Create("FreeTag", spinBtn->GetGameObject());
        freeTag->GetTransform()->SetSize({300.f, 60.f});
        // The button's top edge is at 85 and the tag covers 52 to 112, so it straddles that edge.
        freeTag->GetTransform()->SetAnchoredPosition({0.f, 82.f});
        auto* tagImage = freeTag->AddComponent<engine::Image>();
        tagImage->SetSprite(look::ButtonPicture(look::ButtonColor::Orange),
                            engine::SpriteBorder{40.f, 52.f, 40.f, 40.f});
        tagImage->type = engine::Image::Type::Sliced;
        tagImage->raycastTarget = false;
        engine::Text* freeText = look::Label(freeTag, "Free", "strFree", 34.f, {0.f, 5.f}, {260.f, 52.f},
                                             "bold", look::Colors::Text);
        freeText->wrap = false;
        freeText->shrinkToFit = true;
        Localized(freeText, "strFree", false);
        engine::Image* reward =
            look::Picture(spinBtn->GetGameObject(), "Reward", look::IconPicture("video"), {80.f, 80.f},
                          {180.f, 62.f});  // inside the face, clear of its corner
        // The text is only a start value, since the label is handed to ButtonSpin below. It is a
        // child of the panel and not of the button, and sits under the button's lower edge at
        // -505.
        engine::Text* count = look::Label(panel, "Count", "5/5", 48.f, {0.f, -560.f}, {860.f, 64.f}, "bold",
                                          look::Colors::Secondary);
        count->wrap = false;
        count->shrinkToFit = true;
        // Receives both marks as whole objects, so the button can switch between the free tag and
        // the video mark, and the same Spin that the menu gets below.
        spinBtn->GetGameObject()->AddComponent<ButtonSpin>()->SetParts(freeTag, reward->GetGameObject(),
                                                                       count, spin);

        look::CloseButton(panel)->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName(
            "MainMenu");
        menu->SetParts(controls, spin);
        look::AddShowHideAnimation(root);
    });
}

// Only the frame and a button prefab are made here; SelectDifficultMenu creates the buttons on
// each show, from the list it is given. The heights of panel and column are therefore start values
// that it replaces.
engine::Prefab SelectDifficultMenuTemplate() {
    return engine::Prefab("SelectDifficultMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<SelectDifficultMenu>();
        // The panel grows with its column of buttons; the ribbon rides on its top edge, above the
        // column, as on every panel.
        GameObject* panel = look::Panel(&root, {860.f, 560.f});
        // The title is kept because the menu changes its text while a choice is being confirmed.
        engine::Text* title = Localized(look::Title(panel, "strChooseDifficulty"), "strChooseDifficulty");
        GameObject* column = GameObject::Create("Column", panel);
        engine::RectTransform* ct = column->GetTransform();
        // Stretched across the panel's width and fixed to its bottom edge, with the pivot there
        // too. A new height then extends the column upwards only, and its bottom stays where the
        // button positions are measured from.
        ct->SetAnchors({0.f, 0.f}, {1.f, 0.f});
        ct->SetPivot({0.5f, 0.f});
        ct->SetSizeDelta({0.f, 400.f});
        ct->SetAnchoredPosition({0.f, 0.f});
        engine::Prefab button("DifficultBtn", [](GameObject& b) {
            // Anchored to the middle of the column's bottom edge, as the menu works out each
            // button's height above that edge.
            b.GetTransform()->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
            b.GetTransform()->SetSize({560.f, 140.f});
            auto* image = b.AddComponent<engine::Image>();
            // The picture is white because the colour comes later: DifficultBtn gets this Image as
            // its background, and Init passes it one of the colours listed below.
            image->SetSprite("pictures/button_white.png", engine::SpriteBorder{40.f, 52.f, 40.f, 40.f});
            image->type = engine::Image::Type::Sliced;
            auto* btn = b.AddComponent<engine::Button>();
            btn->pressedScale = 0.94f;
            b.AddComponent<ButtonSound>("ui_click");
            // The name in the middle of the face, the current difficulty's check mark left of it.
            engine::Text* label = look::Label(&b, "Title", "", 60.f, {0.f, 10.f}, {360.f, 100.f}, "bold");
            label->wrap = false;
            label->shrinkToFit = true;
            engine::Image* mark =
                look::Picture(&b, "Mark", look::IconPicture("check"), {64.f, 64.f}, {-232.f, 12.f});
            b.AddComponent<DifficultBtn>()->SetParts(image, label, mark->GetGameObject());
        });
        menu->SetParts(
            SelectDifficultMenu::Parts{.popup = panel->GetTransform(),
                                       .btnTemplate = button,
                                       .buttonsParent = ct,
                                       .colors = {engine::Color::Rgb(0x4CCB6E), engine::Color::Rgb(0xF5B42A),
                                                  engine::Color::Rgb(0xF0565A)},
                                       .title = title});
        // These replace the component's defaults. With three difficulties of 140 the buttons start
        // at 20 + 30 = 50, 220 and 390. The highest ends at 530, the column is 530 + 30 = 560
        // high, and the panel 560 + 90 = 650.
        menu->_startBorder = 20.f;
        menu->_border = 30.f;
        menu->_headerSpace = 90.f;
        // Above zero, which turns the confirming stage on; at the default of 0 the callback would
        // run at once and the title would never show the choice.
        menu->_confirmSeconds = 0.6f;
        // The main menu is hidden while this pop-up is open, so closing without a choice has to
        // name it to bring it back.
        look::CloseButton(panel)->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName(
            "MainMenu");
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab MoreGamesMenuTemplate() {
    return engine::Prefab("MoreGamesMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<MoreGamesMenu>();
        // From the top: the ribbon, the list (four games without scrolling), the strip.
        GameObject* panel = look::Panel(&root, {940.f, 1330.f}, {0.f, -40.f});
        Localized(look::Title(panel, "strMoreGames"), "strMoreGames");

        GameObject* view = GameObject::Create("List", panel);
        // Four cells of 210, three gaps of 24 and 10 of padding at both ends make 932, just under
        // the 940 of the view. A fifth makes 1166 and has to be scrolled.
        view->GetTransform()->SetSize({820.f, 940.f});
        view->GetTransform()->SetAnchoredPosition({0.f, 75.f});
        // Invisible, but still a picture, so a drag that begins in a gap between two cells has
        // something to hit.
        view->AddComponent<engine::Image>()->SetColor(engine::Color{1.f, 1.f, 1.f, 0.f});
        view->AddComponent<engine::RectMask>();
        GameObject* content = GameObject::Create("Content", view);
        engine::RectTransform* ct = content->GetTransform();
        // Fixed to the view's top edge, with the pivot there as well, so the list starts at its
        // first game and grows downwards. The zero size delta means the view's full width; the
        // height comes from the size fitter.
        ct->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        ct->SetPivot({0.5f, 1.f});
        ct->SetSizeDelta({0.f, 0.f});
        auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = 24.f;
        column->childAlignment = engine::TextAnchor::UpperCenter;
        column->padding = engine::RectOffset{0.f, 0.f, 10.f, 10.f};
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::Fit::PreferredSize;
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(ct);
        scroll->horizontal = false;

        engine::Prefab cell("MoreGameCell", [](GameObject& c) {
            c.GetTransform()->SetSize({800.f, 210.f});
            // Needed besides SetSize because the column reads the cell's size from its layout
            // element.
            LayoutSize(&c, {800.f, 210.f});
            auto* bg = c.AddComponent<engine::Image>();
            bg->SetSprite("pictures/panel_inset.png", engine::SpriteBorder{30.f, 30.f, 30.f, 30.f});
            bg->type = engine::Image::Type::Sliced;
            c.AddComponent<engine::Button>()->pressedScale = 0.97f;
            engine::Image* icon = look::Picture(&c, "Icon", "", {170.f, 170.f}, {-290.f, 0.f});
            engine::Text* title = look::Label(&c, "Title", "", 54.f, {90.f, 20.f}, {540.f, 80.f}, "bold",
                                              look::Colors::Text, engine::TextAnchor::MiddleLeft);
            engine::Text* store =
                Localized(look::Label(&c, "Store", "strOpenInStore", 36.f, {90.f, -45.f}, {540.f, 50.f}, "",
                                      look::Colors::Secondary, engine::TextAnchor::MiddleLeft),
                          "strOpenInStore");
            // Takes the place of the store line, at the same height. Both are given to
            // MoreGameCell as whole objects, so that one can be shown without the other.
            GameObject* soon = GameObject::Create("ComingSoon", &c);
            soon->GetTransform()->SetSize({370.f, 60.f});
            soon->GetTransform()->SetAnchoredPosition({-5.f, -45.f});  // where the store line would be
            auto* badge = soon->AddComponent<engine::Image>();
            badge->SetSprite("pictures/button_orange.png", engine::SpriteBorder{40.f, 52.f, 40.f, 40.f});
            badge->type = engine::Image::Type::Sliced;
            badge->raycastTarget = false;
            // Here the English words are themselves the text key, unlike the "str" keys elsewhere.
            // Changing the wording means changing the key, in the strip's tag below as well.
            Localized(look::Label(soon, "Text", "Coming soon", 30.f, {0.f, 6.f}, {350.f, 56.f}, "bold"),
                      "Coming soon");
            c.AddComponent<MoreGameCell>()->SetParts(icon, title, soon, store->GetGameObject());
        });
        menu->SetParts(cell, scroll);

        // An endless strip of the same games under the list.
        GameObject* strip = GameObject::Create("Strip", panel);
        strip->GetTransform()->SetSize({820.f, 190.f});
        strip->GetTransform()->SetAnchoredPosition({0.f, -520.f});
        strip->AddComponent<engine::Image>()->SetColor(engine::Color{0.f, 0.f, 0.f, 0.18f});
        // The backdrop takes no pointer hits; the cells bring a picture and a button of their own.
        strip->GetComponent<engine::Image>()->raycastTarget = false;
        strip->AddComponent<engine::RectMask>();
        GameObject* row = GameObject::Create("Row", strip);
        // The row hangs on the strip's left edge with its pivot on its own left end, so its x is
        // simply the distance from that edge. The cells are anchored to the row's left end as
        // well, which is why its width of 10 does not matter.
        row->GetTransform()->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        row->GetTransform()->SetPivot({0.f, 0.5f});
        row->GetTransform()->SetSize({10.f, 170.f});
        engine::Prefab small("MoreGameStripCell", [](GameObject& c) {
            engine::RectTransform* t = c.GetTransform();
            t->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
            t->SetPivot({0.f, 0.5f});
            t->SetSize({184.f, 160.f});
            // An invisible picture over the whole cell, so a tap counts on all of its 184 x 160
            // and not just on the icon.
            c.AddComponent<engine::Image>()->SetColor(engine::Color{1.f, 1.f, 1.f, 0.f});
            c.AddComponent<engine::Button>()->pressedScale = 0.94f;
            // The icon, and under it (not over it) the tag of an announced game.
            engine::Image* icon = look::Picture(&c, "Icon", "", {116.f, 116.f}, {0.f, 20.f});
            GameObject* soon = GameObject::Create("ComingSoon", &c);
            soon->GetTransform()->SetSize({180.f, 42.f});
            // The icon's lower edge is at 20 - 58 = -38 and the tag covers -83 to -41, so 3 units
            // stay free between them.
            soon->GetTransform()->SetAnchoredPosition({0.f, -62.f});
            auto* tag = soon->AddComponent<engine::Image>();
            tag->SetSprite(look::ButtonPicture(look::ButtonColor::Orange),
                           engine::SpriteBorder{40.f, 52.f, 40.f, 40.f});
            tag->type = engine::Image::Type::Sliced;
            tag->raycastTarget = false;
            engine::Text* soonText =
                look::Label(soon, "Text", "Coming soon", 21.f, {0.f, 3.f}, {152.f, 36.f}, "bold");
            soonText->wrap = false;
            soonText->shrinkToFit = true;
            Localized(soonText, "Coming soon");
            // The same component as in the list, but a strip cell has no title and no store line:
            // the title is null and the last argument is left out. MoreGameCell must not count on
            // either.
            c.AddComponent<MoreGameCell>()->SetParts(icon, nullptr, soon);
        });
        auto* scrollStrip = strip->AddComponent<MoreGamesScroll>();
        scrollStrip->SetParts(row->GetTransform(), small);
        scrollStrip->_speed = 40.f;
        scrollStrip->_space = 12.f;

        engine::Button* close = look::CloseButton(panel);
        // Closing goes through the menu's own OnClickClose instead of a ButtonCloseMenu with a
        // fixed next menu. The captured pointer is to the component on this root, and the button
        // belongs to the same object tree.
        menu->AddedListenerToButton(close, [menu] { menu->OnClickClose(); });
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab RewardResourceMenuTemplate() {
    return engine::Prefab("RewardResourceMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<RewardResourceMenu>();
        // Shown over the menu that grants it (the wheel, the win menu), which stays below.
        menu->SetNeedHideOtherMenus(false);
        GameObject* panel = look::Panel(&root, {680.f, 620.f});
        look::Picture(panel, "Glow", "pictures/glow.png", {460.f, 460.f}, {0.f, 60.f})
            ->SetColor(engine::Color{1.f, 0.86f, 0.45f, 0.6f});
        // The coin and the "+0" are start values; both parts are given to the menu below, to show
        // what was granted.
        engine::Image* icon = look::Picture(panel, "Icon", "pictures/coin.png", {240.f, 240.f}, {0.f, 70.f});
        engine::Text* count = look::Display(look::Label(panel, "Count", "+0", 110.f, {0.f, -180.f},
                                                        {600.f, 140.f}, "display", look::Colors::Gold),
                                            3.f);
        menu->SetParts(icon, count);
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab LanguageMenuTemplate() {
    return engine::Prefab("LanguageMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<LanguageMenu>();
        GameObject* panel = look::Panel(&root, {940.f, 1400.f}, {0.f, -20.f});
        Localized(look::Title(panel, "strLanguage"), "strLanguage");
        GameObject* list = GameObject::Create("List", panel);
        // The list has no layout group: LanguageMenu places the cells by the cellStep given below.
        // Cells of 380 x 112 at steps of 400 x 128 leave gaps of 20 and 16. Two columns (780) and
        // seven rows (880) fit into 820 x 940, which is room for 14 languages.
        list->GetTransform()->SetSize({820.f, 940.f});
        list->GetTransform()->SetAnchoredPosition({0.f, 80.f});
        engine::Prefab cell("LanguageCell", [](GameObject& c) {
            c.GetTransform()->SetSize({380.f, 112.f});
            auto* bg = c.AddComponent<engine::Image>();
            bg->SetSprite("pictures/panel_inset.png", engine::SpriteBorder{30.f, 30.f, 30.f, 30.f});
            bg->type = engine::Image::Type::Sliced;
            c.AddComponent<engine::Button>()->pressedScale = 0.96f;
            engine::Text* title = look::Label(&c, "Title", "", 42.f, {-20.f, 0.f}, {290.f, 80.f}, "bold");
            title->wrap = false;
            engine::Image* mark =
                look::Picture(&c, "Selected", look::IconPicture("check"), {64.f, 64.f}, {150.f, 0.f});
            mark->SetColor(look::Colors::Gold);
            c.AddComponent<LanguageCell>()->SetParts(bg, title, mark->GetGameObject(),
                                                     engine::Color::Rgb(0x4CD07D),
                                                     engine::Color{1.f, 1.f, 1.f, 1.f});
        });
        engine::Button* select = look::TextButton(panel, "SelectButton",
                                                  ButtonStyle{.color = ButtonColor::Green,
                                                              .icon = "check",
                                                              .label = "strSelect",
                                                              .size = {560.f, 160.f},
                                                              .fontSize = 62.f},
                                                  {0.f, -540.f});
        Localized(select, "strSelect");
        menu->SetFirstFocus(select);  // the chosen language is marked already
        // Stands at the same place as the select button, so it appears where the player has just
        // tapped.
        engine::Image* loader =
            look::Picture(panel, "Loader", "pictures/sparkle.png", {120.f, 120.f}, {0.f, -540.f});
        loader->SetColor(look::Colors::Gold);
        loader->GetGameObject()->SetActive(false);  // shown only while a chosen language loads
        engine::Button* close = look::CloseButton(panel);
        // The close buttons are a list, here with one entry. This menu gets its buttons as parts
        // and handles them itself, so none of them carries a ButtonCloseMenu.
        menu->SetParts(LanguageMenu::Parts{.cellTemplate = cell,
                                           .cellsParent = list->GetTransform(),
                                           .closeBtns = {close},
                                           .selectBtn = select,
                                           .loaderIndicator = loader->GetGameObject(),
                                           .cellStep = {400.f, 128.f}});
        look::AddShowHideAnimation(root);
    });
}

}  // namespace tavik::menus::type1
