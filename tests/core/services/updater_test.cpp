/*
 * Steps the engine frame by frame and checks when the Updater component runs its callbacks.
 * Per-frame, fixed and late ticks join and leave through Add and Remove, and a change requested
 * during a pass waits for a later one. Delayed calls count down in real or game time and can be
 * cancelled by handle or by an equal callback. Tests register callbacks that change local counters
 * or logs, advance time, then compare the results. The last test does the same for CoRunner, which
 * runs coroutines.
 */
#include "core/services/Updater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreEngineFixture.h"
#include "core/services/CoRunner.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

using tavik::Action;
using tavik::Updater;

// Counts both callbacks of a per-frame tick and can run a hook in each. The counter goes up before
// the hook, so a call whose hook throws or removes the tick is still counted.
struct CountingTick : tavik::ITick {
    int ticks = 0;
    int seconds = 0;
    std::function<void()> onTick;
    std::function<void()> onSecond;
    void Tick() override {
        ++ticks;
        if (onTick) onTick();
    }
    void TickSecond() override {
        ++seconds;
        if (onSecond) onSecond();
    }
};

// The weights 1 and 100 let one total tell which methods ran: 101 means one Hit and one Other.
struct Target {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};

class UpdaterTest : public coretest::CoreEngineTest {
protected:
    void SetUp() override {
        services = engine::GameObject::Create("Services");
        updater = services->AddComponent<Updater>();
        // This frame passes while nothing is registered, so it does not show up in the counters of
        // a test.
        Frame();
    }
    engine::GameObject* services = nullptr;
    Updater* updater = nullptr;
};

TEST_F(UpdaterTest, FirstUpdaterIsInstanceAndSurvivesSceneChanges) {
    ASSERT_EQ(Updater::Instance(), updater);
    engine.RegisterScene(0, "Other", [](engine::Scene& s) { s.CreateRoot("Thing"); });
    engine::Ref<Updater> ref(updater);
    // A Single load replaces the loaded scene, so an updater that is still valid afterwards does
    // not depend on the scene it was created in.
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
    Frames(2);
    EXPECT_TRUE(ref.IsValid());
    EXPECT_EQ(Updater::Instance(), updater);
}

TEST_F(UpdaterTest, SecondUpdaterDestroysItsOwnObject) {
    struct Plain : engine::Component {};
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<Plain>();
    engine::Ref<engine::GameObject> otherRef(other);
    other->AddComponent<Updater>();
    Frame();
    EXPECT_FALSE(otherRef) << "the object and everything on it goes";
    EXPECT_EQ(Updater::Instance(), updater);
}

// Registration sequences within one frame (before the pass), then ticks per pass.
struct RegistrationCase {
    const char* name;
    std::vector<std::string> firstFrame;   // ops before the first pass
    std::vector<std::string> secondFrame;  // ops before the second pass
    int ticksAfterFirst;
    int ticksAfterSecond;
};

class UpdaterRegistrationTest : public UpdaterTest, public ::testing::WithParamInterface<RegistrationCase> {};

// Operations are applied between frames, and each frame is one pass. In RemoveThenAddWhileLive the
// first pass gives 1 tick; the remove and the add that follow leave the tick registered once, so
// the second pass brings the total to 2.
TEST_P(UpdaterRegistrationTest, TickedOncePerPassAtMost) {
    const RegistrationCase& c = GetParam();
    CountingTick t;
    auto apply = [&](const std::vector<std::string>& ops) {
        for (const std::string& op : ops) {
            if (op == "add")
                updater->Add(&t);
            else if (op == "remove")
                updater->Remove(&t);
        }
    };
    apply(c.firstFrame);
    Frame();
    EXPECT_EQ(t.ticks, c.ticksAfterFirst);
    apply(c.secondFrame);
    Frame();
    EXPECT_EQ(t.ticks, c.ticksAfterSecond);
}

