// The round base: end of round, modules, hints, pause, continuation, the awaitables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/services/CoRunner.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/Game.h"
#include "support/RoundEnvironment.h"

namespace {

using tavik::Game;
using tavik::GameEndReasonType;
using tavik::GameStateType;

// Event log that the hints and modules below write to through Note. It points at the fixture's
// vector only between SetUp and TearDown of GameBaseTest and is null in the other suites, so the
// same helpers can be used there without recording anything. Tests compare the whole vector, which
// checks the order of calls across objects as well as their number.
std::vector<std::string>* g_log = nullptr;

void Note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// A hint whose run succeeds and whose availability a test can switch off through canUse. It logs
// both its run and its destruction.
class Magnet : public tavik::Hint {
public:
    std::string_view ClassName() const override { return "Magnet"; }
    bool Run(Game&) override {
        Note("Magnet.Run");
        return true;
    }
    bool CanUse(Game&) override { return canUse; }
    void Destroy() override { Note("Magnet.Destroy"); }
    bool canUse = true;
};

class Shuffle : public tavik::Hint {
public:
    std::string_view ClassName() const override { return "Shuffle"; }
    // Reports a failed run and, unlike Magnet, logs nothing. CanUse is not overridden, so the base
    // answer applies.
    bool Run(Game&) override { return false; }
    void Destroy() override { Note("Shuffle.Destroy"); }
};

class Module : public tavik::IGameModule {
public:
    explicit Module(std::string name) : _name(std::move(name)) {}
    void Stop() override { Note(_name + ".Stop"); }
    void Pause() override { Note(_name + ".Pause"); }
    void Resume() override { Note(_name + ".Resume"); }
    void Destroy() override { Note(_name + ".Destroy"); }

private:
    std::string _name;
};
// Adds nothing but a distinct type, so the lookup test can tell an exact type match from one that
// also accepts subclasses.
class DerivedModule : public Module {
public:
    using Module::Module;
};

// Counts the saves that reach it. When Save gets called is decided outside this class, which is
// what the savable tests measure.
class Savable : public tavik::ASavable {
public:
    using ASavable::ASavable;
    void Save() override { ++saves; }
    int saves = 0;
};

// A round with two hints (or none when `withHints` is false).
class TestGame : public Game {
public:
    // InitHints is called here because a virtual call made from the Game constructor would not
    // reach this override. _withHints is initialised first, as InitHints reads it.
    explicit TestGame(bool withHints = true) : _withHints(withHints) { InitHints(); }
    void Finish(GameStateType s, GameEndReasonType r) { EndGame(s, r); }
    tavik::Hint* Find(std::string_view name) const { return GetHint(name); }
    void SetSavable(std::unique_ptr<tavik::ASavable> s) { _savable = std::move(s); }
    void Complete(std::string_view name) { UseHintComplete(name); }
    void Run(engine::Routine r) { StartRoutine(std::move(r)); }

protected:
    void InitHints() override {
        // Returning early leaves _hints null instead of an empty list. The lookup reports the two
        // differently: "Hints is null" here, "Not find hint class" for a list without a match.
        if (!_withHints) return;
        _hints = std::make_unique<std::vector<std::shared_ptr<tavik::Hint>>>();
        // The order of insertion matters: the destroy test expects Magnet to be destroyed before
        // Shuffle.
        _hints->push_back(std::make_shared<Magnet>());
        _hints->push_back(std::make_shared<Shuffle>());
    }

private:
    bool _withHints;
};

class GameBaseTest : public testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(GameBaseTest, EndGameSetsStateStopsModulesInOrderThenAnnounces) {
    TestGame game;
    game.RegistrGameModule(std::make_shared<Module>("a"));
    game.RegistrGameModule(std::make_shared<Module>("b"));
    // The listener records GameState as it is during the event, so "state=Lose" in the expected
    // line shows that the state is set before the announcement. The two Stop entries ahead of it
    // show that the modules are already halted by then.
    game.OnEndGame.Add([&](GameStateType s, GameEndReasonType r) {
        Note("OnEndGame " + std::string(tavik::ToString(s)) + " " + std::string(tavik::ToString(r)) +
             " state=" + std::string(tavik::ToString(game.GameState)));
    });
    EXPECT_EQ(game.GameState, GameStateType::Play);
    game.Finish(GameStateType::Lose, GameEndReasonType::LeftSteps);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Stop", "b.Stop", "OnEndGame Lose LeftSteps state=Lose"}));
}

TEST_F(GameBaseTest, PauseResumeAndDestroyForwardInOrder) {
    TestGame game;
    game.RegistrGameModule(std::make_shared<Module>("a"));
    game.RegistrGameModule(std::make_shared<Module>("b"));
    // Both listeners note IsPause at the moment they are called, which pins that the flag changes
    // before the event is raised. The modules are told before the listeners.
    game.OnPause.Add([&] { Note(std::string("OnPause ") + (game.IsPause() ? "paused" : "running")); });
    game.OnResume.Add([&] { Note(std::string("OnResume ") + (game.IsPause() ? "paused" : "running")); });
    game.Pause();
    game.Resume();
    game.Destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Pause", "b.Pause", "OnPause paused", "a.Resume", "b.Resume",
                                             "OnResume running", "a.Destroy", "b.Destroy", "Magnet.Destroy",
                                             "Shuffle.Destroy"}));
}

