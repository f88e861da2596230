// List, text and value helpers: the cases where an off-by-one or a wrong branch shows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/frame/Engine.h"
#include "util/ListExtensions.h"
#include "util/StringExtensions.h"
#include "util/ValueExtensions.h"

namespace {

using tavik::ListExtensions;
using tavik::StringExtensions;

// Pins the list, text and value helpers to exact results for small inputs, with most weight on
// empty, missing and boundary cases. Random helpers are tested by what must hold for any draw,
// such as distinct picks or an unchanged set of elements, and where frequencies or a changed order
// matter the shared generator is seeded first. Most tests only call static helpers; the scene-name
// test at the end needs a live engine with registered scenes.
TEST(ListExtensionsTest, WeightedIndexFollowsTheWeightsAndNeverPicksAZeroWeight) {
    // The fixed seed makes the draws repeatable, so the frequency tolerance below cannot fail now
    // and then by chance.
    engine::Random::Shared().Seed(11);
    // Leading and inner zero weights matter: a pick one step off lands on them.
    const std::vector<std::vector<int>> tables = {{1, 3, 0}, {1, 1, 1}, {5, 0, 5}, {0, 1, 1}, {0, 0, 2, 6}};
    for (const std::vector<int>& weights : tables) {
        SCOPED_TRACE(::testing::PrintToString(weights));
        const int draws = 8000;
        std::vector<int> counts(weights.size(), 0);
        for (int i = 0; i < draws; ++i) ++counts[size_t(ListExtensions::GetRandomWeightsIndex(weights))];
        int total = 0;
        for (int w : weights) total += w;
        for (size_t i = 0; i < weights.size(); ++i) {
            // Zero weights must never be drawn, while the others may stray by 0.03 from their
            // share. For {1, 3, 0} the shares are 0.25 and 0.75, so 2000 and 6000 of 8000 draws,
            // give or take 240.
            if (weights[i] == 0)
                EXPECT_EQ(counts[i], 0) << "index " << i << " has no weight";
            else
                EXPECT_NEAR(double(counts[i]) / draws, double(weights[i]) / total, 0.03) << "index " << i;
        }
    }
    // Without a positive weight the result is 0, even for an empty list, so callers cannot use it
    // as an index unchecked.
    EXPECT_EQ(ListExtensions::GetRandomWeightsIndex({}), 0);
    EXPECT_EQ(ListExtensions::GetRandomWeightsIndex({0, 0}), 0);
    EXPECT_EQ(ListExtensions::GetRandomWeightsIndex({0, 0, 5}), 2);
}

TEST(ListExtensionsTest, ElementsByWrappedIndexLastTextAndRemoval) {
    const std::vector<int> three{10, 20, 30};
    // The index wraps around the size: 7 % 3 is 1, which holds 20. An empty list gives the type's
    // default value instead.
    EXPECT_EQ(ListExtensions::GetElement(three, 7), 20);
    EXPECT_EQ(ListExtensions::GetElement(three, 2), 30);
    EXPECT_EQ(ListExtensions::GetElement(std::vector<int>{}, 3), 0);
    EXPECT_EQ(ListExtensions::Last(three), 30);
    EXPECT_EQ(ListExtensions::Last(std::vector<std::string>{}), "");
    EXPECT_EQ(ListExtensions::ToText(std::vector<int>{4, 0, 12}), "4,0,12");
    EXPECT_EQ(ListExtensions::ToText(std::vector<int>{}), "");

    std::vector<int> list{1, 2, 1, 3};
    // Each listed value takes out one match at most: the second 1 stays, and 5, which is not in
    // the list, is ignored.
    ListExtensions::Remove(list, {1, 5});
    EXPECT_EQ(list, (std::vector<int>{2, 1, 3})) << "only the first occurrence goes";
}

// With the flag false, repeats inside the added batch are dropped too, not only values the list
// held before.
TEST(ListExtensionsTest, AddSkipsDuplicatesOnlyWhenAsked) {
    std::vector<int> unique, all;
    ListExtensions::Add(unique, {1, 1, 2}, false);
    ListExtensions::Add(all, {1, 1, 2}, true);
    EXPECT_EQ(unique, (std::vector<int>{1, 2}));
    EXPECT_EQ(all, (std::vector<int>{1, 1, 2}));
}

TEST(ListExtensionsTest, RandomPicksAreDistinctAndShuffleKeepsTheElements) {
    engine::Random::Shared().Seed(5);
    const std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> three = ListExtensions::GetRandom(ten, 3);
    ASSERT_EQ(three.size(), 3u);
    std::sort(three.begin(), three.end());
    // unique only compares neighbours, so the picks are sorted first; it returns the end when no
    // two are equal.
    EXPECT_EQ(std::unique(three.begin(), three.end()), three.end());
    // Asking for more than the list holds gives all ten elements, not repeats.
    EXPECT_EQ(ListExtensions::GetRandom(ten, 50).size(), 10u);
    std::vector<int> shuffled = ten;
    ListExtensions::Shuffle(shuffled);
    // A shuffle may by chance return the original order; the seed above makes the outcome the same
    // on each run.
    EXPECT_NE(shuffled, ten);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, ten);
    std::vector<int> one{7};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<int>{}), 0);
}

