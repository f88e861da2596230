#include "menus/type1/Type1Templates.h"

#include "core/SoundElement.h"
#include "core/TextLocalization.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/MenuButtons.h"
#include "menus/MenuLook.h"
#include "menus/type1/CoinBarMenu.h"
#include "menus/type1/LevelStartButtons.h"
#include "menus/type1/EndMenus.h"
#include "menus/type1/SimpleMenus.h"
#include "menus/type1/TutorialMenu.h"

namespace tavik::menus::type1 {

using engine::GameObject;
using engine::Vec2;
using look::ButtonColor;
using look::ButtonStyle;

namespace {

constexpr int kMainSceneIndex = 2;

// A flat-top hexagon cluster of cell pictures (centre and six around), as a logo.
void HexCluster(GameObject* parent, Vec2 centre, float scale) {
    static constexpr const char* kCells[7] = {"cell_yellow", "cell_red", "cell_orange", "cell_green",
                                             "cell_teal",   "cell_blue", "cell_purple"};
    const Vec2 offsets[7] = {{0.f, 0.f},     {0.f, 139.f},  {120.f, 69.5f}, {120.f, -69.5f},
                             {0.f, -139.f},  {-120.f, -69.5f}, {-120.f, 69.5f}};
    for (int i = 0; i < 7; ++i)
        look::Picture(parent, kCells[i], std::string("pictures/") + kCells[i] + ".png", Vec2{160.f, 139.f} * scale,
                      centre + offsets[i] * scale);
    look::Picture(parent, "Star", "pictures/target_0.png", Vec2{96.f, 96.f} * scale, centre);
}

engine::Image* GoldStar(GameObject* parent, const char* name, float size, Vec2 position, float rotation) {
    engine::Image* star = look::Picture(parent, name, "pictures/icon_star.png", {size, size}, position);
    star->SetColor(look::Colors::Gold);
    star->GetTransform()->SetLocalRotation(rotation);
    return star;
}

// The label shows the text of `key` in the current language and follows language changes.
engine::Text* Localized(engine::Text* label, const char* key, bool toUpperFirst = true) {
    tavik::TextLocalization::Attach(label, key, false, toUpperFirst);
    return label;
}
engine::Button* Localized(engine::Button* button, const char* key) {
    Localized(look::ButtonLabel(button), key);
    return button;
}

}  // namespace

engine::Prefab GameMenuTemplate() {
    return engine::Prefab("GameMenu", [](GameObject& root) {
        look::SetupMenuRoot(root, false);
        root.AddComponent<GameMenu>();
        engine::Button* pause = look::IconButton(&root, "PauseButton", ButtonColor::Blue, "pause", 128.f);
        engine::RectTransform* t = pause->GetTransform();
        t->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        t->SetPivot({0.f, 1.f});
        t->SetAnchoredPosition({36.f, -40.f});
        pause->GetGameObject()->AddComponent<ButtonOpenMenu>()->SetMenuName("PauseMenu");
        root.GetComponent<GameMenu>()->SetBackButton(pause);  // the back key pauses the round
        look::AddShowHideAnimation(root, "");
    });
}

engine::Prefab PauseMenuTemplate() {
    return engine::Prefab("PauseMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        root.AddComponent<PauseMenu>();
        GameObject* panel = look::Panel(&root, {820.f, 720.f});
        Localized(look::Title(panel, "strPaused"), "strPaused");
        engine::Button* resume = look::TextButton(
            panel, "ResumeButton", ButtonStyle{.color = ButtonColor::Green, .icon = "play", .label = "strResume"},
            {0.f, 60.f});
        Localized(resume, "strResume");
        resume->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName("GameMenu");
        engine::Button* home = look::TextButton(
            panel, "HomeButton", ButtonStyle{.color = ButtonColor::Blue, .icon = "home", .label = "strHome"},
            {0.f, -160.f});
        Localized(home, "strHome");
        home->GetGameObject()->AddComponent<ButtonGotoScene>(kMainSceneIndex);
        engine::Button* close = look::CloseButton(panel);
        close->GetGameObject()->AddComponent<ButtonCloseMenu>()->SetNextMenuName("GameMenu");
        root.GetComponent<PauseMenu>()->SetBackButton(close);
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab WinMenuTemplate() {
    return engine::Prefab("WinMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<WinMenu>();
        auto* sound = root.AddComponent<tavik::SoundElement>();
        sound->SetSoundId("win");
        menu->SetWinSound(sound);
        GameObject* panel = look::Panel(&root, {860.f, 900.f});
        Localized(look::Title(panel, "strLevelComplete"), "strLevelComplete");
        look::Picture(panel, "Glow", "pictures/glow.png", {520.f, 520.f}, {0.f, 170.f})
            ->SetColor(engine::Color{1.f, 0.86f, 0.45f, 0.55f});
        GoldStar(panel, "StarLeft", 150.f, {-205.f, 150.f}, 12.f);
        GoldStar(panel, "StarRight", 150.f, {205.f, 150.f}, -12.f);
        GoldStar(panel, "StarMiddle", 200.f, {0.f, 190.f}, 0.f);
        engine::Text* level = look::Label(panel, "LevelText", "", 60.f, {0.f, -20.f}, {700.f, 90.f}, "bold",
                                          look::Colors::Secondary);
        Localized(look::Label(panel, "Message", "strGreatJob", 48.f, {0.f, -100.f}, {700.f, 80.f}, "", look::Colors::Text),
                  "strGreatJob");
        engine::Button* claim = look::TextButton(
            panel, "ContinueButton", ButtonStyle{.color = ButtonColor::Green, .icon = "play", .label = "strContinue"},
            {0.f, -270.f});
        Localized(claim, "strContinue");
        menu->SetParts(level, claim);
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab LoseMenuTemplate() {
    return engine::Prefab("LoseMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<LoseMenu>();
        GameObject* panel = look::Panel(&root, {860.f, 940.f});
        Localized(look::Title(panel, "strOutOfSpace"), "strOutOfSpace");
        Localized(look::Label(panel, "Message", "strNoPieceFits", 54.f, {0.f, 240.f}, {760.f, 80.f}, "bold",
                              look::Colors::Text),
                  "strNoPieceFits");
        Localized(look::Label(panel, "Offer", "strLoseOffer", 44.f, {0.f, 115.f}, {700.f, 130.f}, "",
                              look::Colors::Secondary),
                  "strLoseOffer");
        engine::Button* reward = look::TextButton(
            panel, "RewardButton", ButtonStyle{.color = ButtonColor::Green, .icon = "video", .label = "strContinue"},
            {0.f, -80.f});
        engine::Button* home = look::TextButton(
            panel, "HomeButton", ButtonStyle{.color = ButtonColor::Blue, .icon = "home", .label = "strHome"},
            {0.f, -290.f});
        Localized(reward, "strContinue");
        Localized(home, "strHome");
        home->GetGameObject()->AddComponent<ButtonGotoScene>(kMainSceneIndex);
        menu->SetParts(reward);
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab TutorialMenuTemplate(std::string returnMenu) {
    return engine::Prefab("TutorialMenu", [returnMenu](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<TutorialMenu>();
        GameObject* panel = look::Panel(&root, {940.f, 1260.f});
        Localized(look::Title(panel, "strHowToPlay"), "strHowToPlay");
        engine::Image* image = look::Picture(panel, "StepImage", "pictures/tutorial_1.png", {780.f, 520.f}, {0.f, 210.f});
        engine::Text* text = look::Label(panel, "StepText", "", 48.f, {0.f, -170.f}, {780.f, 170.f}, "",
                                         look::Colors::Text);

        GameObject* dots = GameObject::Create("Dots", panel);
        dots->GetTransform()->SetSize({600.f, 48.f});
        dots->GetTransform()->SetAnchoredPosition({0.f, -310.f});
        auto* row = dots->AddComponent<engine::HorizontalLayoutGroup>();
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        row->spacing = 28.f;
        engine::Prefab dot("TutorialDot", [](GameObject& d) {
            d.GetTransform()->SetSize({30.f, 30.f});
            auto* img = d.AddComponent<engine::Image>();
            img->SetSprite("pictures/dot.png");
            img->SetColor(engine::Color{0.73f, 0.76f, 1.f, 0.45f});
            img->raycastTarget = false;
        });
        engine::Image* marker = look::Picture(panel, "CurrentDot", "pictures/dot.png", {44.f, 44.f});
        marker->SetColor(look::Colors::Gold);

        engine::Button* next = look::TextButton(
            panel, "NextButton", ButtonStyle{.color = ButtonColor::Green, .label = "strNext"}, {0.f, -460.f});
        engine::Button* close = look::CloseButton(panel);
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
        menu->SetNeedHideOtherMenus(false);
        GameObject* panel = look::Panel(&root, {860.f, 300.f}, {0.f, -620.f});
        engine::Text* text =
            look::Label(panel, "Text", "", 46.f, {0.f, 4.f}, {740.f, 200.f}, "bold", look::Colors::Text);
        menu->SetParts(text);
        look::AddShowHideAnimation(root, "Panel", 1.6f);
    });
}

engine::Prefab MainMenuTemplate() {
    return engine::Prefab("MainMenu", [](GameObject& root) {
        look::SetupMenuRoot(root, false);
        auto* menu = root.AddComponent<MainMenu>();
        menu->AddLinkMenuTemplate(CoinBarMenuTemplate());
        GameObject* content = GameObject::Create("Content", &root);
        content->GetTransform()->StretchToParent();

        HexCluster(content, {0.f, 560.f}, 0.95f);
        // The game's name as a display title: a soft halo, a dark rim and a deep drop shadow.
        look::Picture(content, "TitleGlow", "pictures/glow.png", {900.f, 300.f}, {0.f, 190.f})
            ->SetColor(engine::Color{0.45f, 0.55f, 1.f, 0.32f});
        engine::Text* title = look::Label(content, "Title", "Mirrun", 190.f, {0.f, 190.f}, {1000.f, 240.f}, "bold");
        title->outlineWidth = 9.f;
        title->outlineColor = engine::Color::Rgb(0x0B0E2C);
        title->shadowOffset = {0.f, -16.f};
        title->shadowColor = engine::Color{0.02f, 0.03f, 0.12f, 0.6f};
        Localized(look::Label(content, "Subtitle", "strSubtitle", 50.f, {0.f, 60.f}, {1000.f, 80.f}, "",
                              look::Colors::Secondary),
                  "strSubtitle", /*toUpperFirst=*/false);

        engine::Button* play = look::TextButton(
            content, "PlayButton",
            ButtonStyle{.color = ButtonColor::Green, .icon = "play", .label = "Level 1", .size = {700.f, 196.f},
                        .fontSize = 76.f},
            {0.f, -220.f});
        play->GetGameObject()->AddComponent<ButtonPlay>(OrderAssetType::Levels);
        engine::Button* endless = look::TextButton(
            content, "EndlessButton",
            ButtonStyle{.color = ButtonColor::Blue, .icon = "trophy", .label = "strEndless", .size = {700.f, 176.f},
                        .fontSize = 66.f},
            {0.f, -450.f});
        Localized(endless, "strEndless");
        endless->GetGameObject()->AddComponent<ButtonPlay>(OrderAssetType::Infinity);

        GameObject* best = GameObject::Create("Best", content);
        best->GetTransform()->SetSize({640.f, 80.f});
        best->GetTransform()->SetAnchoredPosition({0.f, -600.f});
        auto* bestRow = best->AddComponent<engine::HorizontalLayoutGroup>();
        bestRow->childAlignment = engine::TextAnchor::MiddleCenter;
        bestRow->spacing = 16.f;
        bestRow->childControlWidth = true;
        GameObject* crownHolder = GameObject::Create("Crown", best);
        crownHolder->GetTransform()->SetSize({64.f, 64.f});
        auto* le = crownHolder->AddComponent<engine::LayoutElement>();
        le->preferredWidth = le->minWidth = 64.f;
        engine::Image* crown = look::Picture(crownHolder, "Picture", "pictures/crown.png", {64.f, 64.f});
        crown->GetTransform()->StretchToParent();
        GameObject* bestTextGo = GameObject::Create("Value", best);
        bestTextGo->GetTransform()->SetSize({10.f, 70.f});
        auto* bestText = bestTextGo->AddComponent<engine::Text>();
        bestText->SetFont("bold");
        bestText->SetFontSize(52.f);
        bestText->SetColor(look::Colors::Gold);
        bestText->alignment = engine::TextAnchor::MiddleCenter;
        bestText->wrap = false;
        bestText->raycastTarget = false;
        bestText->SetText("Best 0");

        engine::Button* help = look::IconButton(content, "TutorialButton", ButtonColor::Orange, "question", 128.f);
        help->GetTransform()->SetAnchors({1.f, 1.f}, {1.f, 1.f});
        help->GetTransform()->SetPivot({1.f, 1.f});
        help->GetTransform()->SetAnchoredPosition({-36.f, -40.f});
        help->GetGameObject()->AddComponent<ButtonTutorial>();

        menu->SetParts(look::ButtonLabel(play), bestText);
        look::AddShowHideAnimation(root, "Content");
    });
}

void RegisterType1Templates() {
    for (engine::Prefab p : {GameMenuTemplate(), PauseMenuTemplate(), WinMenuTemplate(), LoseMenuTemplate(),
                             TutorialMenuTemplate(), TextMessageMenuTemplate(), MainMenuTemplate(),
                             CoinBarMenuTemplate()})
        engine::PrefabRegistry::Register(std::move(p));
}

}  // namespace tavik::menus::type1