TEST_F(GameBaseTest, ModuleLookupIsByExactTypeAndGivesTheFirst) {
    TestGame game;
    EXPECT_EQ(game.GetGameModule<Module>(), nullptr);
    // The derived module is registered first on purpose. A lookup that accepted subclasses would
    // return it for Module, whereas the exact match skips it and returns m1, the earlier of the
    // two plain modules.
    auto derived = std::make_shared<DerivedModule>("d");
    auto first = std::make_shared<Module>("m1");
    auto second = std::make_shared<Module>("m2");
    game.RegistrGameModule(derived);
    game.RegistrGameModule(first);
    game.RegistrGameModule(second);
    game.RegistrGameModule(nullptr);  // logged, ignored
    EXPECT_EQ(game.GetGameModule<Module>(), first.get());
    EXPECT_EQ(game.GetGameModule<DerivedModule>(), derived.get());
    EXPECT_EQ(game.GameModules().size(), 3u);
}

TEST_F(GameBaseTest, HintsAreNotFoundWhileLostAndFoundAgainAfterContinuing) {
    TestGame game;
    ASSERT_NE(game.Find("Magnet"), nullptr);
    game.Finish(GameStateType::Lose, GameEndReasonType::LeftSteps);
    {
        engine::LogCapture capture;
        EXPECT_EQ(game.Find("Magnet"), nullptr);
        EXPECT_FALSE(game.UseHint("Magnet"));
        EXPECT_FALSE(game.CanUseHint("Magnet"));
        // Find, UseHint and CanUseHint each log one line, so three calls on a lost round give a
        // count of 3.
        EXPECT_EQ(capture.Count("Error use hint. Not find hint class = Magnet"), 3u);
    }
    int reborn = 0;
    game.OnReborn.Add([&] { ++reborn; });
    // Continuing puts the round back into Play and raises OnReborn once. The hints were only
    // hidden by the Lose state, so the same Magnet can run again without being rebuilt.
    game.RewardCompleteOnLose();
    EXPECT_EQ(game.GameState, GameStateType::Play);
    EXPECT_EQ(reborn, 1);
    EXPECT_TRUE(game.UseHint("Magnet"));
    EXPECT_EQ(log.back(), "Magnet.Run");
}

