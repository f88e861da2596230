// The prize wheel: the daily spin counter across days and a clock set back, the snap and the
// winner rule, and the spin button driven by taps (free spin, advertisement spins, messages).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "MainMenusFixture.h"
#include "core/persistence/ResourcesStore.h"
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
    // std::tm counts years from 1900 and months from 0, so 2 is March.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 10;
    t.tm_hour = 15;
    // -1 lets mktime work out whether daylight saving time applies; a fixed 0 or 1 could move the
    // result by an hour.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// SetUp only fixes the clock. The menus are left to the tests, because several must write the
// stored day, the spins or the config before anything reads them.
class PrizeWheelTest : public menustest::MainMenusTest {
protected:
    void SetUp() override { SpinController::SetClock(Afternoon); }

    // Needs BuildMainMenus() to have run, since the wheel belongs to the spin menu.
    Spin* Wheel() { return Menu<SpinMenu>()->GetSpin(); }
    // Gives an empty string when the message menu's text object is not found, so a comparison
    // fails with a readable result instead of a crash.
    std::string MessageText() {
        engine::GameObject* go = At("TextMessageMenu", "Panel/Text");
        return go ? go->GetComponent<engine::Text>()->GetText() : std::string();
    }
    // Frames until the wheel has stopped (at most 10 s).
    void UntilStopped() {
        // The frame limit keeps a wheel that never stops from hanging the run. The ASSERT after it
        // leaves this helper only; the calling test goes on.
        for (int i = 0; i < 600 && Wheel()->IsRun(); ++i) Frame();
        ASSERT_FALSE(Wheel()->IsRun());
    }
};

TEST_F(PrizeWheelTest, DailyCounterAcrossDaysAndAClockSetBack) {
    // The rule behind the table: the count is kept on the stored day, and also when that day
    // begins less than a day ahead; otherwise it is refilled to 5. At 15:00 on 10 March, the start
    // of 11 March is 9 hours away and keeps its 3 spins, while 12 March is 33 hours away and
    // refills.
    struct Case {
        const char* name;
        const char* storedDay;  // null: no "SpinDateKey"
        double storedSpins;     // negative: no resource "spin"
        int expected;
        // Differs from `expected` in the last case alone: a stored 9 is reported as 5, but the
        // stored value stays 9.
        int storedAfter;
        // A refill writes today's date, while a kept count leaves the stored day alone, even one
        // that lies ahead.
        const char* dayAfter;
    } cases[] = {
        {"first start ever", nullptr, 2, 5, 5, "10.03.2026"},
        {"same day", "10.03.2026", 2, 2, 2, "10.03.2026"},
        {"same day without a stored count", "10.03.2026", -1, 5, 5, "10.03.2026"},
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
        // Drops the controller of the previous case, so that the Instance() call below starts from
        // the day and count stored for this one.
        SpinController::ResetInstance();
        if (c.storedDay)
            engine::Preferences::SetString(SpinController::SPIN_DATE_KEY, c.storedDay);
        else
            engine::Preferences::DeleteKey(SpinController::SPIN_DATE_KEY);
        if (c.storedSpins >= 0)
            resources->SetResource("spin", c.storedSpins);
        else
            resources->DeleteResource("spin");
        // This call has to come before the two checks of stored values, which look at what it left
        // behind.
        EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), c.expected);
        // The default of -1 tells a resource that is absent from one that is 0.
        EXPECT_EQ(resources->GetResourceValueInt("spin", -1), c.storedAfter);
        EXPECT_EQ(engine::Preferences::GetString(SpinController::SPIN_DATE_KEY), c.dayAfter);
    }

    // A huge stored day is quoted in the log cut short, with its length.
    engine::LogCapture log;
    SpinController::ResetInstance();
    engine::Preferences::SetString(SpinController::SPIN_DATE_KEY, std::string(100000, '9'));
    // A day this long counts as unreadable, just like "yesterday" in the table, and refills the
    // spins.
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 5);
    EXPECT_TRUE(log.Contains("(100000 bytes)"));
    for (const engine::LogLine& line : log.Lines()) EXPECT_LT(line.text.size(), 400u);
}

