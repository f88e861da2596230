// The win menu's two claims and the lose menu's continuation through taps, the back key on the end
// menus, the tutorial's pages, the reward pop-up's grant and timing, and the continue button of
// the main menu.
#include <gtest/gtest.h>

#include "MainMenusFixture.h"
#include "core/scenes/SceneLoader.h"
#include "core/sound/SoundsAndVibroService.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameParams.h"
#include "game/RoundModules.h"
#include "menus/type1/EndMenus.h"
#include "menus/type1/SimpleMenus.h"
#include "menus/type1/TutorialMenu.h"

namespace {

using tavik::GameEndReasonType;
using tavik::GameStateType;
using tavik::ResourceData;
using tavik::SceneData;
using tavik::menus::type1::LoseMenu;
using tavik::menus::type1::RewardResourceMenu;
using tavik::menus::type1::TutorialMenu;
using tavik::menus::type1::WinMenu;

// Plays rounds to a win or a loss and then works the menus that follow by taps, the back key and
// simulated advertisements. The helpers bring a round to its end menu; a test then notes the coin
// balance, acts, and compares the balance with what the action should have paid. Where an action
// leaves the scene, the pending scene change is inspected rather than the scene it leads to. Time
// passes only through the frames a test runs, so the order of taps, waits and checks is part of
// what is tested. Tests that build several rounds or menus remove or leave the earlier ones first.
class EndMenusTest : public menustest::MainMenusTest {
protected:
    // A won round with the win menu on screen.
    void WinRound(bool withModule = false) {
        BuildTestRound(1, /*tryInterstitial=*/false);
        if (withModule) {
            // The module has to be given the resources service and registered with the round
            // before it earns anything. The 12 it earns then replaces the menu's own reward of 20.
            auto module = std::make_shared<tavik::RewardResourceModule>("coin", 0);
            module->SetResourcesService(resources);
            Round()->RegistrGameModule(module);
            module->IncResource(12);  // earned while playing
        }
        // Lets the round get going before it is ended; the longer wait afterwards gives the win
        // menu time to appear.
        Run(0.5f);
        Round()->End(GameStateType::Win, GameEndReasonType::Unknown);
        Run(2.f);
        // A failed ASSERT leaves just this helper, and the calling test goes on after it.
        ASSERT_TRUE(IsShown("WinMenu"));
    }
    // A lost round with the lose menu on screen.
    void LoseRound(tavik::OrderAssetType order = tavik::OrderAssetType::Levels) {
        // The order type is passed on because the lose menu offers its retry button according to
        // it.
        BuildTestRound(1, /*tryInterstitial=*/false, order);
        Run(0.5f);
        Round()->End(GameStateType::Lose, GameEndReasonType::Unknown);
        Run(2.f);
        ASSERT_TRUE(IsShown("LoseMenu"));
    }
    // One press and release of the back key.
    void Back() {
        // Press and release go into separate frames, so the key is seen going down and then up.
        input.keys.push_back({"Escape", true});
        Frame();
        input.keys.push_back({"Escape", false});
        Frame();
    }
    engine::GameObject* WinPart(const char* path) {
        return Menu<WinMenu>()->GetGameObject()->FindByPath(path);
    }
    std::string Text(engine::GameObject* go) {
        // A missing part gives "?", so the comparison in the test fails with a readable text
        // instead of a crash on a null pointer.
        return go ? go->GetComponent<engine::Text>()->GetText() : "?";
    }
    // The round the scene change under way will start (none when it is not a round).
    std::optional<tavik::GameParams> Starting() const {
        // No change under way and a change to a scene without round parameters both give an empty
        // result. The parameters are returned as a copy, so a test can keep them after the loader
        // has moved on.
        if (!tavik::SceneLoader::IsChanging()) return std::nullopt;
        const auto* p = tavik::TryGetData<tavik::GameParams>(tavik::SceneLoader::PendingData(), "gameParams");
        return p ? std::optional<tavik::GameParams>(*p) : std::nullopt;
    }
};

TEST_F(EndMenusTest, ClaimPaysTheWinRewardOnceAndGoesHome) {
    WinRound();
    // Read after the win, so whatever the round itself paid is already in it and the differences
    // below come from the claim alone.
    const double coins = resources->GetResourceValue("coin", 0);
    EXPECT_EQ(Text(WinPart("Panel/Coins/Value")), "20")
        << "the round has no reward module: the menu's own reward";
    EXPECT_EQ(Text(WinPart("Panel/Buttons/ClaimX5Button/Content/Label")), "Collect x5")
        << "strCollectX with 5, capitalised";
    tavik::menus::BaseMenu* bar = menus->GetInstance("CoinBarMenu", true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShow()) << "the win menu's coin bar";
    Tap(WinPart("Panel/Buttons/ClaimButton"));
    // The balance rises at the tap, before the icons land; the flight is for show, and just the
    // scene change waits for it.
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 20.0);
    EXPECT_GT(fly->GetGameObject()->GetComponentsInChildren<tavik::menus::FlyIcon>().size(), 0u)
        << "the coins fly from the button";
    EXPECT_FALSE(tavik::SceneLoader::IsChanging()) << "not before they have arrived";
    Run(WinMenu::ClaimFlySeconds + 0.1f);
    EXPECT_TRUE(fly->GetGameObject()->GetComponentsInChildren<tavik::menus::FlyIcon>().empty());
    EXPECT_TRUE(tavik::SceneLoader::IsChanging()) << "to the main scene";
    // Calls the handlers directly, since the question is whether the menu itself refuses a second
    // claim, whatever state its buttons are in.
    Menu<WinMenu>()->OnClickClaim();
    Menu<WinMenu>()->OnClickClaimX3();
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 20.0) << "a second claim pays nothing";
}

