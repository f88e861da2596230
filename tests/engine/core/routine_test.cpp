/*
 * Checks coroutines that run on a component: when they start, what makes them resume and what ends
 * them. StartRoutine runs the body at once up to its first wait, and later steps run as Frame
 * advances the engine. Routines write through pointers to locals of the test, so one that has not
 * ended must be stopped before those locals go out of scope.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Host : public Component {};

class Routines : public enginetest::EngineTest {
protected:
    Routines() {
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
    }
    // The time scale is static state that outlives a test, so a scale left at 0 would freeze game
    // time in the next one.
    void TearDown() override { Time::SetTimeScale(1.f); }
    GameObject* go;
    Host* host;
};

Routine Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await NextFrame{};
    log->push_back("frame");
    co_await WaitSeconds{0.1f};
    log->push_back("seconds");
}

TEST_F(Routines, RunsAtOnceThenResumesInLaterFrames) {
    std::vector<std::string> log;
    RoutineHandle h = host->StartRoutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
    Frame(0.05f);
    EXPECT_EQ(log.size(), 2u);
    Frame(0.05f);
    EXPECT_EQ(log.size(), 2u);  // 0.05 s of the 0.1 s wait
    // The wait needs 0.1 s and has counted 0.05 s. Two more frames are given, one beyond the exact
    // sum, so float rounding does not decide the result.
    Frames(2, 0.05f);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(h.IsRunning());
}

struct Waits {
    bool game = false, real = false;
};
Routine GameWait(Waits* w) {
    co_await WaitSeconds{0.5f};
    w->game = true;
}
Routine RealWait(Waits* w) {
    co_await WaitRealSeconds{0.5f};
    w->real = true;
}

TEST_F(Routines, GameTimeWaitStandsStillAtTimeScaleZeroRealTimeWaitEnds) {
    Waits w;
    Time::SetTimeScale(0.f);
    host->StartRoutine(GameWait(&w));
    host->StartRoutine(RealWait(&w));
    // Sixty frames of 0.1 s are 6 s of real time but 0 s of game time. Once the scale is 1 again,
    // six frames give 0.6 s, enough for the 0.5 s wait.
    Frames(60, 0.1f);
    EXPECT_FALSE(w.game);
    EXPECT_TRUE(w.real);
    Time::SetTimeScale(1.f);
    Frames(6, 0.1f);
    EXPECT_TRUE(w.game);
}

Routine Forever(int* count, bool* destroyed) {
    // Lives in the coroutine's frame, so its destructor sets the flag when that frame is
    // destroyed; it is not built until the body begins.
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    } guard{destroyed};
    for (;;) {
        ++*count;
        co_await NextFrame{};
    }
}

TEST_F(Routines, StopsWithItsHostAndNeverResumesOnADeadOne) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Host*)> end;
    };
    std::vector<Case> cases{
        {"destroyed", [](GameObject* g, Host*) { Object::Destroy(g); }},
        {"deactivated", [](GameObject* g, Host*) { g->SetActive(false); }},
        {"stopped", [](GameObject*, Host* h) { h->StopAllRoutines(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = GameObject::Create(c.name);
        Host* h = g->AddComponent<Host>();
        int count = 0;
        bool destroyed = false;
        RoutineHandle r = h->StartRoutine(Forever(&count, &destroyed));
        Frames(2);
        // Once at the start and once in each of the two frames.
        EXPECT_EQ(count, 3);
        c.end(g, h);
        Frame();  // a destroyed host lives to the end of this frame, so its routine may run once more
        int reached = count;
        EXPECT_LE(reached, 4);
        Frames(3);
        EXPECT_EQ(count, reached);
        EXPECT_TRUE(destroyed);  // the frame was destroyed, locals included
        EXPECT_FALSE(r.IsRunning());
    }
    // Disabling just the component keeps its routines (as engine users expect).
    int count = 0;
    bool destroyed = false;
    host->StartRoutine(Forever(&count, &destroyed));
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(count, 3);
    host->StopAllRoutines();  // before the locals it writes go
}

TEST_F(Routines, InactiveHostRefusesToStart) {
    go->SetActive(false);
    int count = 0;
    bool destroyed = false;
    RoutineHandle r = host->StartRoutine(Forever(&count, &destroyed));
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(destroyed);  // the body never began
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child-start");
    co_await NextFrame{};
    log->push_back("child-end");
}
Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent-start");
    co_await Child(log);
    log->push_back("parent-after-child");
    // Four lines are in the log when this wait begins, so it holds until the test adds the fifth.
    co_await WaitUntil{[log] { return log->size() >= 5; }};
    log->push_back("parent-end");
}

TEST_F(Routines, NestedRoutineAndPredicateWaits) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    Frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after-child"}));
    log.push_back("external");
    Frame();
    EXPECT_EQ(log.back(), "parent-end");
}

Routine WaitOther(RoutineHandle other, bool* done) {
    co_await WaitForRoutine{other};
    *done = true;
}
// Takes a pointer to the handle because the handle is assigned after StartRoutine returns, by
// which time the first step has already run. Waiting a frame before StopRoutine ensures that *self
// is filled.
Routine StopSelf(Host* h, RoutineHandle* self, int* after) {
    co_await NextFrame{};
    h->StopRoutine(*self);
    ++*after;  // the current step still finishes
    co_await NextFrame{};
    ++*after;
}

TEST_F(Routines, WaitForAnotherAndStopFromInside) {
    bool done = false;
    int after = 0;
    RoutineHandle self;
    self = host->StartRoutine(StopSelf(host, &self, &after));
    host->StartRoutine(WaitOther(self, &done));
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
    // Two more frames leave `after` at 1, so the step after the stop is not reached, while the
    // routine waiting on it takes being stopped as the end.
    Frames(2);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(done);
}

}  // namespace