// The process's time zone for the life of the object (TZ and tzset), the old one back after.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The value is copied before setenv runs, because the pointer from getenv may not survive
        // the change. An empty optional records that TZ was not set at all, which the destructor
        // must tell apart from an empty value.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        // The C library takes over a changed TZ for local time here; without this call the old
        // rules could stay in use.
        tzset();
    }
    ~TimeZone() {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would put the old zone back when it is destroyed, while the first object still counts
    // on the new one.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> _old;
};

// The clock at a local date and time of the current time zone; `isDst` picks one of the two
// readings of an hour that a change back shows twice (-1: whichever the library picks).
SpinController::Clock LocalClock(int year, int month, int day, int hour, int minute, int isDst = -1) {
    // mktime reads these fields in the zone in force at the call, so a TimeZone object must
    // already be alive. The returned clock holds a fixed instant and stands still.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = isDst;
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&t));
    return [at] { return at; };
}

// These cases fail if days are counted as 24 hours. In Berlin, 23:30 on the long day is 24.5 hours
// after its midnight and still the same day; 00:30 after the short day is only 23.5 hours after
// the previous midnight and already a new one.
TEST_F(PrizeWheelTest, TheDayCountHoldsOnDaylightSavingDays) {
    struct Case {
        const char* zone;
        const char* name;
        const char* storedDay;  // null: no "SpinDateKey"
        int clock[5];           // local year, month, day, hour, minute
        // The two spins stored for each case make the outcome plain: 2 means the count was kept, 5
        // that it was refilled.
        int expected;           // with 2 spins stored
        const char* dayAfter;
    } cases[] = {
        // Berlin: 25 October 2026 has 25 hours, 28 March 2027 has 23.
        {"Europe/Berlin", "late on the long day", "25.10.2026", {2026, 10, 25, 23, 30}, 2, "25.10.2026"},
        {"Europe/Berlin", "just after the short day", "28.03.2027", {2027, 3, 29, 0, 30}, 5, "29.03.2027"},
        {"Europe/Berlin",
         "first start, late on the long day",
         nullptr,
         {2026, 10, 25, 23, 30},
         5,
         "25.10.2026"},
        {"Europe/Berlin",
         "clock back: the next day lies 23.5 wall-clock hours ahead over the long day",
         "26.10.2026",
         {2026, 10, 25, 0, 30},
         2,
         "26.10.2026"},
        {"Europe/Berlin",
         "clock back: a day and a half ahead",
         "27.10.2026",
         {2026, 10, 25, 12, 0},
         5,
         "25.10.2026"},
        // New York: 1 November 2026 has 25 hours, 14 March 2027 has 23.
        {"America/New_York", "late on the long day", "01.11.2026", {2026, 11, 1, 23, 30}, 2, "01.11.2026"},
        {"America/New_York", "just after the short day", "14.03.2027", {2027, 3, 15, 0, 30}, 5, "15.03.2027"},
        // Sydney, the other half of the year: 5 April 2026 has 25 hours, 4 October 2026 has 23.
        {"Australia/Sydney", "late on the long day", "05.04.2026", {2026, 4, 5, 23, 30}, 2, "05.04.2026"},
        {"Australia/Sydney", "just after the short day", "04.10.2026", {2026, 10, 5, 0, 30}, 5, "05.10.2026"},
        // Santiago changes at midnight: 6 September 2026 has no 00:00, 4 April 2026 ends twice.
        {"America/Santiago",
         "the day without a midnight, at noon",
         "06.09.2026",
         {2026, 9, 6, 12, 0},
         2,
         "06.09.2026"},
        {"America/Santiago",
         "just after the day without a midnight",
         "06.09.2026",
         {2026, 9, 7, 0, 30},
         5,
         "07.09.2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ": " + c.name);
        // For a zone it cannot find, the C library may quietly use UTC, which has no clock
        // changes, and the case would no longer test what it names.
        ASSERT_TRUE(std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone))
            << "the time zone data is missing (Debian package tzdata)";
        // Must come before LocalClock(), which converts in the current zone. It lives for one pass
        // of the loop, so the next case starts from the old zone again.
        TimeZone zone(c.zone);
        SpinController::SetClock(LocalClock(c.clock[0], c.clock[1], c.clock[2], c.clock[3], c.clock[4]));
        SpinController::ResetInstance();
        if (c.storedDay)
            engine::Preferences::SetString(SpinController::SPIN_DATE_KEY, c.storedDay);
        else
            engine::Preferences::DeleteKey(SpinController::SPIN_DATE_KEY);
        resources->SetResource("spin", 2.0);
        EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), c.expected);
        EXPECT_EQ(resources->GetResourceValueInt("spin", -1), c.expected);
        EXPECT_EQ(engine::Preferences::GetString(SpinController::SPIN_DATE_KEY), c.dayAfter);
    }
    // The hour shown twice at the end of Santiago's 4 April 2026: its second reading is still 4 April.
    TimeZone zone("America/Santiago");
    // The 0 asks for standard time and so for the second 23:30, which is 24.5 hours after the
    // day's midnight. The two stored spins must still be there.
    SpinController::SetClock(LocalClock(2026, 4, 4, 23, 30, 0));
    SpinController::ResetInstance();
    engine::Preferences::SetString(SpinController::SPIN_DATE_KEY, "04.04.2026");
    resources->SetResource("spin", 2.0);
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 2);
}

