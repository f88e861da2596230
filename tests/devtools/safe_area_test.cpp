// The safe-area panel and the orientation watcher on a canvas, with a fake banner wrapper behind
// the advertising service: the panel's anchors follow the notch-free area, the banner's height
// with or without the service's event, and the canvas settings follow the window's shape.
#include <gtest/gtest.h>

#include "ads/AdsService.h"
#include "ads/AdsTestSupport.h"
#include "core/services/InjectService.h"
#include "devtools/OrientationChanger.h"
#include "devtools/SafeArea.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace {

using adstest::FakeWrapper;
using engine::Vec2;
using tavik::AdsService;
using tavik::SafeArea;

// Drives the safe-area panel and the canvas settings by changing the screen size, the notch area
// and the banner, then reads back anchors or the reference resolution. The fixture puts a fake
// banner behind a real AdsService and binds that service before a panel exists. Anchors are
// fractions of the screen with y growing upwards, so a banner raises the lower anchor by its
// height over the screen height. A banner change arrives at once through OnRefreshBanner, or with
// the next frame when a test alters the fake directly.
class SafeAreaTest : public adstest::AdsTest {
protected:
    SafeAreaTest() {
        engine::GameObject* adsGo = engine::GameObject::Create("AdsService");
        ads = adsGo->AddComponent<AdsService>();
        banner = adsGo->AddComponent<FakeWrapper>(&calls, "W");
        // The wrapper list is handed over before Init, so the service starts with the fake already
        // in place.
        ads->SetWrappers({banner});
        ads->Init(nullptr, nullptr);
        tavik::InjectService::Bind<AdsService>(ads);
        Screen({1000, 2000});
    }

    // Writes the size both to the frame input and to Application, so the two agree before and
    // after the next frame.
    void Screen(engine::Vec2Int size) {
        input.screenSize = size;
        engine::Application::SetScreenSize(size);
    }

    // The panel starts stretched over its canvas and gets its ignore flags before its first frame.
    // The canvas member is overwritten, so a caller that wants to destroy the old canvas must do
    // so before adding another panel.
    SafeArea* AddPanel(bool ignoreX = false, bool ignoreY = false) {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("SafeArea", canvas);
        go->GetTransform()->StretchToParent();
        auto* panel = go->AddComponent<SafeArea>();
        panel->SetIgnore(ignoreX, ignoreY);
        return panel;
    }

    Vec2 Min(SafeArea* p) const { return p->GetTransform()->AnchorMin(); }
    Vec2 Max(SafeArea* p) const { return p->GetTransform()->AnchorMax(); }