TEST_F(EndMenusTest, MultipliedClaimPaysOnlyAfterACompletedAdvertisement) {
    WinRound();
    const double coins = resources->GetResourceValue("coin", 0);
    ASSERT_TRUE(ads->IsRewardAvailable());
    Tap(WinPart("Panel/Buttons/ClaimX5Button"));
    ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
    // Shorter than the advertisement's countdown, so closing it now earns nothing.
    Run(0.8f);
    engine::AdSimulator::PressClose();  // closed early
    Run(0.5f);
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins);
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    EXPECT_TRUE(IsShown("WinMenu"));

    // Waits for the next advertisement to load, but for 600 frames at most, so a load that never
    // comes fails the test instead of hanging it. That the second tap works shows that the
    // broken-off attempt did not use up the claim.
    for (int i = 0; i < 600 && !ads->IsRewardAvailable(); ++i) Frame();
    Tap(WinPart("Panel/Buttons/ClaimX5Button"));
    Run(2.2f);  // the countdown ends: the reward is earned, the advertisement still on screen
    ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 100.0) << "20 x 5, granted when earned";
    EXPECT_FALSE(IsShown("RewardResourceMenu")) << "not shown behind the advertisement";
    engine::AdSimulator::PressClose();
    // The pop-up is held back until the advertisement has gone, so it is looked for after the
    // close has been processed.
    Frame();
    Frame();
    EXPECT_TRUE(IsShown("RewardResourceMenu")) << "once it has closed";
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 100.0)
        << "the pop-up grants nothing more";
    EXPECT_GT(fly->GetGameObject()->GetComponentsInChildren<tavik::menus::FlyIcon>().size(), 0u)
        << "its coins fly to the bar";
    engine::GameObject* count = Menu<RewardResourceMenu>()->GetGameObject()->FindByPath("Panel/Count");
    EXPECT_EQ(Text(count), "+100");
    EXPECT_FALSE(tavik::SceneLoader::IsChanging()) << "the pop-up first";
    // The plain claim shares its single use with the multiplied one, so pressing it behind the
    // pop-up neither pays the 20 nor leaves early.
    Menu<WinMenu>()->OnClickClaim();
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 100.0)
        << "the claim after it pays nothing";
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    // Just over the one and a half seconds the pop-up stays, after which its end leads on to the
    // main scene.
    Run(1.6f);
    EXPECT_TRUE(tavik::SceneLoader::IsChanging()) << "then the main scene";
}

TEST_F(EndMenusTest, WithARewardModuleTheMultipliedClaimAddsTheRest) {
    WinRound(/*withModule=*/true);
    // Taken after the win, with the 12 coins of the module already paid out; the claim has to add
    // only the difference.
    const double coins = resources->GetResourceValue("coin", 0);
    EXPECT_EQ(Text(WinPart("Panel/Coins/Value")), "12");
    Tap(WinPart("Panel/Buttons/ClaimX5Button"));
    WatchRewardedAdvertisement();
    // 12 were the player's already; x5 makes 60 in all, so 48 more, and the pop-up shows them.
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 48.0);
    EXPECT_EQ(Text(Menu<RewardResourceMenu>()->GetGameObject()->FindByPath("Panel/Count")), "+48");
}

