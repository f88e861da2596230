// The prize wheel: the daily spin counter across days and a clock set back, the snap and the
// winner rule, and the spin button driven by taps (free spin, advertisement spins, messages).
#include <gtest/gtest.h>

#include <ctime>

#include "MainMenusFixture.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menus/type1/EndMenus.h"

namespace {

using tavik::menus::type1::Pie;
using tavik::menus::type1::Spin;
using tavik::menus::type1::SpinController;
using tavik::menus::type1::SpinMenu;

// 10 March 2026, 15:00 local time.
std::chrono::system_clock::time_point Afternoon() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 10;
    t.tm_hour = 15;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

class PrizeWheelTest : public menustest::MainMenusTest {
protected:
    void SetUp() override { SpinController::SetClock(Afternoon); }

    Spin* Wheel() { return Menu<SpinMenu>()->GetSpin(); }
    std::string MessageText() {
        engine::GameObject* go = At("TextMessageMenu", "Panel/Text");
        return go ? go->GetComponent<engine::Text>()->GetText() : std::string();
    }
    // Frames until the wheel has stopped (at most 10 s).
    void UntilStopped() {
        for (int i = 0; i < 600 && Wheel()->IsRun(); ++i) Frame();
        ASSERT_FALSE(Wheel()->IsRun());
    }
};

TEST_F(PrizeWheelTest, DailyCounterAcrossDaysAndAClockSetBack) {
    struct Case {
        const char* name;
        const char* storedDay;  // null: no "SpinDateKey"
        double storedSpins;
        int expected;
        int storedAfter;
        const char* dayAfter;
    } cases[] = {
        {"first start ever", nullptr, 2, 5, 5, "10.03.2026"},
        {"same day", "10.03.2026", 2, 2, 2, "10.03.2026"},
        {"next day", "09.03.2026", 0, 5, 5, "10.03.2026"},
        {"a week later", "03.03.2026", 1, 5, 5, "10.03.2026"},
        {"clock back: stored day 9 h ahead", "11.03.2026", 3, 3, 3, "11.03.2026"},
        {"clock back: stored day 33 h ahead", "12.03.2026", 3, 5, 5, "10.03.2026"},
        {"unreadable day", "yesterday", 1, 5, 5, "10.03.2026"},
        {"day that does not exist", "31.02.2026", 1, 5, 5, "10.03.2026"},
        {"edited save above the maximum", "10.03.2026", 9, 5, 9, "10.03.2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpinController::ResetInstance();
        if (c.storedDay)
            engine::Preferences::SetString(SpinController::SPIN_DATE_KEY, c.storedDay);
        else
            engine::Preferences::DeleteKey(SpinController::SPIN_DATE_KEY);
        resources->SetResource("spin", c.storedSpins);
        EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), c.expected);
        EXPECT_EQ(resources->GetResourceValueInt("spin", -1), c.storedAfter);
        EXPECT_EQ(engine::Preferences::GetString(SpinController::SPIN_DATE_KEY), c.dayAfter);
    }
}

TEST_F(PrizeWheelTest, DatesAreReadExactly) {
    std::tm d{};
    d.tm_mday = 5;
    d.tm_mon = 0;
    d.tm_year = 2027 - 1900;
    EXPECT_EQ(SpinController::FormatDate(d), "05.01.2027");
    EXPECT_TRUE(SpinController::ParseDate("29.02.2028").has_value()) << "leap year";
    for (const char* bad : {"", "5.1.2027", "05/01/2027", "32.01.2027", "29.02.2027", "00.01.2027",
                            "05.13.2027", "05.01.20x7", "05.01.2027 "})
        EXPECT_FALSE(SpinController::ParseDate(bad).has_value()) << bad;
}

TEST_F(PrizeWheelTest, SnapTargetsAndTheWinnerRule) {
    struct SnapCase {
        float angle, step, target;
    } snaps[] = {{0.f, 60.f, 30.f},
                 {59.9f, 60.f, 30.f},
                 {60.f, 60.f, 90.f},
                 {359.f, 60.f, 330.f},
                 {10.f, 45.f, 22.5f}};
    for (const SnapCase& c : snaps) EXPECT_FLOAT_EQ(Spin::SnapTarget(c.angle, c.step), c.target) << c.angle;

    BuildMainMenus();
    Open("SpinMenu");
    Spin* spin = Wheel();
    ASSERT_EQ(spin->Pies().size(), 6u);
    EXPECT_FLOAT_EQ(spin->Pies()[0]->AngleStep(), 60.f);
    struct WinCase {
        float wheel;
        int winner;
    } wins[] = {
        {30.f, 3},    // after a snap: sector 3 at 210 degrees, inside [180, 240]
        {90.f, 2},    // sector 2 at 210
        {330.f, 4},   // sector 4 at 570 = 210
        {0.f, 3},     // a bound: sector 3 at 180 and sector 4 at 240 both match; the earlier wins
        {-150.f, 0},  // a negative angle: sector 0 at 210
    };
    for (const WinCase& c : wins) {
        spin->BgRt()->SetLocalRotation(c.wheel);
        Pie* winner = spin->Winner();
        ASSERT_NE(winner, nullptr) << c.wheel;
        EXPECT_EQ(winner, spin->Pies()[static_cast<size_t>(c.winner)].Get()) << c.wheel;
        EXPECT_DOUBLE_EQ(winner->Data.Value, 10.0 * (c.winner + 1));
    }

    // A later show rebuilds the wheel instead of adding a second set of sectors.
    Open("MainMenu");
    Open("SpinMenu");
    EXPECT_EQ(spin->Pies().size(), 6u);
    EXPECT_EQ(spin->BgRt()->GetGameObject()->ChildCount(), 6u);
}

