// Display labels (titles and numbers): the rounded face thickened by an outline in the text's own
// colour; a language with a face of its own draws them with its bold face, not thickened further.
#include <gtest/gtest.h>

#include "MainMenusFixture.h"
#include "engine/ui/Text.h"

namespace {

using tavik::SystemLanguage;

class DisplayFaceTest : public menustest::MainMenusTest {};

TEST_F(DisplayFaceTest, ThickenedInTheDisplayFaceOnlyWhateverTheLanguage) {
    localization->ChangeLanguage(SystemLanguage::English);
    BuildMainMenus();
    // A localized label (the best score's "Best 0") and a bare number (the coin bar's).
    engine::Text* best = menus->GetInstance("MainMenu")
                             ->GetGameObject()
                             ->FindByPath("Content/Column/Best/Value")
                             ->GetComponent<engine::Text>();
    engine::Text* coins = menus->GetInstance("CoinBarMenu", true)
                              ->GetGameObject()
                              ->FindByPath("Bar/Value")
                              ->GetComponent<engine::Text>();
    for (engine::Text* t : {best, coins}) {
        EXPECT_EQ(t->GetFont(), "display");
        EXPECT_GT(t->outlineWidth, 0.f);
        EXPECT_EQ(t->outlineColor, t->GetColor());
    }
    for (SystemLanguage language : {SystemLanguage::Japanese, SystemLanguage::English}) {
        localization->ChangeLanguage(language);
        Run(0.1f);
        const bool own = language == SystemLanguage::Japanese;
        EXPECT_EQ(best->GetFont(), own ? "cjk-bold" : "display");
        EXPECT_EQ(best->outlineWidth > 0.f, !own) << "the CJK bold face is heavy enough";
        EXPECT_EQ(coins->GetFont(), "display") << "digits stay in the display face";
        EXPECT_GT(coins->outlineWidth, 0.f);
    }
}

}  // namespace