// The flag pads the minutes to two digits. Hours are not split off: 3725 seconds are 62 * 60 + 5,
// so "62:05". Negative times show as zero.
TEST(StringExtensionsTest, TimeTexts) {
    struct Case {
        int seconds;
        bool withZero;
        const char* text;
    };
    for (const Case& c : {Case{5, false, "0:05"}, Case{5, true, "00:05"}, Case{65, false, "1:05"},
                          Case{65, true, "01:05"}, Case{599, false, "9:59"}, Case{600, false, "10:00"},
                          Case{3725, false, "62:05"}, Case{-5, false, "0:00"}})
        EXPECT_EQ(StringExtensions::SecondsToText(c.seconds, c.withZero), c.text) << c.seconds;
    // Larger units appear once they are reached, and the smaller ones then stay even at zero, as
    // in "1h 0m". 1501 is 1440 + 60 + 1, one of each unit. Zero minutes give an empty text.
    for (auto [minutes, text] : std::vector<std::pair<int, const char*>>{
             {0, ""}, {5, "5m"}, {60, "1h 0m"}, {61, "1h 1m"}, {1440, "1d 0h 0m"}, {1501, "1d 1h 1m"}})
        EXPECT_EQ(StringExtensions::MinutesToText(minutes), text) << minutes;
}

// The last digit alone is not enough: 21 and 101 take the first form, but 11 and 111 take the
// third. Likewise 104 is "few" and 14 is "many". A negative count gives an empty text.
TEST(StringExtensionsTest, PluralFormsFollowTheLastTwoDigits) {
    struct Case {
        int count;
        const char* form;
    };
    for (const Case& c :
         {Case{1, "one"}, Case{21, "one"}, Case{101, "one"}, Case{2, "few"}, Case{22, "few"},
          Case{104, "few"}, Case{0, "many"}, Case{5, "many"}, Case{11, "many"}, Case{12, "many"},
          Case{14, "many"}, Case{111, "many"}, Case{25, "many"}, Case{-3, ""}})
        EXPECT_EQ(StringExtensions::FormatCount(c.count, "one", "few", "many"), c.form) << c.count;
}