TEST_F(EndMenusTest, NoAdvertisementShowsTheMessageAndKeepsTheWinMenu) {
    WinRound();
    // Must come before the tap, as the button then finds nothing to show.
    NoRewardedAdvertisement();
    Tap(WinPart("Panel/Buttons/ClaimX5Button"));
    EXPECT_TRUE(IsShown("TextMessageMenu"));
    EXPECT_TRUE(IsShown("WinMenu"));
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
}

TEST_F(EndMenusTest, RewardPopUpGrantsBeforeItsAnimationAndLeavesAfterOneAndAHalfSeconds) {
    BuildMainMenus();
    const double coins = resources->GetResourceValue("coin", 0);
    int ended = 0;
    double grantedAt = -1.0;
    // Notes the moment the balance changes. The listener is registered under this test as its
    // owner so that it can be taken off again by that owner.
    resources->Store().OnChangeResource.Add(
        [&](const std::string&, double, engine::RectTransform*) { grantedAt = engine::Time::UnscaledTime(); },
        this);
    SceneData data;
    data["resource"] = ResourceData{"coin", 35.0};
    data["callbackEnd"] = tavik::Action([&] { ++ended; });
    const double shownAt = engine::Time::UnscaledTime();
    tavik::menus::MenusService::Show<RewardResourceMenu>(data);
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 35.0) << "granted inside the show";
    // No frame runs between the two readings, so equal times mean that the grant happened within
    // the Show call and not in a later update.
    EXPECT_DOUBLE_EQ(grantedAt, shownAt);
    auto* menu = Menu<RewardResourceMenu>();
    EXPECT_TRUE(menu->GetAnimator()->IsEnabled()) << "its show animation starts after the grant";
    EXPECT_TRUE(IsShown("MainMenu")) << "over the menu that grants it";
    // Together with the next wait this brackets the time on screen: at 1.45 seconds the pop-up is
    // still there, at 1.55 it has gone.
    Run(1.45f);
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(ended, 0);
    Run(0.1f);
    EXPECT_FALSE(menu->IsShow());
    EXPECT_EQ(ended, 1) << "the callback runs once it hides";
    // Guards against the callback being run again after the pop-up has closed.
    Run(2.f);
    EXPECT_EQ(ended, 1);
    // The listener writes to a local variable of this test, so it has to go before that variable
    // does.
    resources->Store().OnChangeResource.RemoveOwner(this);

    Run(0.5f);
    // Without the resource there is nothing to grant or show: the attempt is logged, the menu
    // stays hidden and the balance is untouched.
    tavik::menus::MenusService::Show<RewardResourceMenu>(SceneData{});
    EXPECT_TRUE(logs.Contains("Fail show RewardResourceMenu: not find key 'resource'"));
    EXPECT_FALSE(menu->IsShow()) << "an empty pop-up never shows";
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 35.0);
}

TEST_F(EndMenusTest, ContinueButtonOnlyForAStartedLevel) {
    // The started case comes last on purpose of order: its tap begins a scene change, and no
    // further pass has to run with that change pending.
    for (bool started : {false, true}) {
        SCOPED_TRACE(started);
        resources->SetResource("level", 7.0);
        // Clears the level first, so each pass begins from the same state and the flag alone
        // decides whether a started round exists.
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
        // Removes the whole canvas, so the next pass builds its menus from nothing; the frame
        // after it lets the removal take effect.
        engine::GameObject::Destroy(menus->GetGameObject()->GetParent());
        Frame();
    }
}

