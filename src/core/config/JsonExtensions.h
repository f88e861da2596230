#pragma once
// Text operations that put double quotes around bare letters, so that a compact hand-written text
// such as {r:1,c:2} becomes JSON ({"r":1,"c":2}). Pure functions; an empty text comes back
// unchanged from each of them.
#include <string>
#include <string_view>

namespace tavik {

class JsonExtensions {
public:
    // The general inserter. For each occurrence of `findStr` (searching left to right), inserts
    // `insertStr` at occurrence + `addedIndex`, unless the character at occurrence +
    // `stepNextSymbol` is one of `ignoreNextSymbol` (empty: ignore nothing; a position outside the
    // text is never ignored). After an insertion the search goes on at occurrence + `addedIndex` +
    // length of `insertStr` + 1; after a skip, one character further than the previous search
    // start. At most as many steps as the text had characters at the start.
    static std::string AddedSymbol(std::string str, std::string_view findStr, std::string_view insertStr,
                                   int addedIndex, std::string_view ignoreNextSymbol, int stepNextSymbol);
    // Before each occurrence, unless the character before it is one of `ignorePrevSymbol`.
    static std::string AddedSymbolBeforeSymbol(std::string str, std::string_view findStr,
                                               std::string_view insertStr, std::string_view ignorePrevSymbol);
    // After each occurrence (of a one-character `findStr`), unless the next character is one of
    // `ignoreNextSymbol`.
    static std::string AddedSymbolAfterSymbol(std::string str, std::string_view findStr,
                                              std::string_view insertStr, std::string_view ignoreNextSymbol);
    // Before, then after, every occurrence.
    static std::string AddedSymbolBeforeAndAfterSymbol(std::string str, std::string_view findStr,
                                                       std::string_view insertStr);
    // Every lower-case Latin letter gets a double quote before and after it (letters taken in the
    // order "qwertyuiopasdfghjklzxcvbnm").
    static std::string AddedQuotesLetters(std::string str);
    // A double quote before each of "r", "c", "s", "f", "h", "w", "i", "e", "t", "o", "d", "x",
    // "y" and ":" (in that order), turning one-letter keys such as r: into "r":.
    static std::string AddedQuotesKeys(std::string str);
};

}  // namespace tavik
