// The keyboard and the gamepad in the menus: which buttons the focus visits, in which order, where
// it starts, and what the keys do with it (MenuFocus).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainMenusFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/MenuFocus.h"

namespace {

using tavik::menus::BaseMenu;
using tavik::menus::MenuFocus;
using Names = std::vector<std::string>;

class KeyFocusTest : public menustest::MainMenusTest {
protected:
    void SetUp() override {
        MenuFocus::SetShown(false);
        BuildMainMenus(/*withRoundMenus=*/true);
        focus = menus->GetGameObject()->AddComponent<MenuFocus>();
        Frame();
    }
    void TearDown() override { MenuFocus::SetShown(false); }

    // A button's name: its object's, or its holder's for a captioned button or a settings switch
    // ("WheelButton", "Music"), whatever rows and columns the layout puts it in.
    static std::string PathOf(const engine::Button* b, const BaseMenu&) {
        const engine::GameObject* go = b->GetGameObject();
        if ((go->GetName() == "Button" || go->GetName() == "Switch") && go->GetTransform()->GetParent())
            go = go->GetTransform()->GetParent()->GetGameObject();
        return go->GetName();
    }
    Names Order(std::string_view menu) const {
        Names out;
        const BaseMenu* m = menus->GetInstance(menu);
        if (!m) return out;
        for (const engine::Button* b : MenuFocus::FocusOrder(*m)) out.push_back(PathOf(b, *m));
        return out;
    }
    std::string Focused() const {
        const engine::Button* b = focus->Focused();
        return b && MenuFocus::IsShown() ? PathOf(b, *menus->TopMenu()) : "(none)";
    }
    void Key(const char* name) {
        input.keys.push_back({name, true});
        Frame();
        input.keys.push_back({name, false});
        Run(0.5f);
    }