TEST_F(EndMenusTest, LoseMenuContinuesTheSameRoundOnlyAfterACompletedAdvertisement) {
    struct Case {
        const char* name;
        // The times lie on either side of the advertisement's countdown: 2.2 seconds earns the
        // reward, 0.8 does not.
        float watched;   // seconds of the advertisement before it is closed
        bool byBackKey;  // closed with the back key instead of its close button
        bool continues;
    };
    const Case cases[] = {
        {"watched to its end", 2.2f, false, true},
        {"closed early", 0.8f, false, false},
        {"closed early with the back key", 0.8f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoseRound();
        // Kept to compare with the round found after the advertisement, since a restarted round
        // would be another object.
        gametest::TestGame* round = Round();
        ASSERT_TRUE(ads->IsRewardAvailable());
        Tap(Menu<LoseMenu>()->GetGameObject()->FindByPath("Panel/Buttons/RewardButton"));
        ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
        Run(c.watched);
        if (c.byBackKey) {
            Back();
            EXPECT_FALSE(engine::AdSimulator::IsFullScreenShowing()) << "the key closes the advertisement";
        } else {
            ASSERT_TRUE(engine::AdSimulator::PressClose());
        }
        Run(1.f);
        EXPECT_EQ(Round(), round) << "the same round, not a new one";
        // Counts the continuations, so a reward delivered twice would be caught as well as one not
        // delivered.
        EXPECT_EQ(round->continuations, c.continues ? 1 : 0);
        EXPECT_EQ(round->GameState, c.continues ? GameStateType::Play : GameStateType::Lose);
        EXPECT_EQ(IsShown("LoseMenu"), !c.continues);
        EXPECT_EQ(IsShown("GameMenu"), c.continues);
        // A lost round stays paused behind its menu; continuing has to release the pause too, or
        // the game menu would be shown over a round that stands still.
        EXPECT_EQ(round->IsPause(), !c.continues);
        // The view's canvas and the checker belong to this round. Both go before the next pass
        // builds its own.
        engine::Object::Destroy(view->GetGameObject()->GetParent());
        engine::Object::Destroy(checker->GetGameObject());
        Run(3.f);  // the next advertisement loads
    }
}

// The end menus wait for a choice and the reward pop-up closes by itself: the back key does nothing.
TEST_F(EndMenusTest, TheBackKeyLeavesTheEndMenusAndTheRewardPopUpOnScreen) {
    WinRound();
    Back();
    EXPECT_TRUE(IsShown("WinMenu"));
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    // Clears away the won round, so that the lost one below is built into an empty scene.
    engine::Object::Destroy(view->GetGameObject()->GetParent());
    engine::Object::Destroy(checker->GetGameObject());
    Frame();

    LoseRound();
    const double coins = resources->GetResourceValue("coin", 0);
    Back();
    EXPECT_TRUE(IsShown("LoseMenu"));
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    SceneData data;
    data["resource"] = ResourceData{"coin", 35.0};
    tavik::menus::MenusService::Show<RewardResourceMenu>(data);
    Run(0.5f);
    // The key press is meant for the pop-up, so the pop-up has to be the top menu for the check to
    // say anything.
    ASSERT_EQ(menus->TopMenu(), Menu<RewardResourceMenu>());
    Back();
    EXPECT_TRUE(IsShown("RewardResourceMenu"));
    EXPECT_TRUE(IsShown("LoseMenu"));
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 35.0) << "granted once";
    // With the 0.5 seconds already run this passes the pop-up's one and a half, so it closes by
    // its own timer and uncovers the lose menu.
    Run(1.5f);
    EXPECT_FALSE(IsShown("RewardResourceMenu"));
    EXPECT_TRUE(IsShown("LoseMenu"));
}

TEST_F(EndMenusTest, TutorialDotsFollowTheNextButtonAndTheLastPressReturnsToTheRound) {
    BuildTestRound(0, /*tryInterstitial=*/false);
    Run(2.5f);  // shown and its animation over
    ASSERT_TRUE(IsShown("TutorialMenu"));
    auto* tutorial = Menu<TutorialMenu>();
    ASSERT_EQ(tutorial->DotCount(), 3u);
    EXPECT_EQ(tutorial->MarkedDot(), 0);
    EXPECT_TRUE(Round()->IsPause());
    engine::GameObject* next = tutorial->GetGameObject()->FindByPath("Panel/NextButton");
    // With three dots, two presses move the mark from 0 to 1 and then to 2. The third press, after
    // the loop, finds no further page and closes the menu, which also ends the pause.
    for (int page = 1; page < 3; ++page) {
        Tap(next);
        EXPECT_EQ(tutorial->MarkedDot(), page);
        EXPECT_TRUE(IsShown("TutorialMenu"));
    }
    Tap(next);
    EXPECT_FALSE(tutorial->IsShow()) << "the last page closes it";
    EXPECT_TRUE(IsShown("GameMenu"));
    EXPECT_FALSE(Round()->IsPause());
}

}  // namespace

