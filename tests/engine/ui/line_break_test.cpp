// Where wrapped text breaks: spaces in English and Russian; between Chinese and Japanese
// characters, never before a closing mark or inside a katakana word; balanced last lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/Text.h"

using engine::BreakParagraph;
using Lines = std::vector<std::string>;

namespace {

// Every character one unit wide, so widths count characters.
float Count(std::string_view s) {
    float n = 0.f;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1.f : 0.f;
    return n;
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

bool IsKatakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }

TEST(LineBreak, TheLastLineIsNotLeftWithOneShortWordOrCharacter) {
    struct Case {
        const char* what;
        const char* text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        // Greedy filling leaves "it." alone on the second line.
        {"English",
         "Fill a whole line of cells to clear it.",
         36.f,
         {"Fill a whole line of", "cells to clear it."}},
        // ... and "исчезла." here.
        {"Russian",
         "Заполни линию целиком, чтобы она исчезла.",
         33.f,
         {"Заполни линию целиком,", "чтобы она исчезла."}},
        // ... and "标。" here: the full stop may not start a line, so it takes 标 with it.
        {"Chinese", "填满一整行即可消除目标。", 10.f, {"填满一整行即", "可消除目标。"}},
        {"Japanese", "一列をすべて埋めると消えるよ。", 12.f, {"一列をすべて埋め", "ると消えるよ。"}},
        // One line when it fits; one word wider than the line is split between its letters.
        {"fits", "Daily", 10.f, {"Daily"}},
        {"long word", "Konfidenzialität", 6.f, {"Konfid", "enzial", "ität"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BreakParagraph(c.text, c.width, Count), c.lines);
    }
}

TEST(LineBreak, ClosingMarksNeverStartALineAndOpeningMarksNeverEndOne) {
    // Without balancing, to see the greedy breaks themselves.
    EXPECT_EQ(BreakParagraph("填满一整行。消除", 5.f, Count, false), (Lines{"填满一整", "行。消除"}));
    EXPECT_EQ(BreakParagraph("消除包含标记格子的行，收集关卡目标。", 8.f, Count, false),
              (Lines{"消除包含标记格子", "的行，收集关卡目", "标。"}));
    EXPECT_EQ(BreakParagraph("盤面に「トレイ」から置こう", 5.f, Count, false),
              (Lines{"盤面に", "「トレイ」", "から置こう"}));
    EXPECT_EQ(BreakParagraph("Tap (here) now", 6.f, Count, false), (Lines{"Tap", "(here)", "now"}));
}

// At every width, every line of these Japanese texts starts with no closing mark, small kana or
// prolonged sound mark, and no katakana word is split ("ドラッグ" is never ド / ラッグ).
TEST(LineBreak, JapaneseKeepsKatakanaWordsWholeAtEveryWidth) {
    const char* texts[] = {"下のトレイからピースを盤面にドラッグしよう。",
                           "印のついたマスを含む列を消して、レベルの目標を集めよう。"};
    const std::u32string noStart = U"、。，．！？：；）」』ーぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    for (const char* text : texts)
        // From the longest katakana word's width (a narrower line must split it).
        for (float width = 4.f; width <= 24.f; width += 1.f) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
            for (bool balance : {false, true}) {
                const Lines lines = BreakParagraph(text, width, Count, balance);
                std::string joined;
                for (size_t i = 0; i < lines.size(); ++i) {
                    EXPECT_LE(Count(lines[i]), width);
                    const std::u32string line = Decode(lines[i]);
                    ASSERT_FALSE(line.empty());
                    EXPECT_EQ(noStart.find(line.front()), std::u32string::npos) << lines[i];
                    if (i > 0) {
                        const std::u32string before = Decode(lines[i - 1]);
                        EXPECT_FALSE(IsKatakana(before.back()) && IsKatakana(line.front()))
                            << lines[i - 1] << " / " << lines[i];
                    }
                    joined += lines[i];
                }
                EXPECT_EQ(joined, text) << "nothing lost or added";
            }
        }
}

TEST(LineBreak, SpacesBreakLatinAndCyrillicAndAreDroppedAtLineEnds) {
    const Lines lines = BreakParagraph("Убирай линии с отмеченными клетками", 20.f, Count);
    EXPECT_EQ(lines, (Lines{"Убирай линии с", "отмеченными клетками"}));
    // Korean breaks at its spaces, not between its syllables.
    EXPECT_EQ(BreakParagraph("보드 위로 조각을 드래그하세요", 9.f, Count),
              (Lines{"보드 위로 조각을", "드래그하세요"}));
}

// The text element lays its lines out with these rules (the test backend's text is half a font
// size wide per byte: a 2-unit font gives a Chinese character 3 units).
class TextLines : public enginetest::EngineTest {};

TEST_F(TextLines, AWrappedTextUsesTheBreakingRules) {
    engine::GameObject* canvas = engine::GameObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("label", canvas);
    go->GetTransform()->SetSizeDelta({30.f, 100.f});
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(2.f);
    text->SetText("填满一整行即可消除目标。\nFill it.");
    EXPECT_EQ(text->Lines(), (Lines{"填满一整行即", "可消除目标。", "Fill it."}));
    text->wrap = false;
    EXPECT_EQ(text->Lines(), (Lines{"填满一整行即可消除目标。", "Fill it."}));
}

}  // namespace
