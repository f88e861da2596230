/*
 * Inserts text around matched characters: the loop in AddedSymbol does the work, and the other
 * functions only choose its offsets. The quoting functions run it once or twice per symbol, each
 * pass working on the text the previous one returned.
 */
#include "core/config/JsonExtensions.h"

namespace tavik {

std::string JsonExtensions::AddedSymbol(std::string str, std::string_view findStr, std::string_view insertStr,
                                        int addedIndex, std::string_view ignoreNextSymbol,
                                        int stepNextSymbol) {
    if (str.empty()) return str;
    size_t budget = str.size();
    size_t searchStart = 0;
    // The budget is fixed from the original length, so the loop ends even if a negative addedIndex
    // moves the next search start back to the same match.
    while (budget > 0) {
        if (searchStart > str.size()) return str;
        size_t found = str.find(findStr, searchStart);
        if (found == std::string::npos) return str;
        if (!ignoreNextSymbol.empty()) {
            // Signed arithmetic makes a match at 0 with step -1 probe position -1, which counts as
            // no neighbour instead of wrapping around.
            long long probe = static_cast<long long>(found) + stepNextSymbol;
            if (probe >= 0 && probe < static_cast<long long>(str.size()) &&
                ignoreNextSymbol.find(str[size_t(probe)]) != std::string_view::npos) {
                ++searchStart;
                --budget;
                continue;
            }
        }
        long long at = static_cast<long long>(found) + addedIndex;
        if (at < 0 || at > static_cast<long long>(str.size())) return str;
        str.insert(size_t(at), insertStr);
        searchStart = size_t(at) + insertStr.size() + 1;
        --budget;
    }
    return str;
}

std::string JsonExtensions::AddedSymbolBeforeSymbol(std::string str, std::string_view findStr,
                                                    std::string_view insertStr,
                                                    std::string_view ignorePrevSymbol) {
    return AddedSymbol(std::move(str), findStr, insertStr, 0, ignorePrevSymbol, -1);
}

std::string JsonExtensions::AddedSymbolAfterSymbol(std::string str, std::string_view findStr,
                                                   std::string_view insertStr,
                                                   std::string_view ignoreNextSymbol) {
    return AddedSymbol(std::move(str), findStr, insertStr, 1, ignoreNextSymbol, 1);
}

std::string JsonExtensions::AddedSymbolBeforeAndAfterSymbol(std::string str, std::string_view findStr,
                                                            std::string_view insertStr) {
    std::string result = AddedSymbol(std::move(str), findStr, insertStr, 0, {}, -1);
    // With a double quote to insert, aa becomes "a"a and then "a""a": the character skipped after
    // each insertion is the quote that the first pass put before the next letter.
    return AddedSymbol(std::move(result), findStr, insertStr, 1, {}, 1);
}

std::string JsonExtensions::AddedQuotesLetters(std::string str) {
    for (char letter : std::string_view("qwertyuiopasdfghjklzxcvbnm"))
        str = AddedSymbolBeforeAndAfterSymbol(std::move(str), std::string_view(&letter, 1), "\"");
    return str;
}

std::string JsonExtensions::AddedQuotesKeys(std::string str) {
    // The quote before the colon closes the key: {r:1} becomes {"r:1} and then {"r":1}. Matching
    // ignores position, so a listed letter inside a value gets a quote too.
    for (const char* key : {"r", "c", "s", "f", "h", "w", "i", "e", "t", "o", "d", "x", "y", ":"})
        str = AddedSymbol(std::move(str), key, "\"", 0, {}, -1);
    return str;
}

}  // namespace tavik
