// Step-wise tweens run on a host component, frame by frame in quarter seconds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "util/TweenRoutine.h"

namespace {

using engine::Vec2;
using tavik::TweenRoutine;

// Runs tween routines on a plain component and looks at the target between frames. The fixture
// gives each test a target object with a Host on it, and StartRoutine hands the host a routine
// that advances as frames pass. The checks rest on counting frames, and the tweens differ in
// whether their first step lies at time 0 or one frame in.
class Host : public engine::Component {};

class TweenRoutineTest : public enginetest::EngineTest {
protected:
    TweenRoutineTest() {
        Frame(0.25f);  // the routines read the frame step of the frame they run in
        go = engine::GameObject::Create("Target");
        host = go->AddComponent<Host>();
    }
    engine::GameObject* go = nullptr;
    Host* host = nullptr;
};

TEST_F(TweenRoutineTest, ToValueReportsEveryStepThenTheEndValueAgainAndCallsTheEndAfterItsWait) {
    std::vector<float> seen;
    int ended = 0;
    // Five steps a quarter second apart cover 0 to 1 second, and the last value is then set once
    // more, which makes six calls. The 0.5 is the wait between the tween and the callback.
    host->StartRoutine(TweenRoutine::ToValue([&](float v) { seen.push_back(v); }, 0.f, 10.f, 1.f, 0.f, 0.5f,
                                             [&] { ++ended; }));
    Frames(6, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.f, 2.5f, 5.f, 7.5f, 10.f, 10.f}));
    EXPECT_EQ(ended, 0) << "the end waits half a second";
    Frames(3, 0.25f);
    EXPECT_EQ(ended, 1);
}

TEST_F(TweenRoutineTest, JumpRisesByHalfItsHeightHalfwayAndLandsExactlyWhereItStarted) {
    go->GetTransform()->SetAnchoredPosition({10.f, 20.f});
    host->StartRoutine(TweenRoutine::JumpTo(go->GetTransform(), 100.f, 1.f));
    Frame(0.25f);
    Frame(0.25f);  // t = 0.5
    EXPECT_NEAR(go->GetTransform()->AnchoredPosition().y, 20.f + 50.f, 1e-3f);
    Frames(4, 0.25f);
    // Compared exactly: the start position has to be put back, not merely approached within
    // rounding.
    EXPECT_EQ(go->GetTransform()->AnchoredPosition(), (Vec2{10.f, 20.f}));
}

TEST_F(TweenRoutineTest, SizeWaitsItsDelayStartsFromTheSizeThenAndEndsExactlyWithTheCallback) {
    engine::RectTransform* rt = go->GetTransform();
    rt->SetSize({100.f, 100.f});
    int ended = 0;
    host->StartRoutine(TweenRoutine::SizeTo(
        rt, {200.f, 50.f}, 0.5f, [&] { ++ended; }, 0.5f));
    rt->SetSize({0.f, 0.f});  // changed before the delay is over: the start is read after it
    Frame(0.25f);
    EXPECT_EQ(rt->Size(), (Vec2{0.f, 0.f}));
    Frame(0.25f);  // delay over, first step at t = 0
    Frame(0.25f);  // t = 0.25
    // Halfway from (0, 0) to (200, 50). Had the start been read before the delay, as (100, 100),
    // this would be (150, 75).
    EXPECT_NEAR(rt->Size().x, 100.f, 1e-3f);
    EXPECT_NEAR(rt->Size().y, 25.f, 1e-3f);
    Frames(3, 0.25f);
    EXPECT_EQ(rt->Size(), (Vec2{200.f, 50.f}));
    EXPECT_EQ(ended, 1);
}

TEST_F(TweenRoutineTest, ATargetDestroyedMidwayEndsTheRoutineQuietly) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    int ended = 0;
    // The routine runs on host, which stays alive, so it must notice by itself that its target is
    // gone. The eight frames after the destroy last two seconds, well past the end of the move.
    host->StartRoutine(TweenRoutine::MoveTo(other->GetTransform(), {100.f, 0.f}, 1.f, [&] { ++ended; }));
    Frame(0.25f);
    engine::Object::Destroy(other);
    Frames(8, 0.25f);
    EXPECT_EQ(ended, 0);
}

TEST_F(TweenRoutineTest, ColoursRunThereAndBackAndAShakeEndsOnItsStartColour) {
    auto* image = go->AddComponent<engine::Image>();
    const engine::Color white{1.f, 1.f, 1.f, 1.f}, red{1.f, 0.f, 0.f, 1.f};
    image->SetColor(white);
    host->StartRoutine(TweenRoutine::ToColor(std::vector<engine::Graphic*>{image}, red, 1.f, true, false));
    Frame(0.25f);
    Frame(0.25f);  // the first half ended: at the target
    Frame(0.25f);
    EXPECT_EQ(image->GetColor(), red);
    Frames(3, 0.25f);
    EXPECT_EQ(image->GetColor(), white) << "back to the start";

    // A whole number in fourth place picks the shake; the two booleans above pick the run there
    // and back.
    host->StartRoutine(TweenRoutine::ToColor(std::vector<engine::Graphic*>{image}, red, 1.f, 2));
    Frame(0.25f);
    EXPECT_NE(image->GetColor(), white);
    Frames(12, 0.25f);
    EXPECT_EQ(image->GetColor(), white);

    host->StartRoutine(TweenRoutine::FillAmount(image, 0.f, 0.5f));
    Frames(4, 0.25f);
    EXPECT_EQ(image->GetFillAmount(), 0.f);
}

}  // namespace