// The two numbers in a case are running totals, not ticks per pass. AddTwice expects 1 and 2,
// where a double registration would give 2 and 4. RemoveUnknown expects 0 and 1, because removing
// a tick that was never added must not cancel a later add.
INSTANTIATE_TEST_SUITE_P(
    Sequences, UpdaterRegistrationTest,
    ::testing::Values(RegistrationCase{"AddThenRemoveSameFrame", {"add", "remove"}, {}, 0, 0},
                      RegistrationCase{"RemoveThenAddWhileLive", {"add"}, {"remove", "add"}, 1, 2},
                      RegistrationCase{"AddTwice", {"add", "add"}, {}, 1, 2},
                      RegistrationCase{"AddAgainWhileLive", {"add"}, {"add"}, 1, 2},
                      RegistrationCase{"RemoveTwiceThenAdd", {"add"}, {"remove", "remove", "add"}, 1, 2},
                      RegistrationCase{"RemoveLive", {"add"}, {"remove"}, 1, 1},
                      RegistrationCase{"RemoveUnknown", {"remove"}, {"add"}, 0, 1}),
    [](const ::testing::TestParamInfo<RegistrationCase>& param) { return std::string(param.param.name); });

TEST_F(UpdaterTest, ChangesDuringTickTakeEffectFromTheNextPass) {
    CountingTick self, joiner;
    updater->Add(&self);
    Frames(3, 0.25f);  // the one-second timer now has a quarter second left
    ASSERT_EQ(self.seconds, 0);
    self.onTick = [&] {
        updater->Remove(&self);
        updater->Add(&joiner);
    };
    // The fourth quarter second brings the timer to zero in the same frame in which self removes
    // itself, so one frame shows how the removal affects both Tick and TickSecond.
    Frame(0.25f);
    EXPECT_EQ(self.seconds, 1) << "removed during Tick, it still receives this frame's TickSecond";
    EXPECT_EQ(joiner.ticks, 0) << "an addition starts with the next frame";
    int ticksWhenRemoved = self.ticks;
    Frames(3);
    EXPECT_EQ(self.ticks, ticksWhenRemoved);
    EXPECT_EQ(joiner.ticks, 3);
}

TEST_F(UpdaterTest, OneSecondTimerStartsWithTheFirstTickAndRunsInRealTime) {
    int fired = 0;
    updater->AddDelayedCall(0.5f, [&] { ++fired; });
    // Three seconds pass with only a delayed call registered. The one-second timer stays at its
    // full value because no tick has joined yet.
    Run(3.f, 0.25f);
    EXPECT_EQ(fired, 1) << "delayed calls run whether or not a tick was ever added";
    EXPECT_FLOAT_EQ(updater->OneSecondTimer(), 1.f) << "the timer stood still";

    CountingTick t;
    updater->Add(&t);
    engine::Time::SetTimeScale(0.f);
    Frames(3, 0.25f);
    EXPECT_EQ(t.seconds, 0);
    Frame(0.25f);
    EXPECT_EQ(t.seconds, 1) << "about one real second after the tick joined, even at time scale 0";
    Frames(3, 0.25f);
    EXPECT_EQ(t.seconds, 1);
    // The three frames before this one leave 0.25 on the timer. A step of 0.3 overshoots by 0.05,
    // and the timer restarts at 1 rather than 0.95.
    Frame(0.3f);  // overshoot is dropped: the next second counts from 1 again
    EXPECT_EQ(t.seconds, 2);
    EXPECT_FLOAT_EQ(updater->OneSecondTimer(), 1.f);
}

TEST_F(UpdaterTest, NonPositiveDelayCallsAtOnceAndStoresNothing) {
    // NaN compares false with every number, so a plain test for "not above zero" in the form delay
    // <= 0 would miss it. It has to run at once like the other two values, and it alone logs a
    // message.
    for (float delay : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        engine::LogCapture log;
        int fired = 0;
        // Handle 0 means that nothing was stored. The action has already run by the time the call
        // returns.
        EXPECT_EQ(updater->AddDelayedCall(delay, [&] { ++fired; }), 0u);
        EXPECT_EQ(fired, 1) << delay;
        EXPECT_EQ(log.Contains("not a number"), std::isnan(delay));
    }
    updater->AddDelayedCall(0.f, Action());  // empty: nothing
    EXPECT_EQ(updater->DelayedCallCount(), 0u);
}

