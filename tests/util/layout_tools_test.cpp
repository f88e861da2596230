// The object pool, the scene components that adapt or decorate their object, and the design-time
// layout tools.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "util/LayoutTools.h"
#include "util/ObjectsPool.h"
#include "util/RotateNode.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Exercises the pool, the components and the layout tools on small scenes whose results can be
// worked out by hand. The pool test tells copies apart by the serial that the prefab stamps on
// Marker. The layout tools are run directly, through Refresh or GeneratePositions, while the
// components are set up first and then driven by frames. The shared random generator and the
// application's platform live outside the fixture, so the tests that depend on them set them
// themselves.
class Marker : public engine::Component {
public:
    // Build order counted from 1; 0 means that no prefab stamped it.
    int serial = 0;
};

class LayoutToolsTest : public enginetest::EngineTest {
protected:
    GameObject* WithChildren(int n) {
        GameObject* parent = GameObject::Create("Parent");
        for (int i = 0; i < n; ++i) GameObject::Create("Child" + std::to_string(i), parent);
        return parent;
    }
    static Vec2 Pos(GameObject* parent, size_t i) {
        return parent->GetTransform()->GetChild(i)->LocalPosition();
    }
};

TEST_F(LayoutToolsTest, APoolHandsOutItsPremadeCopiesOldestFirstThenMakesMore) {
    int made = 0;
    engine::Prefab prefab("Pooled", [&made](GameObject& go) { go.AddComponent<Marker>()->serial = ++made; });
    GameObject* parent = GameObject::Create("Pool");
    // The pool builds its two copies at once, which raises made to 2. The last argument is
    // autoDisable: false means that Push leaves a copy active.
    auto pool = tavik::ObjectsPool<Marker>::NewInstance(2, prefab, parent, false);
    ASSERT_EQ(made, 2);
    EXPECT_EQ(pool->IdleCount(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(parent->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf())
            << "premade copy " << i << " is inactive until handed out, whatever autoDisable says";
    Marker* first = pool->Pop();
    Marker* second = pool->Pop();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->serial, 1);
    EXPECT_EQ(second->serial, 2);
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf()) << "premade copies are inactive until handed out";
    Marker* third = pool->Pop();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->serial, 3);
    EXPECT_EQ(third->GetTransform()->GetParent(), parent->GetTransform());

    pool->Push(second);
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf()) << "autoDisable was false";
    // The copy dies while it waits in the pool, so the pool must check what it holds before
    // handing it out. Three copies were built so far, hence the next serial is 4.
    engine::Object::Destroy(second->GetGameObject());
    Frame();
    Marker* fresh = pool->Pop();  // the destroyed idle copy is skipped
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->serial, 4);
}

TEST_F(LayoutToolsTest, GridAndCirclePlaceTheChildrenInOrder) {
    GameObject* grid = WithChildren(5);
    auto* layout = grid->AddComponent<tavik::LayoutGrid>();
    // Three columns: child 3 starts the second row at (0, 1), since 3 % 3 = 0 and 3 / 3 = 1.
    layout->_size = {3, 0};
    layout->Refresh();
    EXPECT_EQ(Pos(grid, 3), (Vec2{0.f, 1.f}));
    EXPECT_EQ(Pos(grid, 4), (Vec2{1.f, 1.f}));
    layout->_size = {0, 0};
    // In a single row the y offset of 5 has no effect, and child 4 lies at 4 * 2 = 8.
    layout->_offset = {2.f, 5.f};
    layout->Refresh();
    EXPECT_EQ(Pos(grid, 4), (Vec2{8.f, 0.f})) << "no columns: one row";

    GameObject* circle = WithChildren(4);
    auto* ring = circle->AddComponent<tavik::LayoutCircle>();
    ring->_lookToCenter = true;
    ring->Refresh();
    // Four children stand 90 degrees apart on a radius of 5, clockwise from the top: (0, 5), (5,
    // 0), (0, -5). With _lookToCenter set, child 1 is rotated by its angle minus 180, that is -90.
    EXPECT_NEAR(Pos(circle, 0).y, 5.f, 1e-4f);
    EXPECT_NEAR(Pos(circle, 1).x, 5.f, 1e-4f);
    EXPECT_NEAR(Pos(circle, 2).y, -5.f, 1e-4f);
    EXPECT_FLOAT_EQ(circle->GetTransform()->GetChild(1)->LocalRotation(), 90.f - 180.f);
}

