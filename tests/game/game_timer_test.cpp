// The round timer: counting down and up, steps by update type, pause, stop and restart.
#include <gtest/gtest.h>

#include <vector>

#include "core/services/Updater.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "support/RoundEnvironment.h"

namespace {

using tavik::GameTimer;
using tavik::TimerType;
using tavik::TimerUpdateType;

// The callback is called once on construction with 2, then after the first two ticks with 1 and 0.
// Reaching zero stops the timer, so the other two ticks report nothing.
TEST(GameTimer, CountdownBySecondsReportsEachValueAndStopsAtZero) {
    std::vector<float> reports;
    GameTimer timer(2.f, TimerType::Decrease, TimerUpdateType::Seconds,
                    [&](float s) { reports.push_back(s); });
    for (int i = 0; i < 4; ++i) timer.TickSecond();
    EXPECT_EQ(reports, (std::vector<float>{2.f, 1.f, 0.f}));
    EXPECT_FALSE(timer.IsStarted());
}

// A step of one second is larger than the time left. The value ends at 0 instead of -0.5, and the
// second tick is ignored.
TEST(GameTimer, CountdownOfHalfASecondStopsAfterOneStep) {
    std::vector<float> reports;
    GameTimer timer(0.5f, TimerType::Decrease, TimerUpdateType::Seconds,
                    [&](float s) { reports.push_back(s); });
    timer.TickSecond();
    timer.TickSecond();
    EXPECT_EQ(reports, (std::vector<float>{0.5f, 0.f}));
}

TEST(GameTimer, UpdateTypeChoosesWhichTickSteps) {
    // Frame time is process-wide: clear what an earlier test's engine left in it.
    engine::Time::Reset();
    GameTimer bySeconds(0.f, TimerType::Increase, TimerUpdateType::Seconds);
    GameTimer byFrames(0.f, TimerType::Increase, TimerUpdateType::Milliseconds);
    GameTimer never(0.f, TimerType::Increase, TimerUpdateType::Unknown);
    GameTimer still(3.f, TimerType::Unknown, TimerUpdateType::Seconds);
    int stillReports = 0;
    still.AddedCallback([&](float) { ++stillReports; });
    // Each timer gets both kinds of tick, so its final value shows which of them its update type
    // accepts.
    for (GameTimer* t : {&bySeconds, &byFrames, &never, &still}) {
        t->TickSecond();
        t->Tick();
    }
    EXPECT_EQ(bySeconds.GetSeconds(), 1.f);
    EXPECT_EQ(byFrames.GetSeconds(), 0.f);  // Tick steps by the frame time, 0 without frames
    EXPECT_EQ(never.GetSeconds(), 0.f);
    EXPECT_EQ(still.GetSeconds(), 3.f);
    EXPECT_EQ(stillReports, 2);  // on adding, and on the step although nothing changed
}

// The fraction is cut toward zero, so -2.9 gives -2 and not -3. A value too large for int32 gives
// the maximum.
TEST(GameTimer, SecondsTruncates) {
    GameTimer t(2.9f, TimerType::Unknown, TimerUpdateType::Unknown);
    EXPECT_EQ(t.Seconds(), 2);
    t.SetSeconds(-2.9f);
    EXPECT_EQ(t.Seconds(), -2);
    t.SetSeconds(1e20f);
    EXPECT_EQ(t.Seconds(), INT32_MAX);
}

TEST(GameTimer, PauseKeepsTimeAndStopStartContinues) {
    GameTimer t(10.f, TimerType::Decrease, TimerUpdateType::Seconds);
    t.Pause();
    t.TickSecond();
    EXPECT_EQ(t.GetSeconds(), 10.f);
    t.Resume();
    t.TickSecond();
    EXPECT_EQ(t.GetSeconds(), 9.f);
    // Stop keeps the remaining 9 seconds. Only Start makes the timer run again, and the next tick
    // takes it to 8.
    t.Stop();
    t.Resume();  // clears the flag but does not register again
    EXPECT_FALSE(t.IsStarted());
    t.Start();
    t.TickSecond();
    EXPECT_EQ(t.GetSeconds(), 8.f);
}

TEST(GameTimer, AddedCallbackReportsToEveryListenerAndRemoveStopsReports) {
    std::vector<int> heard;
    GameTimer t(5.f, TimerType::Increase, TimerUpdateType::Seconds, [&](float) { heard.push_back(1); });
    auto id = t.AddedCallback([&](float) { heard.push_back(2); });
    // The first 1 comes from construction. Adding the second listener reports to both, not just to
    // the new one, which gives 1 and 2.
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2}));
    t.RemoveCallback(id);
    // A negative amount lowers the value even on a timer that counts up, from 5 to 4, and the
    // remaining listener is told.
    t.AddedSeconds(-1.f);
    EXPECT_EQ(t.GetSeconds(), 4.f);
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2, 1}));
}

class TestRound : public tavik::Game {
public:
    TestRound() { InitHints(); }
    void Finish() { EndGame(tavik::GameStateType::Lose, tavik::GameEndReasonType::LeftTime); }

protected:
    void InitHints() override {}
};

TEST(GameTimer, RunsOnTheTickLoopAndFollowsItsRound) {
    roundtest::RoundEnvironment env;
    env.services->AddComponent<tavik::Updater>();
    ASSERT_NE(tavik::Updater::Instance(), nullptr);
    auto timer = std::make_shared<GameTimer>(0.f, TimerType::Increase, TimerUpdateType::Milliseconds);
    TestRound round;
    round.RegistrGameModule(timer);
    EXPECT_EQ(round.GetGameModule<GameTimer>(), timer.get());
    for (int i = 0; i < 10; ++i) env.Frame(0.1f);
    // Ten frames of 0.1 s give 0.9 or 1.0 s, depending on whether the first frame already counts.
    // The tolerance of 0.11 admits both.
    EXPECT_NEAR(timer->GetSeconds(), 0.9f, 0.11f);  // registered from the next pass on
    round.Pause();
    float paused = timer->GetSeconds();
    for (int i = 0; i < 5; ++i) env.Frame(0.1f);
    // Exact equality is meant: a paused timer must not take even a tiny step.
    EXPECT_EQ(timer->GetSeconds(), paused);
    round.Resume();
    env.Frame(0.1f);
    EXPECT_GT(timer->GetSeconds(), paused);
    // Ending the round stops its modules, the timer among them.
    round.Finish();
    float stopped = timer->GetSeconds();
    for (int i = 0; i < 5; ++i) env.Frame(0.1f);
    EXPECT_EQ(timer->GetSeconds(), stopped);
    // The timer was the only thing ticking here, so a count of zero shows that stopping removed it
    // from the updater and did not just make it ignore ticks.
    EXPECT_EQ(tavik::Updater::Instance()->TickCount(), 0u);
}

}  // namespace