TEST_F(PrizeWheelTest, DatesAreReadExactly) {
    std::tm d{};
    d.tm_mday = 5;
    d.tm_mon = 0;
    d.tm_year = 2027 - 1900;
    // Day and month are padded to two digits. ParseDate insists on the same form, as the rejected
    // "5.1.2027" below shows.
    EXPECT_EQ(SpinController::FormatDate(d), "05.01.2027");
    EXPECT_TRUE(SpinController::ParseDate("29.02.2028").has_value()) << "leap year";
    // Besides the form, the calendar is checked: day 0, day 32, month 13 and 29 February in a
    // common year are refused. So is a trailing space after a valid date.
    for (const char* bad : {"", "5.1.2027", "05/01/2027", "32.01.2027", "29.02.2027", "00.01.2027",
                            "05.13.2027", "05.01.20x7", "05.01.2027 "})
        EXPECT_FALSE(SpinController::ParseDate(bad).has_value()) << bad;
}

TEST_F(PrizeWheelTest, SnapTargetsAndTheWinnerRule) {
    // The target is the middle of the sector that the angle falls in. For 359 with a step of 60
    // that is sector 5, so 5 * 60 + 30 = 330. A bound belongs to the sector that starts there: 60
    // goes on to 90, not back to 30.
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
    // Six sectors share the 360 degrees, which gives the step of 60 used in the table below.
    EXPECT_FLOAT_EQ(spin->Pies()[0]->AngleStep(), 60.f);
    // Sector i stands at the wheel's angle plus 60 * i, and the winner is the one found between
    // 180 and 240. With the wheel at 90, sector 2 stands at 90 + 120 = 210.
    struct WinCase {
        // May be negative. The upright check below adds 360 before fmod for that reason: -150
        // becomes 210 with a remainder of 30, where fmod of -150 itself would give -30 and skip
        // the case.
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
        // Turns the wheel by hand; Winner() goes by the current rotation and needs no spin before
        // it.
        spin->BgRt()->SetLocalRotation(c.wheel);
        Pie* winner = spin->Winner();
        ASSERT_NE(winner, nullptr) << c.wheel;
        EXPECT_EQ(winner, spin->Pies()[static_cast<size_t>(c.winner)].Get()) << c.wheel;
        // The fixture's prizes rise by 10 from sector to sector, so the value confirms the index:
        // sector 3 pays 40.
        EXPECT_DOUBLE_EQ(winner->Data.Value, 10.0 * (c.winner + 1));
        // After a snap the winner's prize stands upright under the pointer: what is paid is what
        // the player sees there.
        if (std::fmod(c.wheel + 360.f, 60.f) == 30.f) {
            const float label = tavik::menus::type1::WrapDegrees(
                winner->GetGameObject()->FindByPath("Prize")->GetTransform()->WorldRotation());
            // Measures the distance to upright from either side, so that 359.9999 counts as close
            // to 0 and not as a whole turn away.
            EXPECT_NEAR(std::min(label, 360.f - label), 0.f, 1e-3f) << c.wheel;
        }
    }

    // A later show rebuilds the wheel instead of adding a second set of sectors.
    Open("MainMenu");
    Open("SpinMenu");
    EXPECT_EQ(spin->Pies().size(), 6u);
    // Counting the children as well shows that the old sector objects are gone, not just their
    // entries in Pies().
    EXPECT_EQ(spin->BgRt()->GetGameObject()->ChildCount(), 6u);
}