TEST_F(LayoutToolsTest, GeneratedPositionsKeepTheirDistanceAndMirrorInPairs) {
    // A fixed seed makes the random positions below the same on every run.
    engine::Random::Shared().Seed(3);
    GameObject* go = GameObject::Create("Gen");
    auto* gen = go->AddComponent<tavik::LayoutGridCreate>();
    gen->_minPosition = {0.f, 0.f};
    gen->_maxPosition = {10.f, 20.f};
    gen->_generationType = tavik::LayoutGenerationType::Line;
    const std::vector<Vec2> line = gen->GeneratePositions(4);
    ASSERT_EQ(line.size(), 4u);
    // A step is the range divided by the count: 10 / 4 = 2.5 and 20 / 4 = 5.
    EXPECT_EQ(line[1], (Vec2{2.5f, 5.f}));

    gen->_generationType = tavik::LayoutGenerationType::SimmetricX;
    gen->_minPosition = {-10.f, -10.f};
    gen->_maxPosition = {10.f, 10.f};
    gen->_minDistanceBetween = 1.f;
    const std::vector<Vec2> pairs = gen->GeneratePositions(3);
    ASSERT_EQ(pairs.size(), 4u) << "an odd count gets one more position";
    EXPECT_EQ(pairs[1], (Vec2{-pairs[0].x, pairs[0].y}));
    // The distance also holds between a position and its own mirror image, which keeps x at least
    // 0.5 away from the axis.
    for (size_t a = 0; a < pairs.size(); ++a)
        for (size_t b = a + 1; b < pairs.size(); ++b) {
            const Vec2 d = pairs[a] - pairs[b];
            EXPECT_GE(std::sqrt(d.x * d.x + d.y * d.y), 1.f);
        }

    engine::LogCapture logs;
    gen->_generationType = tavik::LayoutGenerationType::None;
    // The square's diagonal is about 28, so no two points can be 100 apart. The generator still
    // returns the count asked for and logs the failure, instead of trying forever or returning
    // fewer.
    gen->_minDistanceBetween = 100.f;  // impossible in this square
    EXPECT_EQ(gen->GeneratePositions(2).size(), 2u);
    EXPECT_TRUE(logs.Contains("Bad generation"));
}

TEST_F(LayoutToolsTest, FitToParentRefitsWhenTheParentChanges) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetSize({100.f, 100.f});
    GameObject* child = GameObject::Create("Child", parent);
    child->GetTransform()->SetSize({200.f, 100.f});
    child->AddComponent<tavik::ResizeInParent>()->SetScales(0.1f, 2.f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalScale().x, 0.5f);
    // Nothing but the parent's size changes here; the component has to notice that itself within
    // one frame. The smaller ratio is now 400 / 200 = 2, which is also the upper limit.
    parent->GetTransform()->SetSize({400.f, 400.f});
    Frame();
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalScale().x, 2.f) << "clamped to the largest scale";
}

TEST_F(LayoutToolsTest, OneShotTweaksAtStart) {
    // Set before the first frame, so that the platform nodes find it when they start; Reset at the
    // end keeps it from reaching later tests.
    engine::Application::SetPlatform("Linux");
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<tavik::SupportPlatformNode>()->SetSupportedPlatforms({"Web", "Linux"});
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<tavik::SupportPlatformNode>();
    GameObject* gone = GameObject::Create("Gone");
    gone->AddComponent<tavik::DestroyOnStart>();
    engine::Ref<GameObject> goneRef(gone);
    GameObject* faded = GameObject::Create("Faded");
    auto* image = faded->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.f});
    faded->AddComponent<tavik::AlphaImage>()->SetAlpha(0.25f);
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->AddComponent<tavik::RotateNode>()->SetSpeed({0.f, 0.f, 90.f});
    Frame(0.5f);
    Frame(0.25f);
    EXPECT_TRUE(kept->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf()) << "no list: not supported anywhere";
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_GT(spinner->GetTransform()->LocalRotation(), 0.f);
    engine::Application::Reset();
}

