// A first start on the main scene: the main menu comes in quietly (a fade, no growth), and the
// language offer comes over it, the main menu staying on screen under the offer's backdrop; after
// the choice the main menu stays put, and a later language menu hides the menus below as usual.
#include <gtest/gtest.h>

#include "MainMenusFixture.h"
#include "engine/ui/Animator.h"
#include "menus/MenuLook.h"
#include "menus/type1/LanguageMenu.h"

namespace {

using tavik::SystemLanguage;
using tavik::menus::look::Entrance;
using tavik::menus::look::ShowHideController;
using tavik::menus::type1::LanguageCell;
using tavik::menus::type1::LanguageMenu;

class FirstStartTest : public menustest::MainMenusTest {
protected:
    const engine::AnimatorController* MainEntrance() {
        return menus->GetInstance("MainMenu")->GetAnimator()->GetController();
    }
};

TEST_F(FirstStartTest, TheLanguageOfferComesOverAQuietMainMenu) {
    ASSERT_FALSE(localization->IsUserSetLanguage());
    BuildMainMenus();
    EXPECT_EQ(MainEntrance(), ShowHideController(Entrance::Fade, "Content").get()) << "a quiet entrance";
    tavik::menus::MenusService::Show("LanguageMenu");  // as the first start's offer does
    Run(0.5f);
    EXPECT_TRUE(IsShown("LanguageMenu"));
    EXPECT_TRUE(IsShown("MainMenu")) << "left under the backdrop";

    LanguageCell* russian = nullptr;
    for (const auto& cell : Menu<LanguageMenu>()->Cells())
        if (cell && cell->Data() && cell->Data()->Id == SystemLanguage::Russian) russian = cell.Get();
    ASSERT_NE(russian, nullptr);
    Tap(russian->GetGameObject());
    Tap("LanguageMenu", "Panel/SelectButton");
    Run(0.5f);
    ASSERT_TRUE(localization->IsUserSetLanguage());
    EXPECT_FALSE(IsShown("LanguageMenu"));
    EXPECT_TRUE(IsShown("MainMenu"));
    EXPECT_EQ(MainEntrance(), ShowHideController(Entrance::Steady, "Content").get())
        << "shown while on screen: no second entrance";

    // Later: the language button hides the main menu, which grows in again as usual.
    Tap("MainMenu", "Content/Row/LanguageButton/Button");
    Run(0.5f);
    EXPECT_TRUE(IsShown("LanguageMenu"));
    EXPECT_FALSE(IsShown("MainMenu"));
    Tap("LanguageMenu", "Panel/SelectButton");
    Run(0.5f);
    EXPECT_TRUE(IsShown("MainMenu"));
    EXPECT_EQ(MainEntrance(), ShowHideController(Entrance::Grow, "Content").get());
}

TEST_F(FirstStartTest, APlayerWhoChoseALanguageSeesTheUsualEntrance) {
    localization->ChangeLanguage(SystemLanguage::English);
    ASSERT_TRUE(localization->IsUserSetLanguage());
    BuildMainMenus();
    EXPECT_EQ(MainEntrance(), ShowHideController(Entrance::Grow, "Content").get());
}

}  // namespace
