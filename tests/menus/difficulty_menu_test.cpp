// The difficulty pop-up: the column's layout, one set of buttons per show, and the chosen
// difficulty reaching the round start as custom data through taps on the main menu.
#include <gtest/gtest.h>

#include "MainMenusFixture.h"
#include "core/scenes/SceneLoader.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameParams.h"
#include "menus/MenuLook.h"
#include "menus/type1/LevelStartButtons.h"

namespace {

using tavik::DifficultConfig;
using tavik::DifficultsConfig;
using tavik::SceneData;
using tavik::menus::type1::DifficultBtn;
using tavik::menus::type1::SelectDifficultMenu;

// Drives the difficulty pop-up in two settings. The first two tests build a small scene holding
// just that menu, feed it a data table and check layout, colours and callback; the later ones open
// it from the full main menu and follow a tap into the data of the pending scene change. The
// pop-up lists its buttons from the last difficulty up, so index 0 is hard (3) and index 2 is easy
// (1), and the index-based checks rest on that order. The remembered difficulty passes through the
// preferences, which are written before the menus are built when a test needs an earlier choice.
class DifficultyMenuTest : public menustest::MainMenusTest {
protected:
    // A scene whose pop-up has 100-unit buttons and the default borders.
    void BuildPopUp() {
        // The order matters here: the menus service needs a parent stretched over the canvas, and
        // its templates and parent must be set before a test calls Show.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* menusGo = engine::GameObject::Create("Menus", canvas);
        menusGo->GetTransform()->StretchToParent();
        menus = menusGo->AddComponent<tavik::menus::MenusService>();
        tavik::menus::MenusData data;
        // The templates are recipes: the lambda runs when an instance of the menu is made and
        // fills the empty root it is given. The part paths used by the tests, such as "Popup",
        // come from the names created in here.
        data._menusTemplates.push_back(engine::Prefab("SelectDifficultMenu", [](engine::GameObject& root) {
            tavik::menus::look::SetupMenuRoot(root, false);
            auto* menu = root.AddComponent<SelectDifficultMenu>();
            engine::GameObject* popup = engine::GameObject::Create("Popup", &root);
            // The height of 10 is a throwaway value. The layout test expects 440 afterwards, so a
            // pop-up that never fitted itself to its buttons would be noticed, while the width of
            // 600 has to survive.
            popup->GetTransform()->SetSize({600.f, 10.f});
            engine::Prefab button("DifficultBtn", [](engine::GameObject& b) {
                // Both anchors sit at the middle of the parent's bottom edge, so a button's
                // anchored y is measured upwards from the bottom of the pop-up.
                b.GetTransform()->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
                b.GetTransform()->SetSize({400.f, 100.f});
                auto* image = b.AddComponent<engine::Image>();
                b.AddComponent<engine::Button>();
                engine::GameObject* t = engine::GameObject::Create("Title", &b);
                b.AddComponent<DifficultBtn>()->SetParts(image, t->AddComponent<engine::Text>());
            });
            // Two colours for three difficulties, so the layout test also covers the list running
            // out. The pop-up is both the resized panel and the parent of the buttons, which is
            // why its child count equals the number of buttons.
            menu->SetParts({.popup = popup->GetTransform(),
                            .btnTemplate = button,
                            .buttonsParent = popup->GetTransform(),
                            .colors = {engine::Color::Rgb(0xFF0000), engine::Color::Rgb(0x00FF00)}});
        }));
        menus->SetMenusData(std::move(data));
        menus->SetMenusParent(menusGo->GetTransform());
        Frame();
    }
    // Makes the data a caller passes to Show: the difficulties, the place of the pop-up and the
    // function that receives the chosen number. A test can overwrite one entry before showing, as
    // the null case does.
    SceneData Table(std::function<void(int)> callback) {
        SceneData data;
        // The cast fixes the type of the stored entry as a pointer to const; the null case stores
        // the same type, so the two differ in value alone.
        data["difficults"] =
            static_cast<const DifficultsConfig*>(config->GetCustomConfig<DifficultsConfig>());
        data["position"] = engine::Vec2{540.f, 700.f};
        data["callback"] = std::move(callback);
        return data;
    }
};

TEST_F(DifficultyMenuTest, ButtonsStandInAColumnFirstDifficultyOnTop) {
    BuildPopUp();
    // Declared outside the loop because the callback holds it by reference and is called after the
    // loop has ended, by the tap at the end of the test.
    std::vector<int> chosen;
    // The second pass is the one that finds leftovers: if the buttons of the first show were kept,
    // the counts below would be six instead of three.
    for (int show = 0; show < 2; ++show) {
        tavik::menus::MenusService::Show<SelectDifficultMenu>(Table([&](int n) { chosen.push_back(n); }));
        Frame();
        auto* menu = Menu<SelectDifficultMenu>();
        ASSERT_EQ(menu->Buttons().size(), 3u) << "one set of buttons per show";
        engine::RectTransform* popup = menu->GetGameObject()->FindByPath("Popup")->GetTransform();
        EXPECT_EQ(popup->GetGameObject()->ChildCount(), 3u) << "the buttons of the earlier show are gone";
        // Three buttons of 100 make 300 and the two gaps of 20 between them 40; the remaining 100
        // of the 440 are the borders above and below. The gap follows from the positions below,
        // 120 apart for buttons 100 high.
        EXPECT_FLOAT_EQ(popup->Size().y, 440.f);
        EXPECT_FLOAT_EQ(popup->Size().x, 600.f) << "the column keeps its width";
        EXPECT_EQ(popup->WorldPosition(), (engine::Vec2{540.f, 700.f}));
        // Built from the last difficulty up: y = 130 (hard), 250 (normal), 370 (easy).
        struct Expect {
            int number;
            float y;
            // The colour goes by the place in the list of difficulties, not by the place in the
            // column. Hard is at list index 2, and with two colours it wraps round to index 0,
            // red; normal is at index 1, green; easy is at index 0, red again.
            engine::Color color;
        } expected[] = {{3, 130.f, engine::Color::Rgb(0xFF0000)},
                        {2, 250.f, engine::Color::Rgb(0x00FF00)},
                        {1, 370.f, engine::Color::Rgb(0xFF0000)}};
        for (size_t i = 0; i < 3; ++i) {
            DifficultBtn* b = menu->Buttons()[i].Get();
            EXPECT_EQ(b->Config().Number, expected[i].number);
            EXPECT_FLOAT_EQ(b->GetTransform()->AnchoredPosition().y, expected[i].y);
            EXPECT_EQ(b->GetComponent<engine::Image>()->GetColor(), expected[i].color)
                << "colours by list index";
        }
    }
    // A tap on the top button calls back with its number; the pop-up stays.
    Tap(Menu<SelectDifficultMenu>()->Buttons()[2]->GetGameObject());
    // Exactly one entry also proves that neither show called back by itself.
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_TRUE(IsShown("SelectDifficultMenu"));
}

TEST_F(DifficultyMenuTest, WithoutDifficultiesThePopUpIsPlacedAndKeepsItsCallback) {
    BuildPopUp();
    int called = 0;
    SceneData data = Table([&](int) { ++called; });
    // A typed null pointer, so the key is present and holds a pointer of the usual type. This is
    // the case of a missing configuration, not of a missing key.
    data["difficults"] = static_cast<const DifficultsConfig*>(nullptr);
    tavik::menus::MenusService::Show<SelectDifficultMenu>(data);
    EXPECT_TRUE(logs.Contains("SelectDifficultMenu: DifficultsConfig is null"));
    auto* menu = Menu<SelectDifficultMenu>();
    EXPECT_TRUE(menu->Buttons().empty());
    EXPECT_EQ(menu->GetGameObject()->FindByPath("Popup")->GetTransform()->WorldPosition(),
              (engine::Vec2{540.f, 700.f}));
    // There is no button to tap, so the click handler is called directly with a hand-made
    // difficulty. The count shows that the callback was stored even though the list was null.
    menu->OnClickDifficultBtn(DifficultConfig{2, ""});
    EXPECT_EQ(called, 1);
}

// The main menu's pop-up: the current difficulty is marked (the middle one before any choice), a
// choice is shown (marked, the others dimmed and deaf, its name in the title) before the round
// starts with it, and the next show marks it.
TEST_F(DifficultyMenuTest, TheChosenDifficultyIsShownThenStartsTheCurrentLevelAfresh) {
    // Level 6 is the current one and has a started round, so the end of the test can tell that the
    // round was reset and that the start carries this level number.
    resources->SetResource("level", 6.0);
    progress->SetProgress(6, "", tavik::LevelProgressType::Started);
    BuildMainMenus();
    Tap("MainMenu", "Content/Column/DifficultyButton");
    ASSERT_TRUE(IsShown("SelectDifficultMenu"));
    Run(0.4f);
    auto* menu = Menu<SelectDifficultMenu>();
    ASSERT_EQ(menu->Buttons().size(), 3u);
    // Reads the marks anew at each call, in button order: hard, normal, easy. The same lambda
    // therefore serves before and after the tap.
    auto marks = [&] {
        std::vector<bool> out;
        for (const auto& b : menu->Buttons()) out.push_back(b->IsMarked());
        return out;
    };
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false})) << "normal, before any choice";
    EXPECT_EQ(menu->Buttons()[0]->GetComponentInChildren<engine::Text>()->GetText(),
              localization->GetStrById("difficulty_hard"));
    engine::Text* title =
        menu->GetGameObject()->FindByPath("Panel/Ribbon/Title")->GetComponent<engine::Text>();
    const std::string question = title->GetText();

    Tap(menu->Buttons()[0]->GetGameObject());  // the lowest: hard
    EXPECT_FALSE(tavik::SceneLoader::IsChanging()) << "the choice is shown first";
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(title->GetText(), localization->GetStrById("difficulty_hard"));
    EXPECT_FALSE(menu->Buttons()[2]->GetComponent<engine::Button>()->IsInteractable());
    Tap(menu->Buttons()[2]->GetGameObject());  // easy, too late
    // Long enough for the shown choice to turn into a scene change, which had not begun right
    // after the tap.
    Run(0.7f);
    EXPECT_FALSE(progress->IsExistProgress(6, tavik::LevelProgressType::Started)) << "reset before the start";
    ASSERT_TRUE(tavik::SceneLoader::IsChanging());
    // The parameters are read from the data waiting for the next scene, so this must happen while
    // the change is still under way. The lookup gives null when it finds no such entry, hence the
    // check before use.
    const auto* params =
        tavik::TryGetData<tavik::GameParams>(tavik::SceneLoader::PendingData(), "gameParams");
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->LevelNumber, 6);
    EXPECT_EQ(params->OrderType, tavik::OrderAssetType::Levels);
    ASSERT_TRUE(params->CustomData.has_value());
    const int* difficult = tavik::TryGetData<int>(*params->CustomData, "difficult");
    ASSERT_NE(difficult, nullptr);
    // Still 3 and not 1: the late tap on easy neither replaced the choice nor started a second
    // one.
    EXPECT_EQ(*difficult, 3);

    EXPECT_EQ(engine::Preferences::GetInt("Difficulty"), 3) << "the choice is remembered";
}

