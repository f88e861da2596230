/*
 * Compares the text inserters that quote loosely written JSON, and the boolean layer over the
 * integer preferences, with fixed expected results. The inserter tests are plain string
 * comparisons, while the preference tests run in the save folder fixture. Those write through one
 * layer and read through the other, which pins the stored integers as well as the booleans.
 */
#include <gtest/gtest.h>

#include "core/SaveTestFolder.h"
#include "core/config/JsonExtensions.h"
#include "core/persistence/PreferenceExtensions.h"
#include "engine/storage/Preferences.h"

using namespace tavik;

TEST(JsonExtensions, AddedQuotesKeysTurnsOneLetterKeysIntoJson) {
    EXPECT_EQ(JsonExtensions::AddedQuotesKeys("{r:1,c:2}"), "{\"r\":1,\"c\":2}");
    EXPECT_EQ(JsonExtensions::AddedQuotesKeys("{x:1,y:-2}"), "{\"x\":1,\"y\":-2}");
    // Digits are not taken for keys, so an array of numbers passes through as it is.
    EXPECT_EQ(JsonExtensions::AddedQuotesKeys("[1,2]"), "[1,2]");
}

TEST(JsonExtensions, AddedQuotesLettersQuotesEveryLowerCaseLetter) {
    EXPECT_EQ(JsonExtensions::AddedQuotesLetters("[a,b]"), "[\"a\",\"b\"]");
    EXPECT_EQ(JsonExtensions::AddedQuotesLetters("{A:1,2}"), "{A:1,2}") << "nothing to quote";
}

// In "abac" the first a is followed by the ignored b and stays bare; the second is followed by c
// and gets the mark.
TEST(JsonExtensions, InsertersHonourTheirIgnoreSets) {
    // Before each "x" unless a "-" precedes it; the probe before the first character never matches.
    EXPECT_EQ(JsonExtensions::AddedSymbolBeforeSymbol("x-x x", "x", "#", "-"), "#x-x #x");
    // After each "a" unless a "b" follows.
    EXPECT_EQ(JsonExtensions::AddedSymbolAfterSymbol("abac", "a", "!", "b"), "aba!c");
    EXPECT_EQ(JsonExtensions::AddedSymbolBeforeAndAfterSymbol("1a2", "a", "'"), "1'a'2");
}

TEST(JsonExtensions, EmptyTextComesBackUnchanged) {
    EXPECT_EQ(JsonExtensions::AddedSymbol("", "a", "\"", 0, "", -1), "");
    EXPECT_EQ(JsonExtensions::AddedSymbolBeforeSymbol("", "a", "\"", "b"), "");
    EXPECT_EQ(JsonExtensions::AddedSymbolAfterSymbol("", "a", "\"", "b"), "");
    EXPECT_EQ(JsonExtensions::AddedSymbolBeforeAndAfterSymbol("", "a", "\""), "");
    EXPECT_EQ(JsonExtensions::AddedQuotesLetters(""), "");
    EXPECT_EQ(JsonExtensions::AddedQuotesKeys(""), "");
}

using PreferenceExtensionsTest = core_test::SaveFolderTest;

TEST_F(PreferenceExtensionsTest, BooleansAreOneAndZero) {
    EXPECT_TRUE(PreferenceExtensions::GetBool("SettingsIsSound", true));
    // The opposite default comes back right after the first read, so reading a missing key must
    // not store its default.
    EXPECT_FALSE(PreferenceExtensions::GetBool("SettingsIsSound", false));
    PreferenceExtensions::SetBool("SettingsIsSound", false);
    // The default 7 is no valid boolean, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsSound", 7), 0);
    EXPECT_FALSE(PreferenceExtensions::GetBool("SettingsIsSound", true));
    PreferenceExtensions::SetBool("SettingsIsSound", true);
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsSound", 7), 1);
    engine::Preferences::SetInt("SettingsIsMusic", 2);
    EXPECT_FALSE(PreferenceExtensions::GetBool("SettingsIsMusic", true)) << "only 1 is true";
}