TEST_F(GameBaseTest, HintLookupFailures) {
    struct Case {
        bool withHints;
        const char* name;
        const char* expectedLine;  // nullptr: silent
    };
    // An empty name gives null without a log line whether or not hints exist, so that check comes
    // before the one for a null list. A non-empty name that fails logs exactly one line.
    const Case cases[] = {
        {true, "", nullptr},
        {true, "magnet", "Error use hint. Not find hint class = magnet"},  // case matters
        {true, "Bomb", "Error use hint. Not find hint class = Bomb"},
        {false, "Magnet", "Error use hint. Hints is null"},
        {false, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game(c.withHints);
        // The capture starts after the round is built and is renewed for each case, so the count
        // covers only the lookup.
        engine::LogCapture capture;
        EXPECT_EQ(game.Find(c.name), nullptr);
        if (c.expectedLine) {
            EXPECT_EQ(capture.Lines().size(), 1u);
            EXPECT_TRUE(capture.Contains(c.expectedLine));
        } else {
            EXPECT_TRUE(capture.Lines().empty());
        }
    }
}

TEST_F(GameBaseTest, SetCurrentHintRaisesSelectionEvenWhenNothingMatches) {
    TestGame game;
    std::vector<tavik::Hint*> selected;
    game.OnSelectHint.Add([&](tavik::Hint* h) { selected.push_back(h); });
    game.SetCurrentHint("Shuffle");
    ASSERT_NE(game.CurrentHint(), nullptr);
    EXPECT_EQ(game.CurrentHint()->ClassName(), "Shuffle");
    engine::LogCapture capture;
    // A name that matches nothing clears the earlier selection and still raises the event with
    // null. Listeners of OnSelectHint must therefore accept a null hint.
    game.SetCurrentHint("Nope");
    EXPECT_TRUE(capture.Contains("Error use hint. Not find hint class = Nope"));
    EXPECT_EQ(game.CurrentHint(), nullptr);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_NE(selected[0], nullptr);
    EXPECT_EQ(selected[1], nullptr);
}

TEST_F(GameBaseTest, TouchLockBlocksHintsAndIsAnnounced) {
    TestGame game;
    std::vector<bool> locks;
    game.OnLockedTouch.Add([&](bool l) { locks.push_back(l); });
    EXPECT_TRUE(game.CanUseHint("Magnet"));
    (void)game.LockedTouch(true);
    // The lock holds as soon as LockedTouch is called, although its awaitable was discarded. Code
    // outside a coroutine can therefore use it as a plain setter.
    EXPECT_TRUE(game.IsLocked());
    EXPECT_FALSE(game.CanUseHint("Magnet"));
    (void)game.LockedTouch(false);
    EXPECT_TRUE(game.CanUseHint("Magnet"));
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));

    // The touch lock is already released here, so the refusal that follows comes from the hint's
    // own CanUse.
    static_cast<Magnet*>(game.Find("Magnet"))->canUse = false;
    EXPECT_FALSE(game.CanUseHint("Magnet"));
}

TEST_F(GameBaseTest, UseHintCompleteRaisesOnlyForExistingHints) {
    TestGame game;
    std::vector<tavik::Hint*> used;
    game.OnUseHint.Add([&](tavik::Hint* h) { used.push_back(h); });
    game.Complete("Magnet");
    engine::LogCapture capture;
    game.Complete("Missing");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]->ClassName(), "Magnet");
}