TEST_F(UpdaterTest, ScaledAndUnscaledDelaysAtTimeScaleZero) {
    int scaled = 0, unscaled = 0;
    engine::Time::SetTimeScale(0.f);
    updater->AddDelayedCall(
        0.5f, [&] { ++scaled; }, false);
    updater->AddDelayedCall(
        0.5f, [&] { ++unscaled; }, true);
    // After 0.4 s the unscaled call has 0.1 s left, and the next 0.2 s fires it. The scaled call
    // keeps its full 0.5 s until the time scale returns to 1, when 0.6 s is enough for it.
    Run(0.4f, 0.1f);
    EXPECT_EQ(unscaled, 0);
    Run(0.2f, 0.1f);
    EXPECT_EQ(unscaled, 1);
    Run(5.f, 0.1f);
    EXPECT_EQ(scaled, 0) << "game time stands still";
    engine::Time::SetTimeScale(1.f);
    Run(0.6f, 0.1f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(UpdaterTest, RemoveDelayedCallCancelsOnlyTheEarlierOfTwoEqualCallbacks) {
    Target target;
    // Action::Of keeps the target and the method as an identity, so a fresh Action built from the
    // same pair can find the stored call.
    updater->AddDelayedCall(0.1f, Action::Of<&Target::Hit>(&target));
    updater->AddDelayedCall(0.3f, Action::Of<&Target::Hit>(&target));
    updater->AddDelayedCall(0.2f, Action::Of<&Target::Other>(&target));
    EXPECT_TRUE(updater->RemoveDelayedCall(Action::Of<&Target::Hit>(&target)));
    // At 0.25 s only Other, due at 0.2, has fired, which gives 100. The remaining Hit, due at 0.3,
    // falls in the next run and makes it 101.
    Run(0.25f, 0.05f);
    EXPECT_EQ(target.hits, 100) << "the earlier Hit was cancelled, Other (another method) was not";
    Run(0.1f, 0.05f);
    EXPECT_EQ(target.hits, 101) << "the later duplicate stays";
}

TEST_F(UpdaterTest, AnonymousActionsAreFoundOnlyByHandle) {
    int fired = 0;
    uint64_t a = updater->AddDelayedCall(0.1f, [&] { fired += 1; });
    updater->AddDelayedCall(0.1f, [&] { fired += 10; });
    // A lambda carries no identity to compare, so this request matches neither of the stored
    // calls, although they are anonymous as well.
    EXPECT_FALSE(updater->RemoveDelayedCall(Action([] {})));
    EXPECT_TRUE(updater->RemoveDelayedCall(a));
    // A handle works once: after the call is gone, the same handle reports false instead of
    // touching another entry.
    EXPECT_FALSE(updater->RemoveDelayedCall(a));
    Run(0.2f, 0.05f);
    EXPECT_EQ(fired, 10);
}

TEST_F(UpdaterTest, PauseStopsEverythingAndResumeKeepsTheRemainingDelay) {
    CountingTick t;
    updater->Add(&t);
    int fired = 0;
    updater->AddDelayedCall(
        1.f, [&] { ++fired; }, true);
    // Uses up 0.6 of the 1 s delay. The remaining 0.4 s must outlast the 5 s pause: another 0.3 s
    // is then still too short, and the last run covers the rest. The call uses real time, so a
    // pause is more than a time scale of zero.
    Run(0.6f, 0.1f);
    int ticks = t.ticks;
    updater->Pause();
    Run(5.f, 0.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(t.ticks, ticks);
    EXPECT_EQ(t.seconds, 0);
    updater->Resume();
    Run(0.3f, 0.1f);
    EXPECT_EQ(fired, 0);
    Run(0.15f, 0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_GT(t.ticks, ticks);
}

TEST_F(UpdaterTest, ActionsMayScheduleAndCancelDuringDispatch) {
    std::vector<std::string> log;
    // The first action captures this by reference, because the handle is assigned only after that
    // action has been stored, yet before any frame runs it.
    uint64_t victim = 0;
    updater->AddDelayedCall(0.05f, [&] {
        log.push_back("first");
        updater->AddDelayedCall(0.01f, [&] { log.push_back("scheduled"); });
        updater->AddDelayedCall(0.f, [&] { log.push_back("immediate"); });
        updater->RemoveDelayedCall(victim);
    });
    victim = updater->AddDelayedCall(0.05f, [&] { log.push_back("victim"); });
    // One step of 0.1 s makes both 0.05 s calls due in the same dispatch. The 0.01 s call added
    // along the way would fit into this step too, but it is not looked at before the next frame.
    Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "immediate"}))
        << "a due call cancelled by an earlier action does not fire; a new call waits a frame";
    Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "immediate", "scheduled"}));
}

