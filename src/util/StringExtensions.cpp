/*
 * Builds short display texts and cuts strings at markers, returning new strings and leaving the
 * inputs untouched. The cutting methods work on byte positions from find and rfind, and a missing
 * marker gives either the unchanged text (the Remove methods) or an empty one (the GetSubString
 * family). The random helpers draw from the shared random source, Shuffle by way of
 * ListExtensions.
 */
#include "util/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/SceneManager.h"
#include "util/ListExtensions.h"

namespace tavik {

std::string StringExtensions::SecondsToText(int seconds, bool withZero) {
    seconds = std::max(seconds, 0);
    const int minutes = seconds / 60, rest = seconds % 60;
    char buf[32];
    // Seconds are padded to two digits in both forms. From 600 on the minutes have two digits
    // anyway, so 599 gives "9:59" and 600 gives "10:00".
    std::snprintf(buf, sizeof buf, (withZero || seconds >= 600) ? "%02d:%02d" : "%d:%02d", minutes, rest);
    return buf;
}

std::string StringExtensions::MinutesToText(int minutes) {
    minutes = std::max(minutes, 0);
    const int days = minutes / 1440;
    // Whole days are taken out of the total hours: 1500 minutes are 25 hours, so 1 day and 1 hour
    // remain, and the text is "1d 1h 0m".
    const int hours = minutes / 60 - days * 24;
    const int mins = minutes % 60;
    std::string text;
    if (minutes >= 1440) text += std::to_string(days) + "d ";
    // Once a larger unit has been written, the smaller ones follow even at zero; leading zero
    // units are left out.
    if (hours > 0 || !text.empty()) text += std::to_string(hours) + "h ";
    if (mins > 0 || !text.empty()) text += std::to_string(mins) + "m";
    return text;
}

std::string StringExtensions::FormatCount(int count, const std::string& one, const std::string& few,
                                          const std::string& many) {
    const int r100 = count % 100;
    // The teens must be tested before the last digit: 112 leaves 12 and takes `many`, although it
    // ends in 2, while 122 leaves 22 and takes `few`.
    if (r100 >= 10 && r100 <= 19) return many;
    const int r10 = count % 10;
    if (r10 < 0) return {};
    if (r10 == 1) return one;
    if (r10 >= 2 && r10 <= 4) return few;
    return many;
}

std::string StringExtensions::GetSceneName(int index) {
    const std::string path = engine::SceneManager::GetSceneNameByBuildIndex(index);
    const size_t slash = path.rfind('/');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, not to an extension: "levels.v2/Main" gives
    // "Main".
    const size_t to = (dot == std::string::npos || dot < from) ? path.size() : dot;
    return path.substr(from, to - from);
}

std::string StringExtensions::ToUpperFirst(const std::string& str) {
    if (str.empty()) return str;
    std::string out = str;
    // std::toupper needs a value in the unsigned char range, and a plain char may be negative.
    // Bytes from 0x80 up are parts of longer UTF-8 characters and stay as they are.
    const auto c = static_cast<unsigned char>(out[0]);
    if (c < 0x80) out[0] = static_cast<char>(std::toupper(c));
    return out;
}

std::string StringExtensions::RemoveInBegin(const std::string& ts, char ch) {
    // Strips the whole leading run of ch, not just one: "--a-" without '-' becomes "a-". A text
    // made of ch alone becomes empty.
    const size_t i = ts.find_first_not_of(ch);
    return i == std::string::npos ? std::string() : ts.substr(i);
}

std::string StringExtensions::RemoveInEnd(const std::string& ts, char ch) {
    const size_t i = ts.find_last_not_of(ch);
    // i is the index of the last byte kept, so the length is i + 1.
    return i == std::string::npos ? std::string() : ts.substr(0, i + 1);
}

std::string StringExtensions::RemoveSubString(const std::string& ts, std::string_view removeStr) {
    if (removeStr.empty()) return ts;
    const size_t i = ts.find(removeStr);
    if (i == std::string::npos) return ts;
    return ts.substr(0, i) + ts.substr(i + removeStr.size());
}

std::string StringExtensions::RemoveEndAfterSubstring(const std::string& ts, std::string_view sub) {
    if (sub.empty()) return ts;
    // Searching from the back keeps earlier occurrences: "a/b/c" cut at "/" gives "a/b".
    const size_t i = ts.rfind(sub);
    return i == std::string::npos ? ts : ts.substr(0, i);
}

std::string StringExtensions::GetSubString(const std::string& ts, std::string_view begin,
                                           std::string_view end) {
    int ignored = 0;
    return GetSubString(ts, begin, end, 0, ignored);
}

std::string StringExtensions::GetSubString(const std::string& ts, std::string_view begin,
                                           std::string_view end, int startIndex, int& resultIndex) {
    // A start equal to the size is a valid search position; beyond it or below 0 the result is
    // empty.
    if (startIndex < 0 || size_t(startIndex) > ts.size()) return {};
    const size_t b = ts.find(begin, size_t(startIndex));
    if (b == std::string::npos) return {};
    const size_t from = b + begin.size();
    const size_t e = ts.find(end, from);
    // Adjacent markers give the same empty result as a missing one, and resultIndex stays
    // untouched in both cases. For "a[b]c" with "[" and "]", from is 2 and e is 3, so "b" is
    // returned and resultIndex becomes 2.
    if (e == std::string::npos || e <= from) return {};
    resultIndex = int(from);
    return ts.substr(from, e - from);
}

std::string StringExtensions::GetSubStringFromEnd(const std::string& ts, std::string_view begin,
                                                  std::string_view end) {
    const size_t e = ts.rfind(end);
    if (e == std::string::npos || e == 0) return {};
    // Limiting the search to the text before `end` keeps the begin marker wholly in front of it:
    // in "[a][b]" e is 5, the last "[" is at 3, and the result is "b".
    const std::string_view head(ts.data(), e);
    const size_t b = head.rfind(begin);
    if (b == std::string::npos) return {};
    const size_t from = b + begin.size();
    return from >= e ? std::string() : ts.substr(from, e - from);
}

std::string StringExtensions::RemoveTagStepHTML(const std::string& ts, std::string_view beginTag,
                                                std::string_view endTag, bool /*withMid*/) {
    if (beginTag.empty() || endTag.empty()) return ts;
    const size_t b = ts.find(beginTag);
    if (b == std::string::npos) return ts;
    // Starting behind beginTag keeps the two markers from overlapping.
    const size_t e = ts.find(endTag, b + beginTag.size());
    if (e == std::string::npos) return ts;
    return ts.substr(0, b) + ts.substr(e + endTag.size());
}

std::string StringExtensions::RemoveTagHTML(const std::string& ts, const std::string& tag, bool withMid,
                                            bool once) {
    if (tag.empty()) return ts;
    // Neither marker includes the closing bracket, so opening tags with attributes are found too.
    const std::string open = "<" + tag, close = "</" + tag;
    std::string text = ts;
    const int rounds = once ? 1 : 50;
    // Each round handles the first opening tag still in the text, and the bound limits the work on
    // long input.
    for (int round = 0; round < rounds; ++round) {
        const size_t b = text.find(open);
        if (b == std::string::npos) break;
        if (withMid) {
            const size_t c = text.find(close + ">", b);
            if (c == std::string::npos) break;
            // The extra 1 covers the bracket that ends the closing tag.
            text.erase(b, c + close.size() + 1 - b);
            continue;
        }
        const size_t openEnd = text.find('>', b);
        if (openEnd == std::string::npos) break;
        text.erase(b, openEnd + 1 - b);
        // The opening tag has just been erased, so its content now begins at b and the search for
        // the closing tag starts there.
        const size_t c = text.find(close, b);
        // With no closing partner only the opening tag goes, and the next round looks for another.
        if (c == std::string::npos) continue;
        const size_t closeEnd = text.find('>', c);
        if (closeEnd == std::string::npos) break;
        text.erase(c, closeEnd + 1 - c);
    }
    return text;
}

std::string StringExtensions::Shuffle(const std::string& str) {
    // ListExtensions::Shuffle swaps elements of a vector, so the bytes take a detour through one.
    std::vector<char> chars(str.begin(), str.end());
    ListExtensions::Shuffle(chars);
    return std::string(chars.begin(), chars.end());
}

char StringExtensions::GetRandomChar(const std::string& ts) {
    if (ts.empty()) return '?';
    // Range excludes its upper end, so the index stays inside the text; the empty case has to be
    // answered before.
    return ts[size_t(engine::Random::Shared().Range(0, int(ts.size())))];
}

}  // namespace tavik
