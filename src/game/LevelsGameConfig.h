#pragma once
// The level catalogue: a level file (one JSON text holding the list of level models) and one
// level order per order type saying which entry the n-th level of that order plays.
//
//   level number n of an order plays entry order[(n - 1) mod len(order)] mod len(levels)
//
// Level file:  {"Levels":[{"_t":[{"_id":0,"_c":7}]}, ...]}   (the codec is LevelsJson<T>)
// Level order: decimal integers separated by single commas: "0,1,2,3".
//
// Bad input never crashes a lookup; it gives one log line and no level model (the round is then
// built without tasks): a level number below 1, a level file that cannot be read, an empty level
// list, a level entry the reader skipped, a missing, empty or unreadable order. A negative order
// entry wraps like any other.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/GameConfig.h"
#include "game/GameTypes.h"

namespace tavik {

// Floor modulo: always in [0, n) for n > 0.
inline int64_t WrapIndex(int64_t index, int64_t n) {
    int64_t r = index % n;
    return r < 0 ? r + n : r;
}

struct OrderAssetConfig {
    OrderAssetType Type = OrderAssetType::Levels;
    std::optional<TextAsset> Asset;  // the order text; none when not authored
    // The parsed order, filled on first use (cached; the record is otherwise read-only).
    mutable std::vector<int32_t> _orderList;

    // Parses the order into _orderList.
    void Init() const { _orderList = ParseOrder(Asset); }
    // The order as integers. No resource or a blank text gives an empty list. Each comma-separated
    // piece is a decimal 32-bit integer with optional sign and surrounding blanks; a piece that is
    // not (empty, trailing comma, letters, out of range) makes the whole order unreadable: one
    // error line and an empty list. At most MaxOrderEntries pieces are read.
    static std::vector<int32_t> ParseOrder(const std::optional<TextAsset>& asset);
    // The entry index of the index-th level of the order (index mod length); 0 for an empty order.
    int32_t GetLevelIndex(int64_t index) const;

    static constexpr size_t MaxOrderEntries = 1'000'000;
};

template <typename T>
struct LevelsModel {
    std::vector<T> Levels;
    // Positions in Levels of entries the reader could not accept (ascending). They keep their
    // place so that the orders point at the same entries, but give no level model.
    std::vector<size_t> Skipped{};

    bool IsSkipped(size_t index) const { return std::binary_search(Skipped.begin(), Skipped.end(), index); }
    // The entry at index, wrapped around (negative indexes too); none for an empty list and
    // (logged) for a skipped entry.
    std::optional<T> GetLevelModel(int64_t index) const {
        if (Levels.empty()) return std::nullopt;
        const size_t at = static_cast<size_t>(WrapIndex(index, static_cast<int64_t>(Levels.size())));
        if (IsSkipped(at)) {
            engine::Log::Error(
                engine::Format("LevelsModel.GetLevelModel: level entry {0} was skipped when the level file "
                               "was read; no level model",
                               at));
            return std::nullopt;
        }
        return Levels[at];
    }
    // An entry chosen uniformly at random with the shared generator among those not skipped; none
    // for an empty list or when every entry was skipped.
    std::optional<T> GetRandomLevel() const {
        if (Skipped.empty()) {
            if (Levels.empty()) return std::nullopt;
            int32_t n = static_cast<int32_t>(std::min<size_t>(Levels.size(), INT32_MAX));
            return Levels[static_cast<size_t>(engine::Random::Shared().Range(0, n))];
        }
        std::vector<size_t> good;
        for (size_t i = 0; i < Levels.size(); ++i)
            if (!IsSkipped(i)) good.push_back(i);
        if (good.empty()) return std::nullopt;
        int32_t n = static_cast<int32_t>(std::min<size_t>(good.size(), INT32_MAX));
        return Levels[good[static_cast<size_t>(engine::Random::Shared().Range(0, n))]];
    }
};

// Level file codec, specialised for each level model type:
//   static std::optional<LevelsModel<T>> Parse(std::string_view text, std::string_view source);
//       (never throws; one error line naming `source` and nullopt for anything it cannot accept)
//   static std::string Write(const LevelsModel<T>& model);  (compact, no blanks or line breaks)
template <typename T>
struct LevelsJson;

class LevelsGameConfig : public GameConfig {
public:
    std::vector<OrderAssetConfig> OrdersAssets;  // one per order type
    std::optional<TextAsset> LevelsTextAsset;    // the level file

