// The win menu's two claims through taps, the reward pop-up's grant and timing, and the continue
// button of the main menu.
#include <gtest/gtest.h>

#include "MainMenusFixture.h"
#include "core/scenes/SceneLoader.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/RoundModules.h"
#include "menus/type1/EndMenus.h"

namespace {

using tavik::GameEndReasonType;
using tavik::GameStateType;
using tavik::ResourceData;
using tavik::SceneData;
using tavik::menus::type1::RewardResourceMenu;
using tavik::menus::type1::WinMenu;

class EndMenusTest : public menustest::MainMenusTest {
protected:
    // A won round with the win menu on screen.
    void WinRound(bool withModule = false) {
        BuildTestRound(1, /*tryInterstitial=*/false);
        if (withModule) {
            auto module = std::make_shared<tavik::RewardResourceModule>("coin", 0);
            module->SetResourcesService(resources);
            Round()->RegistrGameModule(module);
            module->IncResource(12);  // earned while playing
        }
        Run(0.5f);
        Round()->End(GameStateType::Win, GameEndReasonType::Unknown);
        Run(2.f);
        ASSERT_TRUE(IsShown("WinMenu"));
    }
    engine::GameObject* WinPart(const char* path) {
        return Menu<WinMenu>()->GetGameObject()->FindByPath(path);
    }
    std::string Text(engine::GameObject* go) {
        return go ? go->GetComponent<engine::Text>()->GetText() : "?";
    }
};

TEST_F(EndMenusTest, ClaimPaysTheWinRewardOnceAndGoesHome) {
    WinRound();
    const double coins = resources->GetResourceValue("coin", 0);
    EXPECT_EQ(Text(WinPart("Panel/Coins/Value")), "20")
        << "the round has no reward module: the menu's own reward";
    EXPECT_EQ(Text(WinPart("Panel/ClaimX5Button/Content/Label")), "Collect x5")
        << "strCollectX with 5, capitalised";
    Tap(WinPart("Panel/ClaimButton"));
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 20.0);
    EXPECT_TRUE(tavik::SceneLoader::IsChanging()) << "to the main scene";
    Menu<WinMenu>()->OnClickClaim();
    Menu<WinMenu>()->OnClickClaimX3();
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 20.0) << "a second claim pays nothing";
}

TEST_F(EndMenusTest, MultipliedClaimPaysOnlyAfterACompletedAdvertisement) {
    WinRound();
    const double coins = resources->GetResourceValue("coin", 0);
    ASSERT_TRUE(ads->IsRewardAvailable());
    Tap(WinPart("Panel/ClaimX5Button"));
    ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
    Run(0.8f);
    engine::AdSimulator::PressClose();  // closed early
    Run(0.5f);
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins);
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    EXPECT_TRUE(IsShown("WinMenu"));

    for (int i = 0; i < 600 && !ads->IsRewardAvailable(); ++i) Frame();
    Tap(WinPart("Panel/ClaimX5Button"));
    WatchRewardedAdvertisement();
    EXPECT_TRUE(IsShown("RewardResourceMenu"));
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 100.0)
        << "20 x 5, granted by the pop-up";
    engine::GameObject* count = Menu<RewardResourceMenu>()->GetGameObject()->FindByPath("Panel/Count");
    EXPECT_EQ(Text(count), "+100");
    EXPECT_FALSE(tavik::SceneLoader::IsChanging()) << "the pop-up first";
    Menu<WinMenu>()->OnClickClaim();
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 100.0)
        << "the claim after it pays nothing";
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    Run(1.6f);
    EXPECT_TRUE(tavik::SceneLoader::IsChanging()) << "then the main scene";
}

TEST_F(EndMenusTest, WithARewardModuleTheMultipliedClaimAddsTheRest) {
    WinRound(/*withModule=*/true);
    const double coins = resources->GetResourceValue("coin", 0);
    EXPECT_EQ(Text(WinPart("Panel/Coins/Value")), "12");
    Tap(WinPart("Panel/ClaimX5Button"));
    WatchRewardedAdvertisement();
    // 12 were the player's already; x5 makes 60 in all, so 48 more, and the pop-up shows them.
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 48.0);
    EXPECT_EQ(Text(Menu<RewardResourceMenu>()->GetGameObject()->FindByPath("Panel/Count")), "+48");
}

TEST_F(EndMenusTest, NoAdvertisementShowsTheMessageAndKeepsTheWinMenu) {
    WinRound();
    NoRewardedAdvertisement();
    Tap(WinPart("Panel/ClaimX5Button"));
    EXPECT_TRUE(IsShown("TextMessageMenu"));
    EXPECT_TRUE(IsShown("WinMenu"));
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
}

TEST_F(EndMenusTest, RewardPopUpGrantsBeforeItsAnimationAndLeavesAfterOneAndAHalfSeconds) {
    BuildMainMenus();
    const double coins = resources->GetResourceValue("coin", 0);
    int ended = 0;
    double grantedAt = -1.0;
    resources->Store().OnChangeResource.Add(
        [&](const std::string&, double, engine::RectTransform*) { grantedAt = engine::Time::UnscaledTime(); },
        this);
    SceneData data;
    data["resource"] = ResourceData{"coin", 35.0};
    data["callbackEnd"] = tavik::Action([&] { ++ended; });
    const double shownAt = engine::Time::UnscaledTime();
    tavik::menus::MenusService::Show<RewardResourceMenu>(data);
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 35.0) << "granted inside the show";
    EXPECT_DOUBLE_EQ(grantedAt, shownAt);
    auto* menu = Menu<RewardResourceMenu>();
    EXPECT_TRUE(menu->GetAnimator()->IsEnabled()) << "its show animation starts after the grant";
    EXPECT_TRUE(IsShown("MainMenu")) << "over the menu that grants it";
    Run(1.45f);
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(ended, 0);
    Run(0.1f);
    EXPECT_FALSE(menu->IsShow());
    EXPECT_EQ(ended, 1) << "the callback runs once it hides";
    Run(2.f);
    EXPECT_EQ(ended, 1);
    resources->Store().OnChangeResource.RemoveOwner(this);

    Run(0.5f);
    tavik::menus::MenusService::Show<RewardResourceMenu>(SceneData{});
    EXPECT_TRUE(logs.Contains("Fail show RewardResourceMenu: not find key 'resource'"));
    EXPECT_FALSE(menu->IsShow()) << "an empty pop-up never shows";
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 35.0);
}

TEST_F(EndMenusTest, ContinueButtonOnlyForAStartedLevel) {
    for (bool started : {false, true}) {
        SCOPED_TRACE(started);
        resources->SetResource("level", 7.0);
        progress->ResetProgress(7);
        if (started) progress->SetProgress(7, "", tavik::LevelProgressType::Started);
        BuildMainMenus();
        engine::GameObject* button = At("MainMenu", "Content/Column/ContinueButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ActiveSelf(), started);
        if (started) {
            Tap(button);
            EXPECT_TRUE(tavik::SceneLoader::IsChanging());
            EXPECT_TRUE(progress->IsExistProgress(7, tavik::LevelProgressType::Started)) << "kept";
        }
        engine::GameObject::Destroy(menus->GetGameObject()->GetParent());
        Frame();
    }
}

}  // namespace