TEST_F(UpdaterTest, ActionOfADeletedComponentIsSkipped) {
    struct Owner : engine::Component {
        // Points to a local of the test, so the count can still be read after the component has
        // been destroyed.
        int* counter = nullptr;
        void Ping() { ++*counter; }
    };
    int count = 0;
    engine::GameObject* go = engine::GameObject::Create("Owner");
    auto* owner = go->AddComponent<Owner>();
    owner->counter = &count;
    // The action is tied to the component it calls. Once that is destroyed, the entry must leave
    // the list without calling Ping through a dead pointer.
    updater->AddDelayedCall(0.2f, Action::Of<&Owner::Ping>(owner));
    engine::Object::Destroy(go);
    Run(0.3f, 0.05f);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(updater->DelayedCallCount(), 0u);
}

TEST_F(UpdaterTest, FailingCallbacksAreLoggedAndBreakNothing) {
    engine::LogCapture log;
    CountingTick thrower, after, joiner;
    // Adds joiner and throws on every tick, so the addition must survive the exception. Repeated
    // adds do not pile up: the tick count ends at 3, for thrower, after and joiner.
    thrower.onTick = [&] {
        updater->Add(&joiner);
        throw std::runtime_error("tick broke");
    };
    updater->Add(&thrower);
    updater->Add(&after);
    int bad = 0, good = 0;
    updater->AddDelayedCall(0.05f, [&] {
        ++bad;
        throw std::runtime_error("action broke");
    });
    updater->AddDelayedCall(0.05f, [&] { ++good; });

    Frame(0.1f);
    EXPECT_EQ(after.ticks, 1) << "the next tick still runs";
    EXPECT_EQ(bad, 1);
    EXPECT_EQ(good, 1) << "the next due call still fires";
    EXPECT_TRUE(log.Contains("Updater.Tick: a callback failed: tick broke"));
    EXPECT_TRUE(log.Contains("Updater.DelayedCall: a callback failed: action broke"));

    // joiner was added during the first frame, so it ticks only in these three.
    Frames(3, 0.1f);
    EXPECT_EQ(bad, 1) << "a fired call never fires again";
    EXPECT_EQ(updater->DelayedCallCount(), 0u);
    EXPECT_EQ(joiner.ticks, 3) << "the addition made before the throw was applied";
    EXPECT_EQ(updater->TickCount(), 3u);
}

TEST_F(UpdaterTest, DeletedTickIsForgottenEvenDuringAPass) {
    CountingTick first;
    auto doomed = std::make_unique<CountingTick>();
    CountingTick* raw = doomed.get();
    updater->Add(&first);
    updater->Add(raw);
    Frame();
    EXPECT_EQ(raw->ticks, 1);
    // No Remove is called: destroying the tick must be enough to take it out, or the running pass
    // would call into freed memory. The hook runs again in the second frame, where resetting the
    // empty pointer does nothing.
    first.onTick = [&] { doomed.reset(); };  // deletes a tick later in the same pass
    Frames(2);
    EXPECT_EQ(first.ticks, 3);
    EXPECT_EQ(updater->TickCount(), 1u);
}

