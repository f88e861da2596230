/*
 * Turns the comma-separated order texts into integer lists and answers which level entry a
 * position in an order plays. ParseOrder splits the text, passes each piece to ParsePiece and
 * gives up on the whole order at the first bad one. CheckOrder and GetLevelIndex both fill the
 * same mutable list on first use, so whichever runs first does the parsing and the other reuses
 * the result.
 */
#include "game/LevelsGameConfig.h"

#include <charconv>

namespace tavik {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool ParsePiece(std::string_view piece, int32_t& out) {
    piece = Trim(piece);
    // from_chars takes a leading minus but not a plus, so the plus is dropped here; a lone "+"
    // becomes empty and is refused below.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return false;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    // The end pointer must reach the end of the piece: "12a" stops at the 'a' and is refused, and
    // 3000000000 fails through ec because it does not fit 32 bits.
    return ec == std::errc() && ptr == piece.data() + piece.size();
}

std::string Shorten(std::string_view s) {
    constexpr size_t max = 24;
    return s.size() <= max ? std::string(s) : std::string(s.substr(0, max)) + "...";
}
}  // namespace

std::vector<int32_t> OrderAssetConfig::ParseOrder(const std::optional<TextAsset>& asset) {
    std::vector<int32_t> result;
    if (!asset) return result;
    std::string_view text = asset->Text;
    if (Trim(text).empty()) return result;
    size_t start = 0;
    size_t pieceNumber = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // After a trailing comma, start equals the text length, which substr still accepts: "1,2,"
        // yields a third, empty piece and the order is refused.
        std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int32_t value = 0;
        if (!ParsePiece(piece, value)) {
            engine::Log::Error(engine::Format(
                "OrderAssetConfig.ParseOrder: {0}: piece {1} '{2}' is not an integer; the order is ignored",
                asset->Name, pieceNumber, Shorten(piece)));
            return {};
        }
        // Tested before the append, so exactly MaxOrderEntries entries pass and one more rejects
        // the order.
        if (result.size() >= MaxOrderEntries) {
            engine::Log::Error(engine::Format(
                "OrderAssetConfig.ParseOrder: {0}: more than {1} entries; the order is ignored", asset->Name,
                MaxOrderEntries));
            return {};
        }
        result.push_back(value);
        ++pieceNumber;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return result;
}

int32_t OrderAssetConfig::GetLevelIndex(int64_t index) const {
    // An empty list also stands for "not parsed yet", so an order that yields no entries is parsed
    // again on each call.
    if (_orderList.empty()) _orderList = ParseOrder(Asset);
    if (_orderList.empty()) return 0;
    // With the order "2,0,1", index 4 wraps to position 1 and gives entry 0. The entry itself is
    // not limited to the level count here; the level list wraps it later.
    return _orderList[static_cast<size_t>(WrapIndex(index, static_cast<int64_t>(_orderList.size())))];
}

const OrderAssetConfig* LevelsGameConfig::GetOrderAsset(OrderAssetType orderType) const {
    for (const auto& o : OrdersAssets)
        if (o.Type == orderType) return &o;
    return nullptr;
}

bool LevelsGameConfig::CheckOrder(const OrderAssetConfig& order, OrderAssetType orderType) {
    if (order._orderList.empty()) order._orderList = OrderAssetConfig::ParseOrder(order.Asset);
    if (!order._orderList.empty()) return true;
    // An unreadable order has been reported by ParseOrder already; report only a missing or blank one.
    if (order.Asset && !Trim(order.Asset->Text).empty()) return false;
    engine::Log::Error(engine::Format(
        "LevelsGameConfig.GetLevelModel: the order of {0} is empty or unreadable", ToString(orderType)));
    return false;
}

// Null is a normal answer here: the localized lookup then uses the level number directly, without
// an order.
const OrderAssetConfig* LocalizedLevelsGameConfig::GetOrderAssetConfig(OrderAssetType orderType) const {
    for (const auto& o : OrdersAssets)
        if (o.Type == orderType) return &o;
    return nullptr;
}

}  // namespace tavik