    std::vector<std::string> calls;
    AdsService* ads = nullptr;
    FakeWrapper* banner = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(SafeAreaTest, AShownBannerRaisesTheBottomEdgeAndHidingItRestoresThePanel) {
    SafeArea* panel = AddPanel();
    Frame();
    EXPECT_EQ(Min(panel), (Vec2{0.f, 0.f}));
    EXPECT_EQ(Max(panel), (Vec2{1.f, 1.f}));

    banner->bannerLoaded = true;
    banner->height = 150.f;
    ads->ShowBanner();  // raises OnRefreshBanner: applied in the same call
    // 150 of 2000 pixels is 0.075. Only the lower edge moves, and Rect reports the same area in
    // pixels, 2000 - 150 = 1850 high. No frame is stepped in between, so the event alone must have
    // done this.
    EXPECT_FLOAT_EQ(Min(panel).y, 150.f / 2000.f);
    EXPECT_FLOAT_EQ(Max(panel).y, 1.f);
    EXPECT_EQ(SafeArea::Rect().y, 150.f);
    EXPECT_EQ(SafeArea::Rect().h, 1850.f);

    ads->HideBanner();
    EXPECT_EQ(Min(panel), (Vec2{0.f, 0.f}));
    EXPECT_EQ(Max(panel), (Vec2{1.f, 1.f}));
}

TEST_F(SafeAreaTest, ABannerThatShowsItselfOrGrowsIsFollowedWithoutTheEvent) {
    SafeArea* panel = AddPanel();
    Frame();
    // A network banner shows itself when its load completes; the service raises nothing.
    banner->bannerShown = true;
    banner->height = 100.f;
    // Setting the fake's fields bypasses the service, so the panel has to notice the new height by
    // itself during the frame.
    Frame();
    EXPECT_FLOAT_EQ(Min(panel).y, 100.f / 2000.f);
    banner->height = 60.f;  // the window changed and the strip with it
    Frame();
    EXPECT_FLOAT_EQ(Min(panel).y, 60.f / 2000.f);
}

TEST_F(SafeAreaTest, NotchesShrinkThePanelAndTheIgnoredAxesReachTheScreenEdge) {
    struct Case {
        bool ignoreX, ignoreY;
        Vec2 min, max;
    };
    // Safe area 40..960 across, 80..1900 up; a 100-pixel banner below it.
    const Case cases[] = {
        {false, false, {0.04f, 0.09f}, {0.96f, 0.95f}},
        {true, false, {0.f, 0.09f}, {0.92f, 0.95f}},  // left edge out, width kept
        {false, true, {0.04f, 0.05f}, {0.96f, 0.91f}},
    };
    // Without ignored axes the bottom is (80 + 100) / 2000 = 0.09 and the top 1900 / 2000 = 0.95.
    // Ignoring y drops the notch offset of 80 but not the banner: the bottom becomes 100 / 2000 =
    // 0.05, and the height of 0.86 is kept, so the top is 0.91.
    for (const Case& c : cases) {
        engine::Application::SetSafeArea(engine::Rect{40.f, 80.f, 920.f, 1820.f});
        banner->bannerShown = true;
        banner->height = 100.f;
        SafeArea* panel = AddPanel(c.ignoreX, c.ignoreY);
        Frame();
        EXPECT_NEAR(Min(panel).x, c.min.x, 1e-5f) << c.ignoreX << c.ignoreY;
        EXPECT_NEAR(Min(panel).y, c.min.y, 1e-5f) << c.ignoreX << c.ignoreY;
        EXPECT_NEAR(Max(panel).x, c.max.x, 1e-5f) << c.ignoreX << c.ignoreY;
        EXPECT_NEAR(Max(panel).y, c.max.y, 1e-5f) << c.ignoreX << c.ignoreY;
        // Destroying the canvas takes its panel along, and the frame after it lets the deletion
        // happen, so the cases do not overlap.
        engine::Object::Destroy(canvas);
        Frame();
    }
}

TEST_F(SafeAreaTest, ABannerTallerThanTheAreaLeavesAnEmptyPanelNotANegativeOne) {
    banner->bannerShown = true;
    banner->height = 5000.f;
    SafeArea* panel = AddPanel();
    Frame();
    // 5000 / 2000 = 2.5 lies beyond the screen. The top is held at the same value, so the height
    // is 0 and not 2000 - 5000.
    EXPECT_FLOAT_EQ(Min(panel).y, 2.5f);
    EXPECT_FLOAT_EQ(Max(panel).y, 2.5f);
    EXPECT_EQ(SafeArea::Rect().h, 0.f);
}

TEST_F(SafeAreaTest, APanelListensToTheBannerForItsLifetimeOnly) {
    // Compared with a starting count, so the test does not depend on how many other listeners the
    // event has.
    const size_t before = ads->OnRefreshBanner.Count();
    AddPanel();
    Frame();
    EXPECT_EQ(ads->OnRefreshBanner.Count(), before + 1);
    engine::Object::Destroy(canvas);
    Frame();
    // A listener left behind would be called on a destroyed panel at the next banner change.
    EXPECT_EQ(ads->OnRefreshBanner.Count(), before);
}

TEST_F(SafeAreaTest, TurningTheWindowSwitchesTheCanvasSettingsWithinASecond) {
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* changer = canvas->AddComponent<tavik::OrientationChanger>();
    Frame();
    EXPECT_EQ(engine::Canvas::ReferenceResolution(), changer->PortraitParams().ReferenceResolution);

    Screen({1600, 900});
    Frame(0.25f);
    Frame(0.25f);
    Frame(0.25f);
    // Three frames of 0.25 s add up to 0.75 s; this one takes the total past the one-second check.
    Frame(0.3f);
    EXPECT_EQ(engine::Canvas::ReferenceResolution(), changer->LandscapeParams().ReferenceResolution)
        << "checked once a second";
    Screen({900, 900});  // a square window counts as portrait
    Frames(5, 0.25f);
    EXPECT_EQ(engine::Canvas::ReferenceResolution(), changer->PortraitParams().ReferenceResolution);
}

TEST_F(SafeAreaTest, TheSafeAreaIsAppliedAgainAfterATurn) {
    SafeArea* panel = AddPanel();
    Frame();
    Screen({2000, 1000});
    // Given after the new size, because the fractions use the turned width: 100 / 2000 = 0.05 and
    // 1900 / 2000 = 0.95. The old width of 1000 would give 0.1 for the left edge.
    engine::Application::SetSafeArea(engine::Rect{100.f, 0.f, 1800.f, 1000.f});  // a notch at the side
    Frames(5, 0.25f);
    EXPECT_FLOAT_EQ(Min(panel).x, 0.05f);
    EXPECT_FLOAT_EQ(Max(panel).x, 0.95f);
}

}  // namespace
