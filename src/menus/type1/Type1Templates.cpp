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
#include "menus/type1/SimpleMenus.h"
#include "menus/type1/TutorialMenu.h"
#include "util/OrientationLayout.h"

namespace tavik::menus::type1 {

using engine::GameObject;
using engine::Vec2;
using look::ButtonColor;
using look::ButtonStyle;

namespace {

constexpr int kMainSceneIndex = 2;

engine::Image* GoldStar(GameObject* parent, const char* name, float size, Vec2 position, float rotation) {
    engine::Image* star = look::Picture(parent, name, "pictures/icon_star.png", {size, size}, position);
    star->SetColor(look::Colors::Gold);
    star->GetTransform()->SetLocalRotation(rotation);
    return star;
}

}  // namespace

engine::Text* Localized(engine::Text* label, const char* key, bool toUpperFirst) {
    tavik::TextLocalization::Attach(label, key, false, toUpperFirst);
    return label;
}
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
        t->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        t->SetPivot({0.f, 1.f});
        t->SetAnchoredPosition({36.f, -40.f});
        // In landscape the round's header stands in a column right of the board (the right 1000
        // of a centred 1920-unit band): the button keeps to that column's top-left corner.
        root.AddComponent<OrientationLayout>()->AddLandscape(t, {.anchorMin = {0.5f, 1.f},
                                                                 .anchorMax = {0.5f, 1.f},
                                                                 .pivot = {0.f, 1.f},
                                                                 .sizeDelta = t->SizeDelta(),
                                                                 .anchoredPosition = {-60.f + 36.f, -40.f}});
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
        GameObject* panel = look::Panel(&root, {820.f, 720.f});
        Localized(look::Title(panel, "strPaused"), "strPaused");
        engine::Button* resume = look::TextButton(
            panel, "ResumeButton",
            ButtonStyle{.color = ButtonColor::Green, .icon = "play", .label = "strResume"}, {0.f, 60.f});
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
        menu->AddLinkMenuTemplate(CoinBarMenuTemplate());
        auto* sound = root.AddComponent<tavik::SoundElement>();
        sound->SetSoundId("win");
        menu->SetWinSound(sound);
        GameObject* panel = look::Panel(&root, {880.f, 1120.f});
        Localized(look::Title(panel, "strLevelComplete"), "strLevelComplete");
        look::Picture(panel, "Glow", "pictures/glow.png", {520.f, 520.f}, {0.f, 260.f})
            ->SetColor(engine::Color{1.f, 0.86f, 0.45f, 0.55f});
        GoldStar(panel, "StarLeft", 150.f, {-205.f, 240.f}, 12.f);
        GoldStar(panel, "StarRight", 150.f, {205.f, 240.f}, -12.f);
        GoldStar(panel, "StarMiddle", 200.f, {0.f, 280.f}, 0.f);
        engine::Text* level = look::Label(panel, "LevelText", "", 60.f, {0.f, 80.f}, {700.f, 90.f}, "bold",
                                          look::Colors::Secondary);
        engine::Text* difficult = look::Label(panel, "DifficultText", "", 40.f, {0.f, 20.f}, {700.f, 60.f},
                                              "", look::Colors::Secondary);
        // The coins of the round: coin and amount side by side, centred together.
        GameObject* coins = GameObject::Create("Coins", panel);
        coins->GetTransform()->SetSize({400.f, 110.f});
        coins->GetTransform()->SetAnchoredPosition({0.f, -70.f});
        engine::Image* coin = look::Picture(coins, "Coin", "pictures/coin.png", {96.f, 96.f});
        engine::Text* amount =
            look::Label(coins, "Value", "0", 76.f, {0.f, 0.f}, {200.f, 100.f}, "bold", look::Colors::Gold);
        amount->wrap = false;
        auto* coinsText = coins->AddComponent<TextWithIcon>();
        coinsText->Setup(coin, amount, true, 16.f, /*textFirst=*/false);
        engine::Button* claimX = look::TextButton(panel, "ClaimX5Button",
                                                  ButtonStyle{.color = ButtonColor::Orange,
                                                              .icon = "video",
                                                              .label = "strCollectX",
                                                              .size = {700.f, 168.f},
                                                              .fontSize = 58.f},
                                                  {0.f, -250.f});
        engine::Button* claim = look::TextButton(panel, "ClaimButton",
                                                 ButtonStyle{.color = ButtonColor::Green,
                                                             .icon = "check",
                                                             .label = "strClaim",
                                                             .size = {700.f, 150.f},
                                                             .fontSize = 58.f},
                                                 {0.f, -440.f});
        Localized(claim, "strClaim");
        menu->SetFirstFocus(claim);  // the keys start on the plain claim, not on a video
        menu->SetParts(WinMenu::Parts{.levelText = level,
                                      .difficultText = difficult,
                                      .coinsText = coinsText,
                                      .collectXText = look::ButtonLabel(claimX),
                                      .claimBtn = claim,
                                      .claimX3Btn = claimX});
        look::AddShowHideAnimation(root);
    });
}