TEST(StringExtensionsTest, CuttingAtMarkers) {
    // The whole run of the character is stripped at the one end only; the same character at the
    // other end stays.
    EXPECT_EQ(StringExtensions::RemoveInBegin("xxabx", 'x'), "abx");
    EXPECT_EQ(StringExtensions::RemoveInEnd("xxabxx", 'x'), "xxab");
    EXPECT_EQ(StringExtensions::RemoveInEnd("xxx", 'x'), "");
    // Only the first occurrence goes, whereas RemoveEndAfterSubstring below cuts at the last one,
    // so "a/b/c" keeps "a/b".
    EXPECT_EQ(StringExtensions::RemoveSubString("a-b-c", "-"), "ab-c");
    EXPECT_EQ(StringExtensions::RemoveSubString("abc", "z"), "abc");
    EXPECT_EQ(StringExtensions::RemoveEndAfterSubstring("a/b/c", "/"), "a/b");
    EXPECT_EQ(StringExtensions::RemoveEndAfterSubstring("abc", "/"), "abc");
    EXPECT_EQ(StringExtensions::GetSubString("x[ab]y[cd]", "[", "]"), "ab");
    EXPECT_EQ(StringExtensions::GetSubString("x[]y", "[", "]"), "");
    EXPECT_EQ(StringExtensions::GetSubString("x]a[b", "[", "]"), "") << "the end must follow the begin";
    int at = -1;
    // The pair number counts from 0, so 1 asks for the second pair. The position returned is that
    // of the content, not of its marker: in "[ab][cd]" the second bracket is at 4 and 'c' at 5.
    EXPECT_EQ(StringExtensions::GetSubString("[ab][cd]", "[", "]", 1, at), "cd");
    EXPECT_EQ(at, 5);
    at = -1;
    EXPECT_EQ(StringExtensions::GetSubString("[ab]", "[", "]", 2, at), "");
    EXPECT_EQ(at, -1) << "unchanged on failure";
    EXPECT_EQ(StringExtensions::GetSubStringFromEnd("[ab][cd]", "[", "]"), "cd");
    EXPECT_EQ(StringExtensions::GetSubStringFromEnd("]abc", "[", "]"), "");
    EXPECT_EQ(StringExtensions::ToUpperFirst("hello"), "Hello");
    EXPECT_EQ(StringExtensions::ToUpperFirst(""), "");
}

// The first flag removes the content along with its tags, and the second stops after the first
// pair. With both set, the later <b>y</b> is left whole.
TEST(StringExtensionsTest, MarkupTagsGoWithOrWithoutTheirContent) {
    EXPECT_EQ(StringExtensions::RemoveTagHTML("a<b>x</b>c<b>y</b>", "b", false, false), "axcy");
    EXPECT_EQ(StringExtensions::RemoveTagHTML("a<b>x</b>c<b>y</b>", "b", true, false), "ac");
    EXPECT_EQ(StringExtensions::RemoveTagHTML("a<b>x</b>c<b>y</b>", "b", true, true), "ac<b>y</b>");
    EXPECT_EQ(StringExtensions::RemoveTagHTML("<color=#fff>hi</color>", "color", false, false), "hi");
    EXPECT_EQ(StringExtensions::RemoveTagHTML("a<b x", "b", false, false), "a<b x")
        << "an unclosed tag stays";
    // Here the text between the markers counts as part of the tag, so x goes although the flag is
    // false. One call removes one pair.
    EXPECT_EQ(StringExtensions::RemoveTagStepHTML("a{x}b{y}", "{", "}", false), "ab{y}");
    EXPECT_EQ(StringExtensions::RemoveTagStepHTML("a{xb", "{", "}", false), "a{xb");
}

TEST(StringExtensionsTest, RandomCharactersComeFromTheText) {
    EXPECT_EQ(StringExtensions::GetRandomChar(""), '?');
    EXPECT_EQ(StringExtensions::GetRandomChar("z"), 'z');
    // Sorting makes the comparison independent of the order drawn, so no seed is needed.
    std::string s = StringExtensions::Shuffle("abcdef");
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, "abcdef");
}