TEST_F(PrizeWheelTest, FreeSpinThenSpinsForAnAdvertisement) {
    BuildMainMenus();
    Open("SpinMenu");
    ASSERT_EQ(SpinController::Instance().CountAvailableSpins(), 5);
    const double coins = resources->GetResourceValue("coin", 0);

    Tap("SpinMenu", "Panel/SpinButton");
    EXPECT_TRUE(Wheel()->IsRun()) << "the first spin of the day is free";
    // Two counts are in play. The controller's drops as soon as the wheel starts, while the stored
    // resource "spin" follows when the wheel stops. Changing either moment would break the rule
    // that the spin and its prize reach the disk together.
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4);
    EXPECT_EQ(resources->GetResourceValueInt("spin", -1), 5) << "stored when the wheel stops, with the prize";
    auto* controls =
        Menu<SpinMenu>()->GetGameObject()->FindByPath("Panel")->GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(controls->interactable) << "the controls are locked while the wheel turns";
    Tap("SpinMenu", "Panel/CloseButton");
    EXPECT_TRUE(IsShown("SpinMenu")) << "the close button does not react during a spin";
    Tap("SpinMenu", "Panel/SpinButton");
    Tap("SpinMenu", "Panel/SpinButton");
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4)
        << "more taps during the spin cost nothing";

    UntilStopped();
    EXPECT_EQ(resources->GetResourceValueInt("spin", -1), 4);
    EXPECT_TRUE(controls->interactable);
    // The wheel's rotation is wrapped into one turn first, so that the remainder by 60 can be
    // compared with the middle of a sector, 30.
    const float angle = tavik::menus::type1::WrapDegrees(Wheel()->BgRt()->LocalRotation());
    EXPECT_NEAR(std::fmod(angle, 60.f), 30.f, 1e-3f) << "snapped to the middle of a sector";
    Pie* winner = Wheel()->Winner();
    ASSERT_NE(winner, nullptr);
    float world = tavik::menus::type1::WrapDegrees(winner->GetTransform()->WorldRotation());
    // The pointer's range runs from 180 to 240, so a snapped winner sits in its middle at 210.
    EXPECT_NEAR(world, 210.f, 1e-3f);
    EXPECT_TRUE(IsShown("RewardResourceMenu"));
    EXPECT_TRUE(IsShown("SpinMenu")) << "the reward pop-up keeps the wheel below";
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + winner->Data.Value);
    // 1.4 s and then 0.2 s more bracket the moment at 1.5 s: still shown before it, gone after it.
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
    // Closed after half a second, before the reward is earned; the second advertisement below runs
    // 2.2 s for that. The count must stay at 4, since a spin is spent when the wheel starts and
    // not when the button is tapped.
    engine::AdSimulator::PressClose();
    Run(0.5f);
    EXPECT_FALSE(Wheel()->IsRun());
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4);
    EXPECT_EQ(Message(), "Watch the whole video to get the reward.");
    Run(2.f);  // the message leaves

    for (int i = 0; i < 600 && !ads->IsRewardAvailable(); ++i) Frame();  // the next one loads
    ASSERT_TRUE(ads->IsRewardAvailable());
    const float before = Wheel()->BgRt()->LocalRotation();
    Tap("SpinMenu", "Panel/SpinButton");
    ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
    Run(2.2f);  // earned: the spin starts under the advertisement, in game time that stands still
    EXPECT_TRUE(Wheel()->IsRun());
    EXPECT_FLOAT_EQ(Wheel()->BgRt()->LocalRotation(), before) << "the player sees the whole spin";
    // The spin count could not show whether this tap got through, because a tap during a spin
    // costs nothing anyway. A listener on the button itself can.
    int clicks = 0;
    At("SpinMenu", "Panel/SpinButton")
        ->GetComponent<engine::Button>()
        ->OnClick()
        .Add([&clicks] { ++clicks; }, this);
    Tap("SpinMenu", "Panel/SpinButton");
    EXPECT_EQ(clicks, 0) << "the advertisement takes the tap";
    engine::AdSimulator::PressClose();
    Frame();
    EXPECT_TRUE(Wheel()->IsRun()) << "a completed advertisement spins";
    // 5 at the start, one for the free spin and one for this one leaves 3; the advertisement
    // closed early took none.
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 3);
    Run(0.2f);
    // The wheel has turned only now that the advertisement is closed and game time runs again.
    EXPECT_NE(Wheel()->BgRt()->LocalRotation(), before);
    UntilStopped();
}

