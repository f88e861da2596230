// The analytics service: the level-completed event and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestFolder.h"
#include "core/services/AnalyticService.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "core/services/ServiceTrackers.h"
#include "engine/EngineTestSupport.h"
#include "engine/core/GameObject.h"

namespace {

// A copy of one event given to the provider, kept so that tests can check it after the call.
struct Sent {
    std::string name;
    tavik::AnalyticParameters parameters;
};

class AnalyticServiceTest : public core_test::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine.SetRenderBackend(&backend);
        // The provider is static and the lambda holds this fixture, so TearDown clears it first.
        // It stands in for a real analytics backend and only collects the events.
        tavik::AnalyticService::SetProvider(
            [this](const std::string& name, const tavik::AnalyticParameters& p) {
                sent.push_back({name, p});
            });
        engine::GameObject* go = engine::GameObject::Create("Services");
        resources = go->AddComponent<tavik::ResourcesService>();
        analytics = go->AddComponent<tavik::AnalyticService>();
        // Set by hand because these tests do not run the start scene. It comes before Init, and
        // the resources are initialised before the analytics, the same order as in the
        // application's start.
        analytics->SetResourcesService(resources);
        resources->Init(std::make_shared<tavik::AppData>(), nullptr);
        analytics->Init(std::make_shared<tavik::AppData>(), nullptr);
    }
    void TearDown() override {
        tavik::AnalyticService::SetProvider(nullptr);
        engine.Shutdown();
        tavik::InjectService::Clear();
        SaveFolderTest::TearDown();
    }

    enginetest::FakeBackend backend;
    engine::Engine engine;
    tavik::ResourcesService* resources = nullptr;
    // Owned by its object; the pointer must not be used once a test has destroyed the component.
    tavik::AnalyticService* analytics = nullptr;
    std::vector<Sent> sent;
};

TEST_F(AnalyticServiceTest, WinningALevelSendsTheLevelJustCompleted) {
    EXPECT_TRUE(analytics->IsComplete());
    EXPECT_EQ(tavik::InjectService::Get<tavik::AnalyticService>(), analytics);
    resources->SetResource("level", 4.0);
    // Goes from 4 to 5, and the event must carry 4: the level that was finished, not the one now
    // reached.
    resources->ChangeResource("level", 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, tavik::AnalyticService::LevelCompleteEvent);
    // The parameter is expected as an integer although resource amounts are given as doubles, so
    // the type is part of the comparison.
    EXPECT_EQ(sent[0].parameters, (tavik::AnalyticParameters{{"level", int64_t{4}}}));
}

TEST_F(AnalyticServiceTest, OtherChangesSendNothing) {
    resources->SetResource("level", 4.0);  // a set is not a change
    struct Change {
        const char* id;
        double amount;
    };
    // Each entry differs from the winning change, "level" by exactly 1, in one respect: a larger,
    // negative or fractional amount, another resource, or another letter case in the name.
    for (const Change& c : {Change{"level", 2}, Change{"level", -1}, Change{"level", 0.5}, Change{"coin", 1},
                            Change{"Level", 1}}) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.amount));
        resources->ChangeResource(c.id, c.amount);
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(AnalyticServiceTest, DestroyedServiceStopsListening) {
    engine::Object::Destroy(analytics);
    // Destroy only marks the component, so without this frame it would still be listening when the
    // resource changes.
    engine.Step({}, 1.f / 60.f);  // deletion at the end of the frame
    resources->ChangeResource("level", 1);
    EXPECT_TRUE(sent.empty());
    // Goes further than the empty list: the subscription itself must be gone, since a callback
    // left behind would point at a destroyed service.
    EXPECT_FALSE(resources->Store().OnChangeResource.HasSubscribers());
}

// Needs no fixture because the hooks touch neither the engine nor the save folder; the calls only
// have to return.
TEST(ServiceTrackers, OneInstanceWhoseHooksDoNothing) {
    tavik::ServiceTrackers& t = tavik::ServiceTrackers::Instance();
    EXPECT_EQ(&t, &tavik::ServiceTrackers::Instance());
    t.Send("x", {{"a", 1.0}});
    t.Reward("lose menu");
    t.Interstitial("win menu");
}

}  // namespace