TEST(ValueExtensionsTest, AnglesColoursTimesAndSegments) {
    using tavik::AngleExtensions;
    // Positive full turns end at 360 and not at 0 (720 gives 360), while -360 gives 0. Callers
    // must therefore accept both ends of the range.
    for (auto [in, out] : std::vector<std::pair<int, int>>{
             {0, 0}, {360, 360}, {361, 1}, {720, 360}, {-90, 270}, {-360, 0}, {-361, 359}})
        EXPECT_EQ(AngleExtensions::NormalizeAngle360(in), out) << in;

    // The bytes are alpha, red, green, blue from the top. With alpha 0x80 the int is negative, so
    // this also covers the sign bit.
    EXPECT_EQ(tavik::ColorExtensions::IntToColor(int(0x80FF4010u)), (tavik::Color32{0xFF, 0x40, 0x10, 0x80}));
    // Fractions are cut towards zero: 1234.5 gives 1234 and -1.9 gives -1. A value too large for
    // an int stops at the largest int.
    EXPECT_EQ(tavik::FloatExtensions::ToMilliseconds(1.2345f), 1234);
    EXPECT_EQ(tavik::FloatExtensions::ToMilliseconds(-0.0019f), -1);
    EXPECT_EQ(tavik::FloatExtensions::ToMilliseconds(1e12f), 2147483647);

    // The angle is in radians, and a positive quarter turn takes the x axis to the y axis. Half of
    // pi is not exact in a float, hence the tolerance.
    const engine::Vec2 r = tavik::Vector2Extensions::Rotate({1.f, 0.f}, 3.14159265f / 2.f);
    EXPECT_NEAR(r.x, 0.f, 1e-6f);
    EXPECT_NEAR(r.y, 1.f, 1e-6f);
    using V = tavik::Vector2Extensions;
    EXPECT_TRUE(V::SegmentsIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_TRUE(V::SegmentsIntersect({0, 0}, {2, 0}, {2, 0}, {2, 5})) << "end points count";
    EXPECT_FALSE(V::SegmentsIntersect({0, 0}, {2, 0}, {0, 1}, {2, 1})) << "parallel";
    // The lines through these segments meet at (1.5, 1.5), beyond the end of both, so a test of
    // the lines alone would wrongly report a crossing.
    EXPECT_FALSE(V::SegmentsIntersect({0, 0}, {1, 1}, {3, 0}, {2, 1}));
    // The middle component is dropped and z becomes the new y.
    EXPECT_EQ(tavik::Vector3Extensions::ToVector2({1.f, 2.f, 3.f}), (engine::Vec2{1.f, 3.f}));
}

TEST(ValueExtensionsTest, PicturesAreClonedWithTheirFormatAndChangeFormatConvertsThePixels) {
    const engine::PixelImage grey{2, 1, {0x80, 0x10}, engine::PixelFormat::Grey8};
    const engine::PixelImage clone = tavik::TextureExtensions::Clone(grey, 8.f, 8.f);
    EXPECT_EQ(clone.format, engine::PixelFormat::Grey8);
    EXPECT_EQ(clone.pixels, grey.pixels);
    // Each grey byte is repeated for red, green and blue, so two pixels grow from 2 to 6 bytes.
    // Equal channels convert back to the same grey, which the last check relies on.
    const engine::PixelImage rgb = tavik::TextureExtensions::ChangeFormat(grey, engine::PixelFormat::RGB24);
    EXPECT_EQ(rgb.width, 2);
    EXPECT_EQ(rgb.format, engine::PixelFormat::RGB24);
    EXPECT_EQ(rgb.pixels, (std::vector<uint8_t>{0x80, 0x80, 0x80, 0x10, 0x10, 0x10}));
    EXPECT_EQ(tavik::TextureExtensions::ChangeFormat(rgb, engine::PixelFormat::Grey8).pixels, grey.pixels);
}

}  // namespace

namespace {

// The lookup takes only a scene index, so the engine must exist and the scenes be registered
// before it. The folder has to be ignored when the extension is cut, or "Dir.v2/Plain" would break
// at its first dot. An index without a scene gives an empty name.
TEST(StringExtensionsTest, SceneNamesLoseTheirFolderAndExtension) {
    engine::Engine e;
    e.RegisterScene(0, "Start", [](engine::Scene&) {});
    e.RegisterScene(4, "Assets/Scenes/Round.unity", [](engine::Scene&) {});
    e.RegisterScene(5, "Dir.v2/Plain", [](engine::Scene&) {});
    EXPECT_EQ(StringExtensions::GetSceneName(0), "Start");
    EXPECT_EQ(StringExtensions::GetSceneName(4), "Round");
    EXPECT_EQ(StringExtensions::GetSceneName(5), "Plain") << "a dot in a folder is not an extension";
    EXPECT_EQ(StringExtensions::GetSceneName(9), "");
}

}  // namespace
