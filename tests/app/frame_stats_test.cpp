// What --stats reports: late frames, percentiles and the moments of the first frame and the main
// menu, and that a real run prints them.
#include <gtest/gtest.h>

#include <string>

#include "app/FrameStats.h"

namespace {

using tavik::app::FrameStats;

TEST(FrameStatsTest, LateFramesAndPercentilesCountWhatTheFramesTook) {
    FrameStats stats;
    EXPECT_EQ(stats.Percentile(0.99), 0.0);  // no frames yet
    // 97 frames on time, two a little over the slot, one long one.
    for (int i = 0; i < 97; ++i) stats.AddFrame(1.0 / 60.0);
    stats.AddFrame(0.0171);
    stats.AddFrame(0.020);
    stats.AddFrame(0.050);
    stats.AddFrame(-1.0);  // not a duration: ignored
    EXPECT_EQ(stats.Frames(), 100);
    EXPECT_EQ(stats.LateFrames(), 3);
    EXPECT_NEAR(stats.Percentile(0.5), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(stats.Percentile(0.99), 0.020, 1e-6);
    EXPECT_NEAR(stats.Percentile(1.0), 0.050, 1e-6);

    // A long run keeps a bounded record: a million more frames, a few of them long, take no
    // more memory, and the figures stay right.
    const size_t held = stats.HeldBytes();
    for (int i = 0; i < 1'000'000; ++i) stats.AddFrame(i % 250'000 == 0 ? 0.3 : 1.0 / 60.0);
    EXPECT_LE(stats.HeldBytes(), held + 64);
    EXPECT_EQ(stats.Frames(), 1'000'100);
    EXPECT_EQ(stats.LateFrames(), 3 + 4);
    EXPECT_NEAR(stats.Percentile(0.5), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(stats.Percentile(1.0), 0.3, 1e-6);
    EXPECT_NEAR(stats.Percentile(1.0 - 2.5 / 1'000'100.0), 0.3, 1e-6);  // among the four long ones
    FrameStats fresh;  // the same report figures as before the long part
    for (int i = 0; i < 97; ++i) fresh.AddFrame(1.0 / 60.0);
    for (double t : {0.0171, 0.020, 0.050}) fresh.AddFrame(t);
    stats = fresh;

    stats.SetStart(1'000'000'000);
    stats.SetDrawnFrames(42);
    stats.MarkFirstFrame(1'030'000'000);
    stats.MarkFirstFrame(1'090'000'000);  // only the first counts
    stats.MarkMainMenu(1'200'000'000, 2.5);
    std::string report = stats.Report();
    for (const char* part :
         {"frames 100, drawn 42, late 3 (3.00 %)", "p99 20.00 ms", "max 50.00 ms",
          "first frame shown 30.00 ms after main (steady clock 1030000000 ns)",
          "main menu shown 200.00 ms after main (steady clock 1200000000 ns), after 2.50 s"})
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
}

TEST(FrameStatsTest, ResidentMemoryIsReadOnLinux) {
    tavik::app::ResidentMemory m = tavik::app::ReadResidentMemory();
#ifdef __linux__
    EXPECT_GT(m.now, 1024u * 1024u);
    EXPECT_GE(m.peak, m.now);
#endif
}

}  // namespace
