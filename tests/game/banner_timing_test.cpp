// The banner stays off screen while the start scene plays and first appears with a main scene.
#include <gtest/gtest.h>

#include "GameFlowFixture.h"
#include "engine/ads/AdSimulator.h"
#include "game/BannerTiming.h"

namespace {

using engine::AdSimulator;

class BannerTimingTest : public gametest::GameFlowTest {
protected:
    BannerTimingTest() { tavik::BannerFirstShow::ShownOnce() = false; }
    ~BannerTimingTest() override { tavik::BannerFirstShow::ShownOnce() = false; }
};

TEST_F(BannerTimingTest, HeldDuringTheLogoShownFromTheMainSceneOnce) {
    // The service requested a banner at its start; it loads while the logo scene holds it back.
    engine::GameObject* hold = engine::GameObject::Create("BannerHold");
    hold->AddComponent<tavik::BannerHold>();
    Run(1.f);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0) << "no banner over the logo";
    EXPECT_FALSE(ads->IsShowBanner());
    engine::Object::Destroy(hold);
    Frame();
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0) << "nor between the scenes";

    engine::GameObject* main = engine::GameObject::Create("BannerFirstShow");
    main->AddComponent<tavik::BannerFirstShow>();
    Frame();
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1) << "the main scene shows it";
    EXPECT_TRUE(ads->IsShowBanner());

    // Hidden later (by the tools, say), a second main scene leaves it hidden.
    ads->HideBanner();
    engine::Object::Destroy(main);
    Frame();
    engine::GameObject::Create("BannerFirstShow")->AddComponent<tavik::BannerFirstShow>();
    Run(0.6f);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
}

}  // namespace