TEST_F(PrizeWheelTest, AtEveryMomentOfASpinTheDiskHoldsTheSpinUnspentOrItsPrizePaid) {
    // A kill can come between any two frames; the disk must then hold either the state before the
    // spin or the spent spin with its prize, never the one without the other.
    auto onDisk = [] {
        engine::LogCapture quiet;
        // A new store loads what was saved, whereas `resources` would answer from memory and could
        // hide a write that came too early or too late.
        tavik::ResourcesStore store;
        (void)store.Load();
        auto value = [&](std::string_view id) {
            for (const tavik::ResourceData& r : store.GetUserData().Resources)
                if (r.Id == id) return r.Value;
            // -1 stands for a resource that is not on the disk, which cannot be mistaken for a
            // count of 0.
            return -1.0;
        };
        return std::make_pair(value("spin"), value("coin"));
    };
    BuildMainMenus();
    Open("SpinMenu");
    const std::pair<double, double> before = onDisk();
    // Also proves that the full count had been saved before the spin, so the comparisons in the
    // loop have real values to hold on to.
    ASSERT_EQ(before.first, 5.0);

    Tap("SpinMenu", "Panel/SpinButton");
    ASSERT_TRUE(Wheel()->IsRun());
    // A second start while the wheel turns (a late advertisement's reward, say) spends nothing.
    At("SpinMenu", "Panel/SpinButton")->GetComponent<tavik::menus::type1::ButtonSpin>()->SpinRun();
    // SpinRun() is called directly because the locked controls would stop a tap. 5 - 1 = 4 shows
    // that the first start alone was paid for.
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4);
    int frames = 0;
    for (; frames < 600 && Wheel()->IsRun(); ++frames) {
        // Checked before the frame is run, so the state right after the start is covered too. The
        // frame in which the wheel stops ends the loop, and its result is judged below.
        ASSERT_EQ(onDisk(), before) << "frame " << frames << " of the spin";
        Frame();
    }
    ASSERT_FALSE(Wheel()->IsRun());
    Pie* winner = Wheel()->Winner();
    ASSERT_NE(winner, nullptr);
    // Spent spin and paid prize are compared as one pair, so one without the other fails.
    EXPECT_EQ(onDisk(), std::make_pair(4.0, before.second + winner->Data.Value));
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4);
}