// The result is seconds times 1000, cut toward zero: 0.0015 s is 1.5 ms and gives 1, and -0.0009 s
// gives 0. Values beyond the int32 range stop at its limits, as 1e12 s does, and NaN gives 0.
TEST(GameDuration, DurationToMilliseconds) {
    struct Case {
        float seconds;
        int32_t ms;
    };
    const Case cases[] = {
        {0.0015f, 1},
        {2.5f, 2500},
        {0.f, 0},
        {0.0009f, 0},
        {-1.5f, -1500},
        {-0.0009f, 0},
        {1e12f, std::numeric_limits<int32_t>::max()},
        {-1e12f, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(Game::DurationToMilliseconds(c.seconds), c.ms) << c.seconds;
}

// The coroutine keeps references to the round and the step list, so both must live until it has
// finished or been dropped.
engine::Routine Sequence(TestGame& game, std::vector<std::string>& steps) {
    co_await game.LockedTouch(true);
    steps.push_back(game.IsLocked() ? "locked" : "unlocked");
    co_await game.Delay(0.1f);
    steps.push_back("after delay");
    co_await game.LockedTouch(false);
    steps.push_back(game.IsLocked() ? "locked" : "unlocked");
}

// An empty component that only serves as an object to run routines on.
class Host : public engine::Component {};

TEST(GameRoutines, LockedTouchCompletesAtOnceAndDelayWaitsItsTime) {
    roundtest::RoundEnvironment env;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    Game::SetRoutineHost(host);
    TestGame game;
    std::vector<std::string> steps;
    game.Run(Sequence(game, steps));
    // Starting the routine runs it at once up to the first real wait. Awaiting LockedTouch costs
    // no frame, so "locked" is recorded before any frame has passed.
    EXPECT_EQ(steps, (std::vector<std::string>{"locked"}));
    for (int i = 0; i < 3; ++i) env.Frame(0.02f);
    EXPECT_EQ(steps.size(), 1u);  // 0.06 s of 0.1 s
    // Four more frames bring the total to 0.14 s, past the 0.1 s delay. The unlock follows in the
    // same resumption, so both remaining steps appear together.
    for (int i = 0; i < 4; ++i) env.Frame(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"locked", "after delay", "unlocked"}));
    // The host is set on the class, not on this round, so it would outlast the test. Clearing it
    // keeps later rounds from starting routines on a component that belonged to this environment.
    Game::SetRoutineHost(nullptr);
}

TEST(GameRoutines, RoutinesRunOnTheCoRunnerWhenThereIsOne) {
    roundtest::RoundEnvironment env;
    env.services->AddComponent<tavik::CoRunner>();
    ASSERT_NE(tavik::CoRunner::Instance(), nullptr);
    // With no host set, the routine has to be taken up by the CoRunner added above.
    Game::SetRoutineHost(nullptr);
    TestGame game;
    std::vector<std::string> steps;
    game.Run(Sequence(game, steps));
    for (int i = 0; i < 8; ++i) env.Frame(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"locked", "after delay", "unlocked"}));
}

TEST(GameRoutines, StartRoutineWithoutRunnerIsLoggedAndDropped) {
    Game::SetRoutineHost(nullptr);
    TestGame game;
    std::vector<std::string> steps;
    engine::LogCapture capture;
    game.Run(Sequence(game, steps));
    // Not even the first step is recorded: without a runner the coroutine body is never entered.
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(capture.Contains("no routine runner"));
}

TEST(GameSavable, ContinuationSavesAndProgressSavesReachTheSavable) {
    roundtest::RoundEnvironment env;
    // Declared after the environment, so the round and the savable it takes over are destroyed
    // while the progress service still exists.
    TestGame game;
    auto savable = std::make_unique<Savable>(3, env.progress);
    // Ownership moves to the round below. This raw pointer is kept to read the counter and is
    // valid only while the round holds the savable.
    Savable* s = savable.get();
    EXPECT_FALSE(s->IsExistSave());
    env.progress->SetProgress(3, "state",
                              tavik::LevelProgressType::Started);  // creating the entry saves once
    EXPECT_TRUE(s->IsExistSave());
    // The baseline is taken after the entry is created. Continuing the round then adds one save,
    // and a save of the progress service adds another.
    int before = s->saves;
    EXPECT_GE(before, 1);
    game.SetSavable(std::move(savable));
    game.Finish(GameStateType::Lose, GameEndReasonType::LeftSteps);
    game.RewardCompleteOnLose();
    EXPECT_EQ(s->saves, before + 1);
    env.progress->Save();
    EXPECT_EQ(s->saves, before + 2);
}

