#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// How text is taken apart, for valid text of one to four bytes a character and for each kind of
// broken input: every byte that starts no valid character is one character of its own.
TEST(Utf8, CharactersOfValidAndBrokenText) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string decoded;
        size_t firstLength;
    };
    const Case cases[] = {
        {"ascii", "ab", U"ab", 1},
        {"two, three and four bytes", "é中😀", U"é中😀", 2},
        {"stray continuation byte", "\x80z", U"\uFFFDz", 1},
        {"cut-off sequence", "\xE4\xB8", U"\uFFFD\uFFFD", 1},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD", 1},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", 1},
        {"empty", "", U"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::DecodeUtf8(c.text), c.decoded);
        EXPECT_EQ(engine::Utf8CharCount(c.text), c.decoded.size());
        EXPECT_EQ(engine::Utf8CharLength(c.text, 0), c.firstLength);
        EXPECT_EQ(engine::IsValidUtf8(c.text), c.decoded.find(U'\uFFFD') == std::u32string::npos);
    }
    EXPECT_EQ(engine::Utf8CharLength("a", 5), 0u);
    EXPECT_EQ(engine::Utf8CharAt("a\xE4\xB8\xAD", 1), U'中');
    EXPECT_EQ(engine::Utf8CharAt("\xE4\xB8", 0), U'\uFFFD');
}

TEST(Utf8, EncodingWritesNonScalarValuesAsTheReplacementCharacter) {
    EXPECT_EQ(engine::EncodeUtf8(U"é中😀"), "é中😀");
    EXPECT_EQ(engine::EncodeUtf8(std::u32string{0xD800, U'a', 0x110000}), "\uFFFDa\uFFFD");
}

}  // namespace