    // The level file parsed afresh; none (logged) when it is missing or unreadable.
    template <typename T>
    std::optional<LevelsModel<T>> GetLevelsModels() const {
        if (!LevelsTextAsset) {
            engine::Log::Error("LevelsGameConfig.GetLevelsModels: no level file");
            return std::nullopt;
        }
        return LevelsJson<T>::Parse(LevelsTextAsset->Text, LevelsTextAsset->Name);
    }

    // The model of level `levelNumber` (from 1) of the order of `orderType`, or none.
    template <typename T>
    std::optional<T> GetLevelModel(int32_t levelNumber, OrderAssetType orderType) const {
        if (levelNumber < 1) {
            engine::Log::Error(
                engine::Format("LevelsGameConfig.GetLevelModel: level number {0} is below 1", levelNumber));
            return std::nullopt;
        }
        std::optional<LevelsModel<T>> levels = GetLevelsModels<T>();
        if (!levels) return std::nullopt;
        return GetLevelModel<T>(*levels, static_cast<int64_t>(levelNumber) - 1, orderType);
    }

    // The model of the index-th (from 0) level of the order of `orderType`, or none.
    template <typename T>
    std::optional<T> GetLevelModel(const LevelsModel<T>& levels, int64_t index,
                                   OrderAssetType orderType) const {
        const OrderAssetConfig* order = GetOrderAsset(orderType);
        if (!order) return std::nullopt;
        if (!CheckOrder(*order, orderType)) return std::nullopt;
        int32_t entry = order->GetLevelIndex(index);
        engine::Log::Info(engine::Format("Max levels count = {0}", levels.Levels.size()));
        if (levels.Levels.empty()) {
            engine::Log::Error("LevelsGameConfig.GetLevelModel: the level file holds no levels");
            return std::nullopt;
        }
        return levels.GetLevelModel(entry);
    }

    // The first order of that type, or null.
    const OrderAssetConfig* GetOrderAsset(OrderAssetType orderType) const;

private:
    // False (logged) when the order of `orderType` is empty or unreadable.
    static bool CheckOrder(const OrderAssetConfig& order, OrderAssetType orderType);
};

// A game whose level files differ by interface language.
struct LevelsConfig {
    std::string Language;  // a system-language name ("English", "Russian", ...)
    std::optional<TextAsset> LevelsAsset;
};

class LocalizedLevelsGameConfig : public GameConfig {
public:
    std::vector<LevelsConfig> Levels;
    std::vector<OrderAssetConfig> OrdersAssets;

    const OrderAssetConfig* GetOrderAssetConfig(OrderAssetType orderType) const;

    // The level file of `language` (else the first one; "Not Levels in GameConfig" without any),
    // and in it the level `levelNumber` (from 1), through the order of the type when one exists.
    template <typename T>
    std::optional<T> GetLevelModel(int32_t levelNumber, std::string_view language,
                                   OrderAssetType orderType) const {
        if (Levels.empty()) {
            engine::Log::Error("Not Levels in GameConfig");
            return std::nullopt;
        }
        if (levelNumber < 1) {
            engine::Log::Error(engine::Format(
                "LocalizedLevelsGameConfig.GetLevelModel: level number {0} is below 1", levelNumber));
            return std::nullopt;
        }
        const LevelsConfig* chosen = &Levels.front();
        for (const auto& l : Levels) {
            if (l.Language == language) {
                chosen = &l;
                break;
            }
        }
        int64_t index = static_cast<int64_t>(levelNumber) - 1;
        if (const OrderAssetConfig* order = GetOrderAssetConfig(orderType)) {
            order->Init();
            index = order->GetLevelIndex(index);
        }
        if (!chosen->LevelsAsset) {
            engine::Log::Error(engine::Format(
                "LocalizedLevelsGameConfig.GetLevelModel: no level file for {0}", chosen->Language));
            return std::nullopt;
        }
        std::optional<LevelsModel<T>> levels =
            LevelsJson<T>::Parse(chosen->LevelsAsset->Text, chosen->LevelsAsset->Name);
        if (!levels) return std::nullopt;
        if (levels->Levels.empty()) {
            engine::Log::Error("LocalizedLevelsGameConfig.GetLevelModel: the level file holds no levels");
            return std::nullopt;
        }
        return levels->GetLevelModel(index);
    }
};

}  // namespace tavik