TEST(GameSavable, WithoutServiceItIsInert) {
    Savable s(1, nullptr);
    EXPECT_FALSE(s.IsExistSave());
    {
        roundtest::RoundEnvironment env;
        auto inner = std::make_unique<Savable>(1, env.progress);
        inner.reset();  // unsubscribes; the next save must not reach it
        env.progress->Save();
    }
}

class HintBuyTest : public testing::Test {
protected:
    roundtest::RoundEnvironment env;
    // Without a prize the config stays unset, and TryBuy refuses such a hint however many coins
    // there are.
    tavik::HintSO MakeHint(int price, bool withPrize) {
        tavik::HintSO hint;
        hint.ResourceId = "hintBomb";
        hint.Price = price;
        if (withPrize) hint.resourcePrizeConfig = tavik::ResourcePrizeConfig{{{"hintBomb", 2}}};
        return hint;
    }
};

TEST_F(HintBuyTest, ExactPriceSucceedsAndLeavesNoCoins) {
    env.resources->SetResource("coin", 30.0);
    tavik::HintSO hint = MakeHint(30, true);
    EXPECT_TRUE(hint.TryBuy(nullptr));  // the service comes from injection
    EXPECT_EQ(env.resources->GetResourceValueInt("coin", 0), 0);
    EXPECT_EQ(env.resources->GetResourceValueInt("hintBomb", 0), 2);
}

TEST_F(HintBuyTest, RefusedPurchasesChangeNothing) {
    struct Case {
        int coins;
        int price;
        bool withPrize;
    };
    // The cases are one coin short, enough coins but no prize, and no coins at all. The resources
    // are set again on each pass because the environment is shared by the loop.
    for (Case c : {Case{29, 30, true}, Case{100, 30, false}, Case{0, 1, true}}) {
        env.resources->SetResource("coin", static_cast<double>(c.coins));
        env.resources->SetResource("hintBomb", 0.0);
        tavik::HintSO hint = MakeHint(c.price, c.withPrize);
        hint.SetResourcesService(env.resources);
        EXPECT_FALSE(hint.TryBuy(nullptr));
        EXPECT_EQ(env.resources->GetResourceValueInt("coin", 0), c.coins);
        EXPECT_EQ(env.resources->GetResourceValueInt("hintBomb", 0), 0);
    }
}

TEST_F(HintBuyTest, PrizeOfCoinsIsGrantedBeforeThePriceIsTaken) {
    env.resources->SetResource("coin", 10.0);
    tavik::HintSO hint = MakeHint(10, false);
    hint.resourcePrizeConfig = tavik::ResourcePrizeConfig{{{"coin", 5}}};
    std::vector<double> changes;
    env.resources->Store().OnChangeResource.Add(
        [&](const std::string&, double v, engine::RectTransform*) { changes.push_back(v); });
    EXPECT_TRUE(hint.TryBuy(nullptr));
    // Listeners get the change, not the new total: +5 for the prize, then -10 for the price.
    // Starting from 10 coins, 5 remain.
    EXPECT_EQ(changes, (std::vector<double>{5, -10}));
    EXPECT_EQ(env.resources->GetResourceValueInt("coin", 0), 5);
}

TEST(RewardResourceModule, CountsAndStoresWithAService) {
    // With no service set, the module only counts in Value.
    tavik::RewardResourceModule lonely("coin", 0);
    lonely.IncResource(5);
    EXPECT_EQ(lonely.Value, 5);

    roundtest::RoundEnvironment env;
    tavik::RewardResourceModule module("coin", 2);
    module.SetResourcesService(env.resources);
    module.IncResource(3);
    module.IncResource(4);
    // Value includes the starting 2, so 2 + 3 + 4 = 9. The store receives only the increments, 3 +
    // 4 = 7.
    EXPECT_EQ(module.Value, 9);
    EXPECT_EQ(env.resources->GetResourceValueInt("coin", 0), 7);
}

}  // namespace
