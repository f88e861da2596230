/*
 * Plays rounds frame by frame against the simulated clock and checks what the player would meet at
 * chosen moments: the menu on screen, the pause state, the view's opacity, the advertisement. A
 * test builds a round through the fixture, reads the clock, ends the round or works a control,
 * then runs frames up to a time counted from that reading. The reading has to come before End,
 * because the fade, end menu and interstitial are measured from there. Where one test needs
 * several rounds, the old view's parent and the checker are destroyed and a frame is run before
 * the next build.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFlowFixture.h"
#include "core/services/Action.h"
#include "engine/ads/AdSimulator.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/type1/EndMenus.h"
#include "menus/type1/SimpleMenus.h"
#include "menus/type1/TutorialMenu.h"

namespace {

using engine::AdFormat;
using engine::AdSimulator;
using tavik::GameEndReasonType;
using tavik::GameStateType;
using namespace tavik::menus::type1;

// Waits are counted from a clock reading instead of a number of frames, so consecutive RunUntil
// calls with the same start do not add up their rounding.
class RoundFlowTest : public gametest::GameFlowTest {
protected:
    // Frames until `t` seconds of real time after `start` (game time stands still while a
    // full-screen advertisement is on screen).
    static double Now() { return engine::Time::UnscaledTime(); }
    // Bounded, so a clock that stops (say, one that follows the scaled time) fails the test
    // instead of hanging it.
    void RunUntil(double start, double t) {
        // The tolerance of 0.0001 s keeps a clock that lands a hair short of the target from
        // costing an extra frame. The wait can still overshoot by part of a frame, which is why
        // the tests sample 0.05 s either side of an expected moment.
        for (int frames = 0; Now() < start + t - 1e-4; ++frames) {
            if (frames == 100000) {
                ADD_FAILURE() << "the clock never reached " << start + t << " s; it stands at " << Now()
                              << " s";
                // Leaves the helper, not the test: the failure recorded above is not fatal, so the
                // caller goes on with the clock short of its target and may report more failures
                // after this one.
                return;
            }
            Frame();
        }
    }

    // Null when the menu, the path or the button component is missing. The tests call Press on the
    // result without checking it, so a renamed object in a menu has to be followed by the path
    // here.
    engine::Button* ButtonAt(tavik::menus::BaseMenu* menu, const char* path) {
        engine::GameObject* go = menu ? menu->GetGameObject()->FindByPath(path) : nullptr;
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }

    // Builds the round (not the first one), lets the set-up settle and ends it.
    float EndRound(GameStateType state, bool tryInterstitial = true) {
        BuildTestRound(1, tryInterstitial);
        // Half a second passes the 0.3 s mark at which a round is counted, so that set-up step
        // does not fall into the timed part.
        Run(0.5f);
        // Read before End, so the returned value is the zero point of the whole end sequence.
        double t0 = Now();
        Round()->End(state, GameEndReasonType::LeftSteps);
        return t0;
    }
};

TEST_F(RoundFlowTest, TheSceneDataBuildsTheRoundOnce) {
    BuildTestRound(1);
    EXPECT_TRUE(view->IsInitComplete());
    EXPECT_EQ(view->receivedParams.LevelNumber, 4);
    EXPECT_EQ(view->GetGameParams().LevelTitle, "Level 4");
    ASSERT_NE(Round(), nullptr);
    EXPECT_EQ(tavik::InjectService::Get<tavik::GameView>(), view) << "bound for injection";
    // The second delivery names level 9 on the same scene object; the view must go on reporting
    // level 4.
    sceneParams->SetData(tavik::SceneData{{"gameParams", tavik::GameParams(9, std::nullopt)}});
    EXPECT_EQ(view->GetGameParams().LevelNumber, 4) << "the round is never rebuilt in place";
}

TEST_F(RoundFlowTest, TheTouchLockFollowsTheRound) {
    BuildTestRound(1);
    // The event carries "locked", the canvas group stores "interactable", so the view has to
    // invert the value.
    Round()->OnLockedTouch.Invoke(true);
    EXPECT_FALSE(group->interactable);
    Round()->OnLockedTouch.Invoke(false);
    EXPECT_TRUE(group->interactable);
}

TEST_F(RoundFlowTest, SceneDataWithoutParametersBuildsNothing) {
    BuildTestRound(1);
    engine::GameObject* other = engine::GameObject::Create("OtherView");
    auto* params = other->AddComponent<tavik::SceneParams>();
    auto* otherView = other->AddComponent<gametest::TestGameView>();
    // Data does arrive here, but under another key, so what is tested is the missing "gameParams"
    // entry and not an absent delivery.
    params->SetData(tavik::SceneData{{"something", 1}});
    EXPECT_FALSE(otherView->IsInitComplete());
    EXPECT_EQ(otherView->GetGame(), nullptr);
    EXPECT_TRUE(logs.Contains("GameView.OnSetData: no 'gameParams' in the scene data"));
}

TEST_F(RoundFlowTest, WinSequenceAtItsTimes) {
    int levelBefore = resources->GetResourceValueInt("level", 0);
    std::vector<GameStateType> changes;
    BuildTestRound(1);
    // Added before the round ends, since the change is announced from within End. Comparing with a
    // one-element list also catches a win that is announced twice.
    view->OnChangeGameState.Add([&](GameStateType s, GameEndReasonType) { changes.push_back(s); });
    Run(0.5f);
    double t0 = Now();
    Round()->End(GameStateType::Win, GameEndReasonType::Unknown);

    EXPECT_EQ(view->GetGameState(), GameStateType::Win);
    EXPECT_EQ(changes, std::vector<GameStateType>{GameStateType::Win});
    EXPECT_EQ(resources->GetResourceValueInt("level", 0), levelBefore + 1) << "counted at once";

    RunUntil(t0, 0.15f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f) << "the fade starts after 0.2 s";
    // The middle sample asks for a value strictly between 0 and 1 and no more, so the test does
    // not depend on the curve of the fade or the length of a frame.
    RunUntil(t0, 0.35f);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);
    RunUntil(t0, 0.55f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);

    // 0.95 s and 1.05 s enclose the moment the end menu opens, one second after the win.
    RunUntil(t0, 0.95f);
    EXPECT_FALSE(IsShown("WinMenu"));
    RunUntil(t0, 1.05f);
    ASSERT_TRUE(IsShown("WinMenu"));
    // Addresses are compared, so a menu holding a different round with equal contents would fail.
    // The cast brings the fixture's round type to the base type the menu stores.
    EXPECT_EQ(Menu<WinMenu>()->GetGame().get(), static_cast<tavik::Game*>(Round()))
        << "\"game\" is the round";
    EXPECT_FALSE(IsShown("GameMenu"));
    EXPECT_TRUE(Round()->IsPause()) << "the win menu replaced the in-round menu";

    // The interstitial follows one second after the menu, enclosed in the same way by 1.95 s and
    // 2.05 s.
    RunUntil(t0, 1.95f);
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
    RunUntil(t0, 2.05f);
    EXPECT_TRUE(AdSimulator::IsFullScreenShowing());
    EXPECT_EQ(AdSimulator::FullScreenFormat(), AdFormat::Interstitial);
    // Read a second time after the menu and the advertisement: still one higher than before, so
    // neither of them counts the win again.
    EXPECT_EQ(resources->GetResourceValueInt("level", 0), levelBefore + 1);
}

TEST_F(RoundFlowTest, LossSequenceAtItsTimes) {
    int levelBefore = resources->GetResourceValueInt("level", 0);
    double t0 = EndRound(GameStateType::Lose);
    EXPECT_EQ(view->GetGameState(), GameStateType::Lose);
    // A win would have faded the view to 0 by 0.55 s, so full opacity at 0.6 s shows that the fade
    // was left out and not merely late.
    RunUntil(t0, 0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f) << "a loss leaves the view visible";
    RunUntil(t0, 0.95f);
    EXPECT_FALSE(IsShown("LoseMenu"));
    RunUntil(t0, 1.05f);
    ASSERT_TRUE(IsShown("LoseMenu"));
    // The callback must already be in place when the menu appears, because the player can press
    // the reward button from then on.
    EXPECT_TRUE(Menu<LoseMenu>()->HasRewardCallback());
    RunUntil(t0, 1.95f);
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
    RunUntil(t0, 2.05f);
    EXPECT_EQ(AdSimulator::FullScreenFormat(), AdFormat::Interstitial);
    EXPECT_TRUE(AdSimulator::IsFullScreenShowing());
    EXPECT_EQ(resources->GetResourceValueInt("level", 0), levelBefore) << "a loss never counts a level";
}

TEST_F(RoundFlowTest, NoInterstitialWhenSwitchedOff) {
    for (GameStateType state : {GameStateType::Win, GameStateType::Lose}) {
        double t0 = EndRound(state, false);
        // Three seconds is a full second past the moment at which the interstitial would have
        // opened.
        RunUntil(t0, 3.f);
        EXPECT_FALSE(AdSimulator::IsFullScreenShowing()) << tavik::ToString(state);
        EXPECT_TRUE(IsShown(state == GameStateType::Win ? "WinMenu" : "LoseMenu"));
        // The checker sits on an object of its own, so destroying the view's parent does not
        // remove it. Both go, and a frame runs, before the next pass builds its round.
        engine::Object::Destroy(view->GetGameObject()->GetParent());
        engine::Object::Destroy(checker->GetGameObject());
        Frame();
    }
}

TEST_F(RoundFlowTest, CompletedRewardedAdvertisementContinuesTheRound) {
    // The interstitial is switched off so that the rewarded advertisement is the one full-screen
    // advertisement that can appear.
    double t0 = EndRound(GameStateType::Lose, false);
    RunUntil(t0, 1.1f);
    ASSERT_TRUE(IsShown("LoseMenu"));
    ASSERT_TRUE(ads->IsRewardAvailable());
    ButtonAt(Menu<LoseMenu>(), "Panel/Buttons/RewardButton")->Press();
    ASSERT_TRUE(AdSimulator::IsFullScreenShowing());
    EXPECT_EQ(AdSimulator::FullScreenFormat(), AdFormat::Rewarded);
    // After 1 s the countdown is still running; 1.5 s more, 2.5 s in total, takes it past its end.
    Run(1.f);
    EXPECT_EQ(Round()->continuations, 0) << "not before the countdown ends";
    Run(1.5f);
    EXPECT_EQ(Round()->continuations, 1);
    EXPECT_EQ(Round()->GameState, GameStateType::Play);
    // The round is back in play while the advertisement is still open. The menus are checked after
    // it closes.
    ASSERT_TRUE(AdSimulator::PressClose());
    Run(0.5f);
    EXPECT_TRUE(IsShown("GameMenu")) << "the in-round menu returns";
    EXPECT_FALSE(IsShown("LoseMenu"));
    EXPECT_FALSE(Round()->IsPause()) << "and the round runs again";

    // Without a loaded rewarded advertisement the reward button shows the message instead.
    Menu<LoseMenu>()->OnClickReward();
    EXPECT_TRUE(IsShown("TextMessageMenu"));
}

TEST_F(RoundFlowTest, RewardedAdvertisementClosedEarlyEarnsNothing) {
    double t0 = EndRound(GameStateType::Lose, false);
    RunUntil(t0, 1.1f);
    ButtonAt(Menu<LoseMenu>(), "Panel/Buttons/RewardButton")->Press();
    ASSERT_TRUE(AdSimulator::IsFullScreenShowing());
    // 0.8 s is less than the 1 s after which the completed case above has still earned nothing.
    Run(0.8f);
    ASSERT_TRUE(AdSimulator::PressClose());
    // Waits well beyond the length of the countdown, so a reward that arrived late in spite of the
    // early close would show up in the counter.
    Run(3.f);
    EXPECT_EQ(Round()->continuations, 0);
    EXPECT_EQ(Round()->GameState, GameStateType::Lose);
    EXPECT_TRUE(IsShown("LoseMenu")) << "the lose menu stays on screen";
    EXPECT_FALSE(IsShown("GameMenu"));
}

TEST_F(RoundFlowTest, NoRewardedAdvertisementShowsTheMessageAndKeepsTheLoseMenu) {
    double t0 = EndRound(GameStateType::Lose, false);
    RunUntil(t0, 1.1f);
    // Offline from here on, so that no replacement is loaded once the ready advertisement is
    // spent; the availability check below relies on it.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Use up the loaded advertisement so none is ready.
    ads->ShowReward(nullptr, nullptr);
    // This advertisement was shown with null callbacks, so closing it has nothing to run that
    // could continue the round and disturb the count of 0 at the end.
    ASSERT_TRUE(AdSimulator::PressClose());
    Frame();
    ASSERT_FALSE(ads->IsRewardAvailable());
    ButtonAt(Menu<LoseMenu>(), "Panel/Buttons/RewardButton")->Press();
    EXPECT_TRUE(IsShown("TextMessageMenu"));
    EXPECT_TRUE(IsShown("LoseMenu")) << "the message keeps the other menus";
    Run(2.5f);
    EXPECT_FALSE(IsShown("TextMessageMenu")) << "the message leaves by itself";
    EXPECT_TRUE(IsShown("LoseMenu"));
    EXPECT_EQ(Round()->continuations, 0);
}

TEST_F(RoundFlowTest, RewardCallbackContinuesOnlyALostRound) {
    double t0 = EndRound(GameStateType::Lose, false);
    RunUntil(t0, 1.1f);
    ASSERT_TRUE(IsShown("LoseMenu"));
    // Taken out of the menu into a local so the same callback can be run a second time after the
    // round has gone on.
    tavik::Action callback = Menu<LoseMenu>()->RewardCallback();
    ASSERT_TRUE(callback);
    callback();
    EXPECT_EQ(Round()->continuations, 1);
    callback();  // a stored callback run again once the round went on
    EXPECT_EQ(Round()->continuations, 1) << "the board of a live round is not cleared again";
    EXPECT_TRUE(logs.Contains("GameStateChecker.RewardCompleteOnLose: the round is not lost"));

    // A later loss in the same round repeats the sequence with a fresh callback.
    Run(0.5f);
    // The second loss needs its own zero point; t0 belongs to the first one.
    double t1 = Now();
    Round()->End(GameStateType::Lose, GameEndReasonType::Unknown);
    RunUntil(t1, 1.05f);
    EXPECT_TRUE(IsShown("LoseMenu"));
    // Fetched from the menu again, not reused from above. The counter goes from 1 to 2, so the
    // guard that refused the repeated call does not block a real second loss.
    Menu<LoseMenu>()->RewardCallback()();
    EXPECT_EQ(Round()->continuations, 2);
}

TEST_F(RoundFlowTest, TutorialOnlyAtTheFirstRound) {
    struct Case {
        int gamePlays;
        bool tutorial;
    };
    for (Case c : {Case{0, true}, Case{1, false}, Case{7, false}}) {
        BuildTestRound(c.gamePlays);
        double t0 = Now();
        // The samples at 0.25 s and 0.4 s enclose the 0.3 s mark. For the case of 7 earlier plays
        // the counter still reads 7 at the first and 8 at the second.
        RunUntil(t0, 0.25f);
        EXPECT_FALSE(IsShown("TutorialMenu")) << c.gamePlays;
        EXPECT_EQ(resources->GetResourceValueInt("gamePlays", -1), c.gamePlays) << "counted after 0.3 s";
        RunUntil(t0, 0.4f);
        EXPECT_EQ(IsShown("TutorialMenu"), c.tutorial) << c.gamePlays;
        EXPECT_EQ(resources->GetResourceValueInt("gamePlays", -1), c.gamePlays + 1) << "every round counts";
        EXPECT_EQ(Round()->IsPause(), c.tutorial) << "the tutorial replaces the in-round menu";
        if (c.tutorial) {
            auto* tutorial = Menu<TutorialMenu>();
            EXPECT_EQ(tutorial->DotCount(), 3u) << "the configuration's steps";
            EXPECT_EQ(tutorial->MarkedDot(), 0);
            Run(0.5f);
            // Three pages start at dot 0, so two clicks mark dots 1 and 2. The third click, below
            // the loop, has no page left to turn to and closes the tutorial.
            for (int page = 1; page < 3; ++page) {
                tutorial->OnClickNext();
                EXPECT_EQ(tutorial->MarkedDot(), page);
            }
            tutorial->OnClickNext();
            EXPECT_TRUE(IsShown("GameMenu")) << "the last page returns to the round";
            EXPECT_FALSE(tutorial->IsShow());
            EXPECT_FALSE(Round()->IsPause());
        }
        engine::Object::Destroy(view->GetGameObject()->GetParent());
        engine::Object::Destroy(checker->GetGameObject());
        Frame();
    }
}

TEST_F(RoundFlowTest, TutorialWithoutConfigurationIsReported) {
    // Cleared before the round is built. The tutorial still opens, with no dots, and the missing
    // configuration is reported in the log.
    config->CustomConfigs.clear();
    BuildTestRound(0);
    Run(0.5f);
    ASSERT_TRUE(IsShown("TutorialMenu"));
    EXPECT_TRUE(
        logs.Contains("TutorialConfig is null. Need added TutorialConfig in 'GameConfig->CustomConfigs'"));
    EXPECT_EQ(Menu<TutorialMenu>()->DotCount(), 0u);
}

TEST_F(RoundFlowTest, PauseWhileAnotherMenuHidesTheInRoundMenu) {
    BuildTestRound(1);
    Run(0.5f);
    ASSERT_TRUE(IsShown("GameMenu"));
    EXPECT_FALSE(Round()->IsPause());

    ButtonAt(Menu<GameMenu>(), "PauseButton")->Press();
    EXPECT_TRUE(IsShown("PauseMenu"));
    EXPECT_TRUE(Round()->IsPause());
    Run(0.5f);

    tavik::menus::type1::TextMessageMenu::ShowWithText("hello");  // keeps the other menus
    EXPECT_TRUE(Round()->IsPause()) << "still paused behind the message";

    // Press acts on the button itself and not through the pointer, so the message in front does
    // not stand in its way.
    ButtonAt(Menu<PauseMenu>(), "Panel/Buttons/ResumeButton")->Press();
    EXPECT_TRUE(IsShown("GameMenu"));
    EXPECT_FALSE(IsShown("PauseMenu"));
    EXPECT_FALSE(Round()->IsPause());

    tavik::menus::type1::TextMessageMenu::ShowWithText("hello");
    EXPECT_FALSE(Round()->IsPause()) << "a menu that keeps the others leaves the round running";
    EXPECT_TRUE(IsShown("GameMenu"));
}

// Uses pointer input where the tests above call Press. Two canvas units make one window pixel, so
// x is (36 + 128 / 2) / 2 = 50 and y is 960 - (40 + 136 / 2) / 2 = 906.
TEST_F(RoundFlowTest, RealTapOnThePauseButtonPausesTheRound) {
    BuildTestRound(1);
    Run(0.5f);
    // The pause button: 128 x 136 units, 36 units from the left and 40 from the top of the
    // 1080 x 1920 canvas; on the 540 x 960 window (y up) its centre is at (50, 906).
    Down(0, {50.f, 906.f});
    // A frame between down and up lets the press and the release be handled one after the other.
    Frame();
    Up(0, {50.f, 906.f});
    Frame();
    EXPECT_TRUE(IsShown("PauseMenu"));
    EXPECT_TRUE(Round()->IsPause());
}

// The pause button: 128 x 136 units, 36 units from the left and 40 from the top of the canvas;
// on the 540 x 960 window (y up) its centre is at (50, 906).
constexpr engine::Vec2 kPauseButton{50.f, 906.f};

TEST_F(RoundFlowTest, TheInRoundMenuIsDeadFromTheRoundsEndUntilItIsContinued) {
    for (GameStateType end : {GameStateType::Win, GameStateType::Lose}) {
        SCOPED_TRACE(static_cast<int>(end));
        double t0 = EndRound(end);
        RunUntil(t0, 0.45f);  // a win is fading out now
        ASSERT_TRUE(IsShown("GameMenu"));
        EXPECT_FALSE(Menu<GameMenu>()->IsLive());
        auto pauseAlpha = [this] {
            return engine::CanvasGroup::EffectiveAlpha(
                Menu<GameMenu>()->GetGameObject()->FindChild("PauseButton"));
        };
        // In the loss pass the view's own group stays opaque, so the low value there cannot come
        // from the fade of a win.
        EXPECT_LT(pauseAlpha(), 0.5f) << "and it looks dead";
        Down(0, kPauseButton);
        Frame();
        Up(0, kPauseButton);
        Frame();
        EXPECT_FALSE(IsShown("PauseMenu")) << "no pause over an ended round (tap)";
        // Queued input is taken up by the next frame, so the result is checked after Frame.
        input.keys.push_back({"Escape", true});
        Frame();
        EXPECT_FALSE(IsShown("PauseMenu")) << "no pause over an ended round (back key)";
        // Late enough for the end menu at 1 s, early enough to stay clear of the interstitial at 2
        // s, which is switched on in this test.
        RunUntil(t0, 1.1f);
        EXPECT_TRUE(IsShown(end == GameStateType::Win ? "WinMenu" : "LoseMenu"));
        if (end == GameStateType::Lose) {
            // A continuation brings the in-round menu back, live.
            Round()->RewardCompleteOnLose();
            Frame();
            ASSERT_TRUE(IsShown("GameMenu"));
            EXPECT_TRUE(Menu<GameMenu>()->IsLive());
            Run(0.5f);
            EXPECT_FLOAT_EQ(pauseAlpha(), 1.f);
            Down(0, kPauseButton);
            Frame();
            Up(0, kPauseButton);
            Frame();
            EXPECT_TRUE(IsShown("PauseMenu"));
        }
        engine::Object::Destroy(view->GetGameObject()->GetParent());
        engine::Object::Destroy(checker->GetGameObject());
        Frame();
    }
}

TEST_F(RoundFlowTest, TheBackKeyClosesTheOpenPopUpOrPausesTheRound) {
    // From the first round on (tutorial shown), each press of the back key, in turn.
    BuildTestRound(0);
    Run(0.6f);
    ASSERT_TRUE(IsShown("TutorialMenu"));
    struct Step {
        const char* key;
        const char* shownAfter;
        bool paused;
    };
    // Each row starts from the state the row before it left, so the order matters: pausing is
    // possible here because the tutorial has just closed.
    const Step steps[] = {
        {"Escape", "GameMenu", false},   // the tutorial closes back to the round
        {"Escape", "PauseMenu", true},   // the round pauses
        {"AC Back", "GameMenu", false},  // the pause panel closes (the phone's back key)
        {"AC Back", "PauseMenu", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.key) + " -> " + step.shownAfter);
        input.keys.push_back({step.key, true});
        Frame();
        EXPECT_TRUE(IsShown(step.shownAfter));
        EXPECT_EQ(Round()->IsPause(), step.paused);
        // The release is queued as well, so the next row begins with the key up and its event is a
        // new press.
        input.keys.push_back({step.key, false});
        Run(0.5f);  // the show animation ends
    }
    // Over a message that keeps the other menus, the key still reaches the pause panel below it
    // only through the message: a menu without a back button ignores it.
    TextMessageMenu::ShowWithText("hello");
    input.keys.push_back({"Escape", true});
    Frame();
    EXPECT_TRUE(IsShown("PauseMenu")) << "the message on top has no back action";
    // The end menus have none either.
    engine::Object::Destroy(view->GetGameObject()->GetParent());
    engine::Object::Destroy(checker->GetGameObject());
    Frame();
    // Builds a new round with one earlier play, so no tutorial comes between the win and its menu.
    double t0 = EndRound(GameStateType::Win);
    RunUntil(t0, 1.1f);
    ASSERT_TRUE(IsShown("WinMenu"));
    input.keys.push_back({"Escape", true});
    Frame();
    EXPECT_TRUE(IsShown("WinMenu"));
}

}  // namespace