engine::Prefab LoseMenuTemplate() {
    return engine::Prefab("LoseMenu", [](GameObject& root) {
        look::SetupMenuRoot(root);
        auto* menu = root.AddComponent<LoseMenu>();
        GameObject* panel = look::Panel(&root, {860.f, 1040.f});
        Localized(look::Title(panel, "strOutOfSpace"), "strOutOfSpace");
        engine::Text* message = Localized(look::Label(panel, "Message", "strNoPieceFits", 54.f, {0.f, 240.f},
                                                      {760.f, 80.f}, "bold", look::Colors::Text),
                                          "strNoPieceFits");
        // The endless round: score, best score and the mark of a new best (instead of the message).
        GameObject* score = GameObject::Create("Score", panel);
        score->GetTransform()->SetSize({760.f, 200.f});
        score->GetTransform()->SetAnchoredPosition({0.f, 290.f});
        engine::Text* scoreText = look::Label(score, "Value", "", 72.f, {0.f, 60.f}, {760.f, 90.f}, "bold");
        engine::Text* bestText =
            look::Label(score, "Best", "", 44.f, {0.f, -5.f}, {760.f, 60.f}, "bold", look::Colors::Gold);
        engine::Text* newBest = Localized(look::Label(score, "NewBest", "strNewBest", 40.f, {0.f, -60.f},
                                                      {760.f, 60.f}, "bold", look::Colors::Gold),
                                          "strNewBest");
        menu->SetScoreParts(score, scoreText, bestText, newBest->GetGameObject(), message->GetGameObject());
        Localized(look::Label(panel, "Offer", "strLoseOffer", 44.f, {0.f, 115.f}, {700.f, 130.f}, "",
                              look::Colors::Secondary),
                  "strLoseOffer");
        engine::Button* reward = look::TextButton(
            panel, "RewardButton",
            ButtonStyle{.color = ButtonColor::Green, .icon = "video", .label = "strContinue"}, {0.f, -80.f});
        Localized(reward, "strContinue");
        engine::Button* home = look::TextButton(
            panel, "HomeButton", ButtonStyle{.color = ButtonColor::Blue, .icon = "home", .label = "strHome"},
            {0.f, -290.f});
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
        engine::Image* image =
            look::Picture(panel, "StepImage", "pictures/tutorial_1.png", {780.f, 520.f}, {0.f, 210.f});
        engine::Text* text =
            look::Label(panel, "StepText", "", 48.f, {0.f, -170.f}, {780.f, 170.f}, "", look::Colors::Text);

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
        menu->SetKeyFocusable(false);  // a passing message: the keys stay with what is under it
        GameObject* panel = look::Panel(&root, {860.f, 300.f}, {0.f, -620.f});
        engine::Text* text =
            look::Label(panel, "Text", "", 46.f, {0.f, 4.f}, {740.f, 200.f}, "bold", look::Colors::Text);
        menu->SetParts(text);
        look::AddShowHideAnimation(root, "Panel", 1.6f);
    });
}

void RegisterType1Templates() {
    for (engine::Prefab p :
         {GameMenuTemplate(), PauseMenuTemplate(), WinMenuTemplate(), LoseMenuTemplate(),
          TutorialMenuTemplate(), TextMessageMenuTemplate(), MainMenuTemplate(), CoinBarMenuTemplate(),
          SettingsMenuTemplate(), SpinMenuTemplate(), SelectDifficultMenuTemplate(), MoreGamesMenuTemplate(),
          RewardResourceMenuTemplate(), LanguageMenuTemplate()})
        engine::PrefabRegistry::Register(std::move(p));
}

}  // namespace tavik::menus::type1
