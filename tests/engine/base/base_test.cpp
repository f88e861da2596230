/*
 * Checks event subscription and removal, numbered text formatting, log capture and escaping,
 * seeded random ranges and the assertion handler. The log tests read back what was written through
 * a LogCapture, which records while it is in scope. The assertion tests swap a handler that is
 * shared beyond the test, so both put the earlier one back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using namespace engine;

TEST(Event, RaisesInSubscriptionOrderAgainstTheListAsItStoodAtTheStart) {
    Event<int> e;
    std::vector<std::string> calls;
    // Captured by reference, because the id is not known until the second Add returns, after the
    // first handler is already made.
    SubscriptionId second = 0;
    e.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        e.Remove(second);  // removed during the raise: still runs now
        e.Add([&](int w) { calls.push_back("c" + std::to_string(w)); });  // added: runs next time
    });
    second = e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });

    e(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    calls.clear();
    // The first handler adds another "c" subscriber on this raise too; it stays silent for now,
    // which is why a single "c2" appears.
    e(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2"}));
}

TEST(Event, RemoveByOwnerAndTagTakesTheLatestMatch) {
    Event<> e;
    std::string calls;
    int owner = 0;
    e.Add([&] { calls += '1'; }, &owner, 7);
    e.Add([&] { calls += '2'; }, &owner, 7);
    e.Add([&] { calls += '3'; }, &owner, 8);
    EXPECT_TRUE(e.Remove(&owner, 7));
    e();
    EXPECT_EQ(calls, "13");
    // Drops the owner's subscribers whatever their tag, here '1' under 7 and '3' under 8, so the
    // Remove that follows finds nothing and returns false.
    e.RemoveOwner(&owner);
    EXPECT_FALSE(e.HasSubscribers());
    EXPECT_FALSE(e.Remove(&owner, 7));
}

TEST(Event, ConnectionUnsubscribesWhenGoneAndSurvivesTheEvent) {
    int count = 0;
    Event<> e;
    {
        Connection c = e.Connect([&] { ++count; });
        e();
    }
    e();
    EXPECT_EQ(count, 1);

    Connection late;
    {
        Event<> shortLived;
        late = shortLived.Connect([] {});
    }
    late.Disconnect();  // the event is gone: nothing happens
    EXPECT_FALSE(late.IsConnected());
}

TEST(Format, NumberedPlaceholders) {
    struct Case {
        std::string got, want;
    };
    // A boolean prints as "True", an index may repeat or come out of order, an index with no
    // argument stays as written, doubled braces give one brace and a lone brace is plain text.
    const Case cases[] = {
        {Format("End init service: {0}   success = {1}", "Save", true),
         "End init service: Save   success = True"},
        {Format("{1}-{0}-{1}", 1, 2), "2-1-2"},
        {Format("{2} stays", 1), "{2} stays"},
        {Format("{{0}} is literal", 5), "{0} is literal"},
        {Format("open { brace", 5), "open { brace"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Log, CaptureRecordsAndRestores) {
    {
        LogCapture capture;
        Log::Error("MenusService.HideWithType: menuType is null");
        Log::Info("x");
        EXPECT_TRUE(capture.Contains("menuType is null"));
        EXPECT_EQ(capture.Lines().size(), 2u);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    }
    LogCapture outer;
    Log::Info("after");
    EXPECT_EQ(outer.Count("after"), 1u);
}

// A log line quotes what a bad file held; its control bytes come out escaped, so one line stays one
// line and nothing reaches the terminal as a control sequence. Other bytes (UTF-8 included) stay.
TEST(Log, ControlBytesOfALineAreEscaped) {
    struct Case {
        std::string raw;
        std::string logged;
    };
    const Case cases[] = {
        {"plain text, {braces} and \\ stay", "plain text, {braces} and \\ stay"},
        {"two\nlines", "two\\nlines"},
        {"cr\r tab\t", "cr\\r tab\\t"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \xff"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        Log::Warning(engine::Format("Reader: bad value '{0}'", c.raw));
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text, "Reader: bad value '" + c.logged + "'");
    }
}

TEST(Log, LongValuesAreCutWithTheirLength) {
    EXPECT_EQ(LogValue("25.10.2026"), "25.10.2026");
    EXPECT_EQ(LogValue(std::string(kLogValueBytes, 'a')), std::string(kLogValueBytes, 'a'));
    const std::string huge(100000, 'x');
    EXPECT_EQ(LogValue(huge), std::string(kLogValueBytes, 'x') + "... (100000 bytes)");
    // A cut through a character keeps the whole characters before it: 'a' then two-byte letters.
    const std::string letters = "a" + [] {
        std::string s;
        for (int i = 0; i < 150; ++i) s += "\xC3\xA9";  // U+00E9
        return s;
    }();
    // The text is 1 + 150 * 2 = 301 bytes, with the two-byte letters starting at odd offsets. An
    // even limit therefore ends on a letter's first byte, and that byte is dropped, leaving one
    // byte less than the limit.
    EXPECT_EQ(LogValue(letters), letters.substr(0, kLogValueBytes - 1) + "... (301 bytes)");
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());

    Random r(7);
    bool seenMin = false, seenMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded, so seven values are possible, -3 to 3. The fixed seed makes
        // the 2000 draws the same on each run.
        int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seenMin |= v == -3;
        seenMaxMinusOne |= v == 3;
        double d = r.Value();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(seenMin);
    EXPECT_TRUE(seenMaxMinusOne);
    // An empty or reversed range gives back its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Index(0), 0u);
    // The span here is 2^32 - 1, more than a signed 32-bit subtraction can hold.
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Assert, AFailedConditionReachesTheInstalledHandlerOnceAndTheCodeGoesOn) {
    std::vector<AssertFailure> seen;
    // Puts the earlier handler back even if an ASSERT returns early. It is declared after `seen`,
    // so it is destroyed first, and the handler that writes to `seen` is replaced before the
    // vector goes.
    struct Restore {
        AssertHandler previous;
        ~Restore() { SetAssertHandler(std::move(previous)); }
    } restore{SetAssertHandler([&](const AssertFailure& f) { seen.push_back(f); })};
    int evaluations = 0;
    auto count = [&](bool value) {
        ++evaluations;
        return value;
    };

    MIRRUN_ASSERT(count(true), "holds");
    EXPECT_TRUE(seen.empty());
    // Has to stay directly above the failing assertion, whose line it predicts.
    const int line = __LINE__ + 1;
    MIRRUN_ASSERT(count(false), "the count must hold");

    EXPECT_EQ(evaluations, 2);  // each condition once
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_STREQ(seen[0].condition, "count(false)");
    EXPECT_STREQ(seen[0].message, "the count must hold");
    EXPECT_NE(std::string(seen[0].file).find("base_test.cpp"), std::string::npos);
    EXPECT_EQ(seen[0].line, line);
}

TEST(AssertDeathTest, TheDefaultHandlerLogsWhatFailedAndAborts) {
    // An empty handler selects the default one. EXPECT_DEATH runs the failing statement in a child
    // process, so this one lives on to restore the handler.
    AssertHandler previous = SetAssertHandler({});
    EXPECT_DEATH(MIRRUN_ASSERT(1 + 1 == 3, "sums add up"),
                 "Assertion failed: sums add up \\(1 \\+ 1 == 3\\) at .*base_test\\.cpp:");
    SetAssertHandler(std::move(previous));
}