    MenuFocus* focus = nullptr;
};

TEST_F(KeyFocusTest, EveryMenuIsVisitedInReadingOrderFromItsMainButton) {
    struct Case {
        const char* menu;
        Names order;        // top to bottom, left to right
        const char* first;  // where the first key puts the focus
    };
    const Case cases[] = {
        {"MainMenu",
         {"StatisticsButton", "SettingsButton", "PlayButton", "DailyButton", "EndlessButton",
          "DifficultyButton", "WheelButton", "TutorialButton", "LanguageButton", "MoreGamesButton"},
         "PlayButton"},
        {"SettingsMenu",
         {"CloseButton", "Music", "Sound", "Vibration", "LanguageButton", "DisplayButton", "FreeCoinsButton",
          "PrivacyButton"},
         "Music"},
        {"PauseMenu",
         {"CloseButton", "Music", "Sound", "ResumeButton", "RestartButton", "HomeButton"},
         "ResumeButton"},
        {"SpinMenu", {"CloseButton", "SpinButton"}, "SpinButton"},
        {"TutorialMenu", {"CloseButton", "NextButton"}, "NextButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        Open(c.menu);
        EXPECT_EQ(Order(c.menu), c.order);
        MenuFocus::SetShown(false);
        Key("Down");  // the first key only shows the focus
        EXPECT_EQ(Focused(), c.first);
    }
}

TEST_F(KeyFocusTest, ListsAreReadRowByRowAndTheFocusScrollsIntoView) {
    // The language cells in two columns: the languages in menu order, then the select button
    // (the close button waits for a first choice).
    Open("LanguageMenu");
    Names titles;
    const BaseMenu* language = menus->GetInstance("LanguageMenu");
    for (const engine::Button* b : MenuFocus::FocusOrder(*language))
        if (auto* t = b->GetGameObject()->GetComponentInChildren<engine::Text>())
            titles.push_back(t->GetText());
    EXPECT_EQ(titles,
              (Names{"English", "Deutsch", "Français", "Español", "Italiano", "Português", "Nederlands",
                     "Polski", "Türkçe", "Русский", "日本語", "한국어", "简体中文", "Select"}));
    MenuFocus::SetShown(false);
    Key("Down");
    EXPECT_EQ(Focused(), "SelectButton");  // the current language is marked already
    Key("Escape");

    // The more-games list, its view made short enough to scroll: walking down it brings each cell
    // into view.
    Open("MoreGamesMenu");
    const BaseMenu* more = menus->GetInstance("MoreGamesMenu");
    auto* scroll = more->GetGameObject()->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    engine::RectTransform* listRt = scroll->GetViewport();
    listRt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 320.f);
    Run(0.3f);
    const std::vector<engine::Button*> order = MenuFocus::FocusOrder(*more);
    ASSERT_GE(order.size(), 4u);
    size_t cells = 0;
    while (cells + 1 < order.size() && order[cells + 1]->GetGameObject()->GetName() == "MoreGameCell")
        ++cells;
    ASSERT_LT(order[cells]->GetTransform()->WorldBounds().y, listRt->WorldBounds().y)
        << "the last cell starts out of view";
    for (size_t i = 1; i < order.size(); ++i) {
        if (order[i]->GetGameObject()->GetName() != "MoreGameCell") break;
        while (focus->Focused() != order[i]) Key("Down");
        Run(0.3f);
        const engine::Rect cell = order[i]->GetTransform()->WorldBounds();
        const engine::Rect list = listRt->WorldBounds();
        EXPECT_GE(cell.y, list.y - 1.f) << i;
        EXPECT_LE(cell.y + cell.h, list.y + list.h + 1.f) << i;
    }
}

TEST_F(KeyFocusTest, ArrowsStepAndWrapReturnPressesAndAPointerHidesTheFocus) {
    EXPECT_EQ(Focused(), "(none)");
    Key("Down");
    EXPECT_EQ(Focused(), "PlayButton");
    Key("Right");
    EXPECT_EQ(Focused(), "DailyButton");
    Key("Up");
    Key("Pad Up");
    EXPECT_EQ(Focused(), "SettingsButton");
    Key("Left");
    EXPECT_EQ(Focused(), "StatisticsButton");
    Key("Left");  // wraps around to the last
    EXPECT_EQ(Focused(), "MoreGamesButton");
    Key("Tab");
    Key("Tab");
    EXPECT_EQ(Focused(), "SettingsButton");
    Key("Return");
    ASSERT_EQ(menus->TopMenu(), menus->GetInstance("SettingsMenu"));
    // The new menu shows its focus at once, on its main button.
    EXPECT_EQ(Focused(), "Music");
    Tap("SettingsMenu", "Panel/Sound/Switch");
    EXPECT_EQ(Focused(), "(none)");
    EXPECT_FALSE(MenuFocus::IsShown());
}

TEST_F(KeyFocusTest, TheBackKeyOpensAMenuWithItsFocusShowing) {
    // Escape on the main menu asks whether to quit: Enter then stays (the dialog's first focus),
    // Left and Enter quit.
    Key("Escape");
    ASSERT_EQ(menus->TopMenu(), menus->GetInstance("QuitMenu"));
    EXPECT_EQ(Focused(), "StayButton");
    Key("Return");
    EXPECT_EQ(menus->TopMenu(), menus->GetInstance("MainMenu"));
    EXPECT_FALSE(engine.IsQuitRequested());
    Key("Escape");
    Key("Left");
    EXPECT_EQ(Focused(), "QuitButton");
    Key("Return");
    EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(KeyFocusTest, MenusThatLeaveTheKeysToTheRoundTakeNone) {
    Open("GameMenu");
    ASSERT_EQ(menus->TopMenu(), menus->GetInstance("GameMenu"));
    EXPECT_FALSE(MenuFocus::TakesKeys());
    Key("Return");
    EXPECT_EQ(Focused(), "(none)");
    EXPECT_TRUE(IsShown("GameMenu"));
    Open("PauseMenu");
    EXPECT_TRUE(MenuFocus::TakesKeys());
}

}  // namespace