// Serves as a fixed and as a late tick with the same behaviour, so one test body can check both
// kinds. Because it has both bases, callers cast the pointer to choose the overload of Add or
// Remove.
struct Recording : tavik::ITickFixed, tavik::ITickLater {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onPass;
    void TickFixed() override {
        log->push_back(name);
        if (onPass) onPass();
    }
    void TickLater() override {
        log->push_back(name);
        if (onPass) onPass();
    }
};

TEST_F(UpdaterTest, FixedAndLateAdditionsDuringTheirOwnPassRunFromTheNextPass) {
    for (bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed" : "late");
        std::vector<std::string> log;
        Recording a, b;
        a.log = b.log = &log;
        a.name = "A";
        b.name = "B";
        // A asks for B again in every pass. The first pass logs A, the second logs A and then B,
        // which gives the order A, A, B checked below.
        a.onPass = [&] {
            if (fixed)
                updater->Add(static_cast<tavik::ITickFixed*>(&b));
            else
                updater->Add(static_cast<tavik::ITickLater*>(&b));
        };
        if (fixed)
            updater->Add(static_cast<tavik::ITickFixed*>(&a));
        else
            updater->Add(static_cast<tavik::ITickLater*>(&a));
        Frames(3, 0.02f);
        // Only the first three entries are compared, since the number of fixed passes in three
        // frames need not equal the number of frames.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[0], "A");
        EXPECT_EQ(log[1], "A") << "B joined during A's pass and runs from the next one";
        EXPECT_EQ(log[2], "B");

        // Removal is applied at the start of the next pass.
        if (fixed) {
            updater->Remove(static_cast<tavik::ITickFixed*>(&a));
            updater->Remove(static_cast<tavik::ITickFixed*>(&b));
        } else {
            updater->Remove(static_cast<tavik::ITickLater*>(&a));
            updater->Remove(static_cast<tavik::ITickLater*>(&b));
        }
        // With the hook cleared nothing can add B again, so a log that stops growing is due to the
        // removals alone.
        a.onPass = nullptr;
        size_t before = log.size();
        Frames(3, 0.02f);
        EXPECT_EQ(log.size(), before);
    }
}

TEST_F(UpdaterTest, FocusChangesAreAnnounced) {
    std::vector<bool> seen;
    updater->OnFocusApp.Add([&](bool f) { seen.push_back(f); });
    // Focus arrives with the frame input: focusChanged marks that there is news, and hasFocus
    // holds the new state, which the handler receives as its argument.
    input.focusChanged = true;
    input.hasFocus = false;
    Frame();
    input.focusChanged = true;
    input.hasFocus = true;
    Frame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// Never finishes by itself: each round waits 0.1 s and then adds one, so the count stands still
// only once the runner has stopped it. The counter must outlive the routine.
engine::Routine Count(int* counter) {
    for (;;) {
        co_await engine::WaitSeconds{0.1f};
        ++*counter;
    }
}

TEST_F(UpdaterTest, CoRunnerRunsAndStopsRoutines) {
    auto* runner = services->AddComponent<tavik::CoRunner>();
    EXPECT_EQ(tavik::CoRunner::Instance(), runner);
    int a = 0, b = 0;
    engine::RoutineHandle ha = runner->Run(Count(&a));
    engine::RoutineHandle hb = runner->Run(Count(&b));
    Run(0.35f, 0.05f);
    // At most three waits of 0.1 s fit into 0.35 s. Asking for two leaves room for waits that end
    // on a later 0.05 s frame.
    EXPECT_GE(a, 2);
    runner->Stop(ha);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_TRUE(hb.IsRunning());
    int aAtStop = a, bAtStop = b;
    Run(0.3f, 0.05f);
    EXPECT_EQ(a, aAtStop);
    EXPECT_GT(b, bAtStop);
    runner->StopAll();
    EXPECT_FALSE(hb.IsRunning());

    // The rule is the opposite of the updater's, where the first instance stays and a second one
    // destroys its own object.
    auto* later = engine::GameObject::Create("Later")->AddComponent<tavik::CoRunner>();
    EXPECT_EQ(tavik::CoRunner::Instance(), later) << "a later runner replaces the earlier";
}

}  // namespace
