#pragma once
// Enumerations shared by rounds, the round launch and the end-of-round menus. Stored and compared
// as 32-bit values.
#include <cstdint>
#include <string_view>

namespace tavik {

enum class GameStateType : int32_t { Play = 0, Win = 1, Lose = 2, Wrong = 3 };
enum class GameEndReasonType : int32_t { Unknown = 0, LeftTime = 1, LeftSteps = 2, LeftHearts = 3 };
enum class HintPriceType : int32_t { Ad = 0, Coins = 1 };
// Which level order a round plays; Infinity is the endless round without a level.
enum class OrderAssetType : int32_t { Levels = 0, Daily = 1, Infinity = 2 };

// Enumeration names, for log lines and configuration files ("Play", "LeftSteps", "Daily").
std::string_view ToString(GameStateType value);
std::string_view ToString(GameEndReasonType value);
std::string_view ToString(OrderAssetType value);
// Parses a name (or a decimal value) of OrderAssetType; false for anything else.
bool TryParseOrderAssetType(std::string_view text, OrderAssetType& out);

}  // namespace tavik
