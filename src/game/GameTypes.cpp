/*
 * Turns the round enumerations into fixed names and reads an order type back from text. The parser
 * compares against the same ToString names, so written names can be read again.
 */
#include "game/GameTypes.h"

#include <charconv>

namespace tavik {

std::string_view ToString(GameStateType value) {
    switch (value) {
    case GameStateType::Play: return "Play";
    case GameStateType::Win: return "Win";
    case GameStateType::Lose: return "Lose";
    case GameStateType::Wrong: return "Wrong";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view ToString(GameEndReasonType value) {
    switch (value) {
    case GameEndReasonType::Unknown: return "Unknown";
    case GameEndReasonType::LeftTime: return "LeftTime";
    case GameEndReasonType::LeftSteps: return "LeftSteps";
    case GameEndReasonType::LeftHearts: return "LeftHearts";
    }
    return "Unknown";
}

std::string_view ToString(OrderAssetType value) {
    switch (value) {
    case OrderAssetType::Levels: return "Levels";
    case OrderAssetType::Daily: return "Daily";
    case OrderAssetType::Infinity: return "Infinity";
    }
    return "Unknown";
}

bool TryParseOrderAssetType(std::string_view text, OrderAssetType& out) {
    // Names are tried first and must match exactly, including case. On failure `out` keeps its old
    // value.
    for (OrderAssetType t : {OrderAssetType::Levels, OrderAssetType::Daily, OrderAssetType::Infinity}) {
        if (text == ToString(t)) {
            out = t;
            return true;
        }
    }
    int value = -1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed and lie in 0 to 2: "1" gives Daily, while "1x", "3", "-1"
    // and empty text are refused.
    if (ec == std::errc() && ptr == text.data() + text.size() && value >= 0 && value <= 2) {
        out = static_cast<OrderAssetType>(value);
        return true;
    }
    return false;
}

}  // namespace tavik