TEST_F(PrizeWheelTest, FreeSpinThenSpinsForAnAdvertisement) {
    BuildMainMenus();
    Open("SpinMenu");
    ASSERT_EQ(SpinController::Instance().CountAvailableSpins(), 5);
    const double coins = resources->GetResourceValue("coin", 0);

    Tap("SpinMenu", "Panel/SpinButton");
    EXPECT_TRUE(Wheel()->IsRun()) << "the first spin of the day is free";
    EXPECT_EQ(resources->GetResourceValueInt("spin", -1), 4);
    auto* controls =
        Menu<SpinMenu>()->GetGameObject()->FindByPath("Panel")->GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(controls->interactable) << "the controls are locked while the wheel turns";
    Tap("SpinMenu", "Panel/CloseButton");
    EXPECT_TRUE(IsShown("SpinMenu")) << "the close button does not react during a spin";

    UntilStopped();
    EXPECT_TRUE(controls->interactable);
    const float angle = tavik::menus::type1::WrapDegrees(Wheel()->BgRt()->LocalRotation());
    EXPECT_NEAR(std::fmod(angle, 60.f), 30.f, 1e-3f) << "snapped to the middle of a sector";
    Pie* winner = Wheel()->Winner();
    ASSERT_NE(winner, nullptr);
    float world = tavik::menus::type1::WrapDegrees(winner->GetTransform()->WorldRotation());
    EXPECT_NEAR(world, 210.f, 1e-3f);
    EXPECT_TRUE(IsShown("RewardResourceMenu"));
    EXPECT_TRUE(IsShown("SpinMenu")) << "the reward pop-up keeps the wheel below";
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + winner->Data.Value);
    Run(1.4f);
    EXPECT_TRUE(IsShown("RewardResourceMenu"));
    Run(0.2f);
    EXPECT_FALSE(IsShown("RewardResourceMenu")) << "the pop-up leaves 1.5 s after it was shown";
    Run(0.3f);  // its hide animation

    // The next spin needs an advertisement: one closed early spins nothing.
    ASSERT_TRUE(ads->IsRewardAvailable());
    Tap("SpinMenu", "Panel/SpinButton");
    ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
    EXPECT_FALSE(Wheel()->IsRun());
    Run(0.5f);
    engine::AdSimulator::PressClose();
    Run(0.5f);
    EXPECT_FALSE(Wheel()->IsRun());
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4);
    EXPECT_EQ(Message(), "Watch the whole video to get the reward.");
    Run(2.f);  // the message leaves

    for (int i = 0; i < 600 && !ads->IsRewardAvailable(); ++i) Frame();  // the next one loads
    ASSERT_TRUE(ads->IsRewardAvailable());
    Tap("SpinMenu", "Panel/SpinButton");
    WatchRewardedAdvertisement();
    EXPECT_TRUE(Wheel()->IsRun()) << "a completed advertisement spins";
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 3);
    UntilStopped();
}

TEST_F(PrizeWheelTest, ASpinCutShortStillPaysAndUnlocks) {
    BuildMainMenus();
    Open("SpinMenu");
    const double coins = resources->GetResourceValue("coin", 0);
    Tap("SpinMenu", "Panel/SpinButton");
    ASSERT_TRUE(Wheel()->IsRun());
    Run(1.f);
    // Another menu takes the screen mid-spin (the first-start language offer, say).
    Open("LanguageMenu");
    EXPECT_FALSE(Wheel()->IsRun());
    Pie* winner = Wheel()->Winner();
    ASSERT_NE(winner, nullptr) << "snapped to a sector";
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + winner->Data.Value);
    Open("SpinMenu");
    auto* controls =
        Menu<SpinMenu>()->GetGameObject()->FindByPath("Panel")->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(controls->interactable);
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4);
}

TEST_F(PrizeWheelTest, MessagesAskAboutTheAdvertisementFirst) {
    engine::Preferences::SetString(SpinController::SPIN_DATE_KEY, "10.03.2026");
    resources->SetResource("spin", 0.0);
    BuildMainMenus();
    Open("SpinMenu");
    ASSERT_EQ(SpinController::Instance().CountAvailableSpins(), 0);
    engine::GameObject* count = At("SpinMenu", "Panel/Count");
    EXPECT_NE(count->GetComponent<engine::Text>()->GetText().find("0/5"), std::string::npos);

    ASSERT_TRUE(ads->IsRewardAvailable());
    Tap("SpinMenu", "Panel/SpinButton");
    EXPECT_TRUE(IsShown("TextMessageMenu"));
    EXPECT_EQ(MessageText(), localization->GetStrById("strNoSpins"));
    EXPECT_FALSE(engine::AdSimulator::IsFullScreenShowing());
    Run(2.5f);

    NoRewardedAdvertisement();
    Tap("SpinMenu", "Panel/SpinButton");
    EXPECT_EQ(MessageText(), localization->GetStrById("strNoAds")) << "no advertisement beats no spins";
    EXPECT_FALSE(Wheel()->IsRun());
}

TEST_F(PrizeWheelTest, WithoutPrizesTheWheelTurnsAndShowsNothing) {
    config->CustomConfigs.erase(config->CustomConfigs.begin() + 1);  // the prizes
    BuildMainMenus();
    Open("SpinMenu");
    EXPECT_TRUE(logs.Contains("resourcesPrizesConfig is null or prizes is null"));
    const double coins = resources->GetResourceValue("coin", 0);
    Tap("SpinMenu", "Panel/SpinButton");
    EXPECT_TRUE(Wheel()->IsRun());
    UntilStopped();
    EXPECT_FALSE(IsShown("RewardResourceMenu"));
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4);
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins);
}

}  // namespace
