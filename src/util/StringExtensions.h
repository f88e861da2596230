#pragma once
// Text helpers: time and count texts, cutting texts at markers, stripping simple markup tags.
// Texts are UTF-8; positions and single characters are bytes (ToUpperFirst changes only an ASCII
// first letter; Shuffle and GetRandomChar are meant for ASCII texts).
#include <string>
#include <string_view>

namespace tavik {

class StringExtensions {
public:
    // "m:ss" (minutes at least one digit), or "mm:ss" with withZero or from 600 s on: 65 -> "1:05"
    // or "01:05", 600 -> "10:00". A negative time reads as 0.
    static std::string SecondsToText(int seconds, bool withZero);
    // "1d 0h 0m", "1h 1m", "5m"; 0 gives "". A negative time reads as 0.
    static std::string MinutesToText(int minutes);
    // The plural form for `count`: `one` for 1, 21, 31, ...; `few` for 2-4, 22-24, ...; `many` for 0,
    // 5-20, 25-30, ... (11-19 always `many`); "" for a negative count.
    static std::string FormatCount(int count, const std::string& one, const std::string& few,
                                   const std::string& many);
    // The name of the scene with that build index, without folder and extension ("" for none).
    static std::string GetSceneName(int index);
    static std::string ToUpperFirst(const std::string& str);
    static bool IsEmpty(const std::string& str) { return str.empty(); }
    static std::string RemoveInBegin(const std::string& ts, char ch);
    static std::string RemoveInEnd(const std::string& ts, char ch);
    // Without the first occurrence of removeStr (unchanged when absent or empty).
    static std::string RemoveSubString(const std::string& ts, std::string_view removeStr);
    // Cut at the last occurrence of `sub` (it and what follows go); unchanged when absent or empty.
    static std::string RemoveEndAfterSubstring(const std::string& ts, std::string_view sub);
    // The text between the first `begin` and the first `end` after it; "" when one is missing.
    static std::string GetSubString(const std::string& ts, std::string_view begin, std::string_view end);
    // The same with `begin` searched from startIndex; on success resultIndex is where the returned
    // text starts (unchanged otherwise).
    static std::string GetSubString(const std::string& ts, std::string_view begin, std::string_view end,
                                    int startIndex, int& resultIndex);
    // The text between the last `begin` before the last `end`, and that `end`; "" when missing
    // (also when the last `end` is at index 0).
    static std::string GetSubStringFromEnd(const std::string& ts, std::string_view begin,
                                           std::string_view end);
    // Without the span from the first beginTag to the end of the first endTag after it.
    static std::string RemoveTagStepHTML(const std::string& ts, std::string_view beginTag,
                                         std::string_view endTag, bool withMid);
    // Removes "<tag ...>" markup, up to 50 rounds (one with `once`): withMid takes the element with
    // its content ("<b>x</b>" -> ""), otherwise only the tags ("<b>x</b>" -> "x"). A tag left
    // unclosed ends the work; the text is never cut beyond what the tag covers.
    static std::string RemoveTagHTML(const std::string& ts, const std::string& tag, bool withMid, bool once);
    static std::string Shuffle(const std::string& str);
    // A random character of ts; '?' for an empty text.
    static char GetRandomChar(const std::string& ts);
};

}  // namespace tavik