// The difficulty chosen last is the one marked; the back key while a choice is shown starts
// nothing, and the next show asks afresh.
TEST_F(DifficultyMenuTest, TheLastChoiceIsMarkedAndTheBackKeyCancelsAShownChoice) {
    // Stored before the menus are built, standing for a choice made in an earlier session.
    engine::Preferences::SetInt("Difficulty", 1);
    BuildMainMenus();
    Tap("MainMenu", "Content/Column/DifficultyButton");
    Run(0.4f);
    auto* menu = Menu<SelectDifficultMenu>();
    ASSERT_EQ(menu->Buttons().size(), 3u);
    EXPECT_TRUE(menu->Buttons()[2]->IsMarked()) << "easy, chosen last";
    EXPECT_FALSE(menu->Buttons()[1]->IsMarked());
    Tap(menu->Buttons()[1]->GetGameObject());
    ASSERT_TRUE(menu->IsConfirming());
    menu->ClickBackButton();
    // Longer than the 0.7 seconds after which a confirmed choice has started its round in the test
    // above, so a start that was still pending would show up here.
    Run(1.f);
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    EXPECT_TRUE(IsShown("MainMenu"));
    Tap("MainMenu", "Content/Column/DifficultyButton");
    Run(0.4f);
    EXPECT_FALSE(menu->IsConfirming());
    // Easy and not normal: the cancelled choice was not taken as the last one. The same menu
    // object is checked again, so these lines also show that the marks, the buttons and the title
    // were put back.
    EXPECT_TRUE(menu->Buttons()[2]->IsMarked());
    EXPECT_TRUE(menu->Buttons()[0]->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(
        menu->GetGameObject()->FindByPath("Panel/Ribbon/Title")->GetComponent<engine::Text>()->GetText(),
        localization->GetStrById("strChooseDifficulty"));
}

}  // namespace
