/*
 * Drives tweens with hand-stepped frames and compares the target's values with ones worked out
 * from the elapsed time. Frame(dt) moves the engine on by one step, and the Tweens functions
 * return a handle whose Set and On calls can be chained before that step. Tweens live in a shared
 * list, which is why they can be ended or counted without a handle. Completion callbacks record
 * into locals of the test, so the tests can tell a natural end from a kill or a destroyed target.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Supplies an object and its transform as the usual target.
class Tweening : public enginetest::EngineTest {
protected:
    Tweening() {
        go = GameObject::Create("t");
        rt = go->GetTransform();
    }
    // The time scale is global. Left at 0 by one test, it would stop the scaled tweens of the
    // next.
    void TearDown() override { Time::SetTimeScale(1.f); }
    GameObject* go;
    RectTransform* rt;
};

TEST_F(Tweening, ReachesTheEndValueAndCallsCompletionOnce) {
    int done = 0;
    Tween t = Tweens::MoveAnchored(rt, {100.f, 50.f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // Half of the 0.5 s at linear speed gives half of 100.
    Frame(0.25f);
    EXPECT_NEAR(rt->AnchoredPosition().x, 50.f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    // Runs to 1 s in total, well past the end. The value must be exactly the end value rather than
    // overshoot, and completion must not repeat in the frames after.
    Frames(3, 0.25f);
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{100.f, 50.f}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a finished handle is inert
    EXPECT_EQ(done, 1);
}

TEST_F(Tweening, DelayRelativeAndStartValueTakenAfterTheDelay) {
    rt->SetAnchoredPosition({10.f, 0.f});
    // Relative means that 5 is added to the start value. The start is read when the delay ends, so
    // the goal is 20 + 5 = 25; read at creation, it would be 10 + 5 = 15.
    Tweens::MoveAnchoredX(rt, 5.f, 0.2f).SetDelay(0.2f).SetRelative().SetEase(Ease::Linear);
    Frame(0.1f);
    rt->SetAnchoredPosition({20.f, 0.f});  // moved during the delay: the tween starts from here
    Frame(0.1f);
    // Two frames of 0.1 s use up the delay exactly, so no part of the movement has happened yet.
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, 20.f);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, 25.f);
}

TEST_F(Tweening, AdditiveMovesCombinePerAxisEasing) {
    rt->SetWorldPosition({100.f, 100.f});
    Tweens::MoveWorldBy(rt, {0.f, 200.f}, 0.4f).SetEase(Ease::Linear);
    Tweens::MoveWorldBy(rt, {80.f, 0.f}, 0.4f).SetEase(Ease::InQuad);
    Frame(0.2f);
    // Halfway through, the linear tween has added 100 to y, while InQuad has added 0.5 squared, a
    // quarter of 80, to x. Both work on the same position, so each must add its own step and not
    // write a whole position.
    EXPECT_NEAR(rt->WorldPosition().y, 200.f, 1e-3f);
    EXPECT_NEAR(rt->WorldPosition().x, 100.f + 80.f * 0.25f, 1e-3f);
    rt->SetWorldPosition(rt->WorldPosition() + Vec2{0.f, 1000.f});  // moved meanwhile: the rest still adds
    // y was at 200 and was pushed to 1200. The second half still adds its 100, giving 1300; a
    // tween that set absolute values would have pulled it back to 300.
    Frames(2, 0.2f);
    EXPECT_NEAR(rt->WorldPosition().x, 180.f, 1e-3f);
    EXPECT_NEAR(rt->WorldPosition().y, 1300.f, 1e-3f);
}

TEST_F(Tweening, KillByTargetWithAndWithoutCompleting) {
    int completed = 0;
    Tweens::ScaleTo(rt, 2.f, 1.f).OnComplete([&] { ++completed; });
    Tweens::RotateTo(rt, 90.f, 1.f).OnComplete([&] { ++completed; });
    auto* img = go->AddComponent<Image>();
    Tween fill = Tweens::FillTo(img, 0.f, 1.f);
    Frame(0.1f);
    EXPECT_TRUE(Tweens::IsTweening(rt));
    // Returns how many tweens were ended: scale and rotation. The fill has the Image as its
    // target, so it is not matched although it sits on the same object.
    EXPECT_EQ(Tweens::Kill(rt, false), 2);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Tweens::IsTweening(rt));
    Vec2 scale = rt->LocalScale();
    // Two seconds, twice the length of the tweens, so a tween that survived the kill would have
    // moved the scale by now.
    Frames(20, 0.1f);
    EXPECT_EQ(rt->LocalScale(), scale);
    EXPECT_FLOAT_EQ(img->GetFillAmount(), 0.f);  // other targets untouched

    Tweens::ScaleTo(rt, 3.f, 1.f).OnComplete([&] { ++completed; });
    Frame(0.1f);
    // With true, the tween jumps to its end value and its callback runs within the call, so no
    // frame is needed before the checks. The fill finished earlier and is not counted.
    EXPECT_EQ(Tweens::Kill(go, true), 1);  // by game object: its components' tweens
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rt->LocalScale(), (Vec2{3.f, 3.f}));
}

TEST_F(Tweening, DestroyedTargetEndsQuietly) {
    GameObject* other = GameObject::Create("other");
    auto* group = other->AddComponent<CanvasGroup>();
    int completed = 0;
    Tween t = Tweens::Fade(group, 0.f, 0.5f).OnComplete([&] { ++completed; });
    Frame(0.1f);
    // Destroyed 0.1 s into a tween of 0.5 s. The frames after it go past the planned end, so a
    // late completion call or a write to the lost target would show up here.
    Object::Destroy(other);
    Frames(10, 0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, UnscaledTweenRunsAtTimeScaleZero) {
    auto* group = go->AddComponent<CanvasGroup>();
    auto* img = go->AddComponent<Image>();
    Time::SetTimeScale(0.f);
    Tweens::Fade(group, 0.f, 0.3f).SetUnscaled();
    Tweens::ColorTo(img, Color{1.f, 0.f, 0.f, 1.f}, 0.3f);
    // One second of real time but none of scaled time: the unscaled fade finishes, while the
    // colour tween stays at its start value.
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_EQ(img->GetColor(), Color::White());
}

TEST_F(Tweening, PunchReturnsToStartAndJumpArcsAboveTheLine) {
    rt->SetLocalScale(1.f);
    Tweens::PunchScale(rt, {0.3f, 0.3f}, 0.5f, 4, 0.5f);
    float maxScale = 1.f, minScale = 1.f;
    for (int i = 0; i < 10; ++i) {
        Frame(0.05f);
        maxScale = std::max(maxScale, rt->LocalScale().x);
        minScale = std::min(minScale, rt->LocalScale().x);
    }
    // One frame more than the 0.5 s needs, because ten steps of 0.05 may add up to slightly less
    // in floating point.
    Frame(0.05f);
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 1.f);
    EXPECT_GT(maxScale, 1.1f);
    EXPECT_LT(minScale, 1.f);          // swings back past the start
    EXPECT_GT(minScale, 1.f - 0.16f);  // but by at most elasticity times the punch

    rt->SetAnchoredPosition({0.f, 0.f});
    Tweens::JumpAnchored(rt, {100.f, -200.f}, 300.f, 1, 1.f).SetEase(Ease::Linear);
    Frames(2, 0.25f);  // (frames are clamped to 1/3 s of game time)
    // Halfway, the straight line is at (50, -100), and the jump height of 300 is added to y,
    // giving 200.
    EXPECT_NEAR(rt->AnchoredPosition().x, 50.f, 1e-3f);
    EXPECT_NEAR(rt->AnchoredPosition().y, -100.f + 300.f, 1e-2f);  // the top of the arc
    Frames(2, 0.25f);
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{100.f, -200.f}));
}

TEST_F(Tweening, FloatsDelayedCallsLoopsAndCallbacksThatTween) {
    float value = 0.f;
    int calls = 0;
    // No target object is needed here, since the setter receives the value. Two yoyo loops of 0.2
    // s give 5, 10, 5 and 0 after the four frames.
    Tweens::FloatTo(nullptr, 0.f, 10.f, 0.2f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Tweens::DelayedCall(go, 0.3f, [&] {
        ++calls;
        Tweens::DelayedCall(go, 0.f, [&] { ++calls; });  // starts next frame
    });
    Frame(0.1f);
    EXPECT_NEAR(value, 5.f, 1e-3f);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_NEAR(value, 5.f, 1e-3f);  // on its way back
    EXPECT_EQ(calls, 1);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(value, 0.f);
    // The inner call was made in the third frame with no delay, and runs in the fourth. Running it
    // in the same frame would have made the count 2 one check earlier.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, SequenceChainsPartsOnOneTimeline) {
    std::vector<std::string> log;
    TweenSequence seq;
    // Append places a part after what is there, and Join starts it together with the part before.
    // The scale runs from 0 to 0.2 with the rotation from 0 to 0.1, the interval lasts until 0.3,
    // "mid" falls at 0.3, and the second scale ends at 0.5.
    seq.Append(
           Tweens::ScaleTo(rt, 2.f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("grow"); }))
        .Join(Tweens::RotateTo(rt, 90.f, 0.1f).OnComplete([&] { log.push_back("turn"); }))
        .AppendInterval(0.1f)
        .AppendCallback([&] { log.push_back("mid"); })
        .Append(Tweens::ScaleTo(rt, 1.f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("shrink");
        }));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Frame(0.1f);
    EXPECT_NEAR(rt->LocalScale().x, 1.5f, 1e-4f);
    Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"turn", "grow"}));
    Frame(0.1f);
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 2.f);  // the interval
    // Ends at 0.4 s, clearly past the callback at 0.3, so the check on "mid" does not depend on
    // rounding at the boundary.
    Frame(0.1f);
    EXPECT_EQ(log.back(), "mid");
    EXPECT_NEAR(rt->LocalScale().x, 1.5f, 1e-4f);  // the second scale started from where the first ended
    Frames(2, 0.1f);
    EXPECT_EQ(log.back(), "shrink");
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 1.f);
}

TEST(EaseCurves, EndpointsAndShapes) {
    // Walks the enum by number, so it relies on the values having no gaps and on InOutBounce being
    // the last. A curve added behind it would not be tested here.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(e), 0.f), 0.f);
        EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(e), 1.f), 1.f);
    }
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.3f), 0.3f);
    // At the middle, an ease-out curve is ahead of linear and an ease-in curve behind it: 0.75 and
    // 0.25 for the quadratic pair.
    EXPECT_GT(EvaluateEase(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_LT(EvaluateEase(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.f);  // overshoots backwards
}

}  // namespace