TEST_F(PrizeWheelTest, TheCountNeverGoesBelowZero) {
    // The stored day matches the fixture's clock, which keeps the single spin; any earlier day
    // would refill to 5.
    engine::Preferences::SetString(SpinController::SPIN_DATE_KEY, "10.03.2026");
    resources->SetResource("spin", 1.0);
    SpinController& controller = SpinController::Instance();
    ASSERT_EQ(controller.CountAvailableSpins(), 1);
    controller.DecreaseCountAvailableSpins();
    // One call too many on purpose: the count is already 0 and must stay there.
    controller.DecreaseCountAvailableSpins();
    EXPECT_EQ(controller.CountAvailableSpins(), 0);
    EXPECT_EQ(resources->GetResourceValueInt("spin", -1), 0);
    // Spending and storing as two steps has to respect the same lower limit, in the controller and
    // in the stored value.
    controller.SpendSpin();
    EXPECT_TRUE(controller.StoreSpentSpins(true));
    EXPECT_EQ(controller.CountAvailableSpins(), 0);
    EXPECT_EQ(resources->GetResourceValueInt("spin", -1), 0);
}

TEST_F(PrizeWheelTest, ASpinCutShortStillPaysAndUnlocks) {
    BuildMainMenus();
    Open("SpinMenu");
    const double coins = resources->GetResourceValue("coin", 0);
    Tap("SpinMenu", "Panel/SpinButton");
    ASSERT_TRUE(Wheel()->IsRun());
    // One second in, the wheel is still turning, so opening the next menu has to end the spin
    // itself.
    Run(1.f);
    // Another menu takes the screen mid-spin.
    Open("SettingsMenu");
    EXPECT_FALSE(Wheel()->IsRun());
    Pie* winner = Wheel()->Winner();
    ASSERT_NE(winner, nullptr) << "snapped to a sector";
    // Leaving the menu does not lose the prize: the wheel snaps at once and pays the sector that
    // the snap puts under the pointer.
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins + winner->Data.Value);
    Open("SpinMenu");
    auto* controls =
        Menu<SpinMenu>()->GetGameObject()->FindByPath("Panel")->GetComponent<engine::CanvasGroup>();
    // The lock from the start of the spin must be lifted on this path too, or the menu would come
    // back with dead controls.
    EXPECT_TRUE(controls->interactable);
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4);
}

TEST_F(PrizeWheelTest, MessagesAskAboutTheAdvertisementFirst) {
    engine::Preferences::SetString(SpinController::SPIN_DATE_KEY, "10.03.2026");
    // Zero spins stored for the clock's own day: no refill happens, and the text reads "0/5".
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
    // An advertisement is ready but there is no spin to give for it, so the player gets the
    // message instead of a video without a reward.
    EXPECT_FALSE(engine::AdSimulator::IsFullScreenShowing());
    Run(2.5f);

    NoRewardedAdvertisement();
    Tap("SpinMenu", "Panel/SpinButton");
    // Now both are lacking. The message about advertisements wins, which shows that their
    // availability is asked before the count.
    EXPECT_EQ(MessageText(), localization->GetStrById("strNoAds")) << "no advertisement beats no spins";
    EXPECT_FALSE(Wheel()->IsRun());
}

TEST_F(PrizeWheelTest, WithoutPrizesTheWheelTurnsAndShowsNothing) {
    // Erased by position, so this depends on the prizes being the second of the fixture's configs,
    // and it must happen before the menus are built.
    config->CustomConfigs.erase(config->CustomConfigs.begin() + 1);  // the prizes
    BuildMainMenus();
    Open("SpinMenu");
    EXPECT_TRUE(logs.Contains("resourcesPrizesConfig is null or prizes is null"));
    const double coins = resources->GetResourceValue("coin", 0);
    Tap("SpinMenu", "Panel/SpinButton");
    EXPECT_TRUE(Wheel()->IsRun());
    UntilStopped();
    EXPECT_FALSE(IsShown("RewardResourceMenu"));
    // The spin is spent as usual even though there is nothing to pay: the count falls to 4, the
    // coins stay the same and no reward pop-up opens.
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 4);
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin", 0), coins);
}

}  // namespace