TEST_F(LayoutToolsTest, AScrollingTextureStartsFromItsPicturesOffsetAndWritesItBackEachFrame) {
    GameObject* own = GameObject::Create("Own");
    auto* ownImage = own->AddComponent<engine::Image>();
    // A starting offset other than zero shows that the component adds to the picture's own offset
    // rather than replacing it.
    ownImage->textureOffset = {0.5f, 0.f};
    auto* scroll = own->AddComponent<tavik::MaterialOffsetAnimation>();
    scroll->SetOffsetSpeed({0.25f, -1.f});
    // One scrolling a picture elsewhere, and one with no picture at all.
    GameObject* target = GameObject::Create("Target");
    auto* targetImage = target->AddComponent<engine::Image>();
    GameObject* other = GameObject::Create("Other");
    auto* remote = other->AddComponent<tavik::MaterialOffsetAnimation>();
    remote->SetOffsetSpeed({1.f, 2.f});
    remote->SetRenderer(targetImage);
    GameObject* bare = GameObject::Create("Bare");
    auto* alone = bare->AddComponent<tavik::MaterialOffsetAnimation>();
    alone->SetOffsetSpeed({1.f, 0.f});
    Frame(0.5f);
    Frame(0.25f);
    // The expected values come from the engine's clock: at 0.75 seconds x would be 0.5 + 0.25 *
    // 0.75 = 0.6875.
    const float elapsed = float(engine::Time::TimeSinceStart());
    EXPECT_NEAR(ownImage->textureOffset.x, 0.5f + 0.25f * elapsed, 1e-5f);
    EXPECT_NEAR(ownImage->textureOffset.y, -elapsed, 1e-5f);
    EXPECT_EQ(scroll->Offset(), ownImage->textureOffset);
    EXPECT_NEAR(targetImage->textureOffset.y, 2.f * elapsed, 1e-5f);
    EXPECT_NEAR(alone->Offset().x, elapsed, 1e-5f);
    // The picture going away ends nothing but the writing.
    engine::Object::Destroy(target);
    Frame(0.25f);
    EXPECT_NEAR(remote->Offset().x, float(engine::Time::TimeSinceStart()), 1e-5f);
}

TEST_F(LayoutToolsTest, ANamedSlotTakesARectangleInAndFitsIt) {
    GameObject* slotGo = GameObject::Create("Slot");
    slotGo->GetTransform()->SetSize({100.f, 50.f});
    GameObject* named = GameObject::Create("Named");
    named->AddComponent<tavik::RTWithId>()->SetId("b");
    // A second node with another id, so that a slot taking whichever node it finds could fail the
    // check.
    GameObject::Create("Other")->AddComponent<tavik::RTWithId>()->SetId("a");
    auto* slot = slotGo->AddComponent<tavik::ParentRTWithId>();
    slot->SetId("b");
    Frame();
    ASSERT_NE(slot->Target(), nullptr);
    EXPECT_EQ(slot->Target()->GetGameObject(), named);

    GameObject* card = GameObject::Create("Card");
    card->GetTransform()->SetSize({200.f, 200.f});
    card->GetTransform()->SetAnchoredPosition({300.f, 0.f});
    // The parent changes at once, while scale and position are given 40 frames to arrive. The fit
    // is min(100 / 200, 50 / 200) = 0.25.
    slot->ReparentRT(card->GetTransform());
    EXPECT_EQ(card->GetTransform()->GetParent(), slotGo->GetTransform());
    Frames(40);
    EXPECT_FLOAT_EQ(card->GetTransform()->LocalScale().x, 0.25f);
    EXPECT_EQ(card->GetTransform()->AnchoredPosition(), (Vec2{0.f, 0.f}));
}

}  // namespace