namespace {

TEST_F(EndMenusTest, NextLevelPaysLikeTheClaimThenStartsTheCurrentLevelAfresh) {
    WinRound();
    // Read after the win, so it is the level the button should start and not the one just won.
    const int level = resources->GetResourceValueInt("level", 0);  // raised by the win
    // Plants a half-played round for that level; without it the check that the start resets the
    // progress would pass on its own.
    progress->SetProgress(level, "a round left in the middle", tavik::LevelProgressType::Started);
    const double coins = resources->GetResourceValue("coin", 0);
    Tap(WinPart("Panel/Buttons/NextLevelButton"));
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 20.0);
    EXPECT_GT(fly->GetGameObject()->GetComponentsInChildren<tavik::menus::FlyIcon>().size(), 0u);
    EXPECT_FALSE(tavik::SceneLoader::IsChanging()) << "the coins arrive first";
    Run(WinMenu::ClaimFlySeconds + 0.1f);
    const auto next = Starting();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->LevelNumber, level);
    EXPECT_EQ(next->OrderType, tavik::OrderAssetType::Levels);
    EXPECT_FALSE(progress->IsExistProgress(level, tavik::LevelProgressType::Started))
        << "reset before the start, as the play button does";
    // Paying through the next-level button uses up the claim as well: a second 20 here would make
    // the balance 40 higher.
    Menu<WinMenu>()->OnClickClaim();
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + 20.0) << "one of the three, once";
}

TEST_F(EndMenusTest, RetryAndRestartStartTheSameLevelAfreshWithoutAnAdvertisement) {
    struct Case {
        const char* menu;
        const char* button;
    };
    for (const Case c :
         {Case{"LoseMenu", "Panel/Buttons/RetryButton"}, Case{"PauseMenu", "Panel/Buttons/RestartButton"}}) {
        SCOPED_TRACE(c.menu);
        // Compared as a string_view, because == on two plain char pointers would compare addresses
        // and not the text.
        if (std::string_view(c.menu) == "LoseMenu") {
            LoseRound();
        } else {
            BuildTestRound(1, /*tryInterstitial=*/false);
            Run(0.5f);
            tavik::menus::MenusService::Show("PauseMenu");
            Run(0.4f);
        }
        // Saved after the round is built, so it cannot influence that round; the button then has
        // to clear it. Level 4 is the number the restarted round is expected to carry.
        progress->SetProgress(4, "saved", tavik::LevelProgressType::Started);
        engine::GameObject* button = menus->GetInstance(c.menu)->GetGameObject()->FindByPath(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->ActiveInHierarchy());
        Tap(button);
        EXPECT_FALSE(engine::AdSimulator::IsFullScreenShowing());
        const auto again = Starting();
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->LevelNumber, 4);
        EXPECT_EQ(again->OrderType, tavik::OrderAssetType::Levels);
        EXPECT_FALSE(progress->IsExistProgress(4, tavik::LevelProgressType::Started));
        // Lets the scene change finish, or the next pass could read the parameters of this one.
        // The limit of 600 frames keeps a stuck change from looping for ever.
        for (int i = 0; i < 600 && tavik::SceneLoader::IsChanging(); ++i) Frame();
    }
}

TEST_F(EndMenusTest, RetryIsOfferedInLevelRoundsOnly) {
    LoseRound(tavik::OrderAssetType::Infinity);
    // The button is part of the menu in either case and is switched off for this order type, so
    // its own active flag is checked rather than its presence.
    EXPECT_FALSE(Menu<LoseMenu>()->GetGameObject()->FindByPath("Panel/Buttons/RetryButton")->ActiveSelf());
    EXPECT_TRUE(Menu<LoseMenu>()->GetGameObject()->FindByPath("Panel/Buttons/HomeButton")->ActiveSelf());
}

TEST_F(EndMenusTest, ThePauseMenusSwitchesTurnMusicAndSoundOffAndOn) {
    BuildTestRound(1, /*tryInterstitial=*/false);
    Run(0.5f);
    tavik::menus::MenusService::Show("PauseMenu");
    Run(0.4f);
    engine::GameObject* panel = menus->GetInstance("PauseMenu")->GetGameObject()->FindByPath("Panel");
    ASSERT_TRUE(sounds->IsMusicEnabled());
    ASSERT_TRUE(sounds->IsSoundEnabled());
    // Music goes off first and sound is checked to be still on, which shows that the two switches
    // do not share one setting. Music is then switched back on while sound is off.
    Tap(panel->FindByPath("Music/Switch"));
    EXPECT_FALSE(sounds->IsMusicEnabled());
    EXPECT_TRUE(sounds->IsSoundEnabled());
    EXPECT_FALSE(panel->FindByPath("Music/Switch/Icon")->ActiveSelf()) << "the off look";
    Tap(panel->FindByPath("Sound/Switch"));
    EXPECT_FALSE(sounds->IsSoundEnabled());
    Tap(panel->FindByPath("Music/Switch"));
    EXPECT_TRUE(sounds->IsMusicEnabled());
    EXPECT_TRUE(panel->FindByPath("Music/Switch/Icon")->ActiveSelf());
}

}  // namespace
