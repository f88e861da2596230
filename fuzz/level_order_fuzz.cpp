// The level order (comma-separated level numbers): parse, write back, parse again: the same list.
#include "FuzzSupport.h"
#include "game/LevelsGameConfig.h"

// Takes the input as an asset's text, parses it into a list of numbers, joins these with commas
// and requires the second parse to give an equal list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::Scratch();
    using tavik::OrderAssetConfig;
    std::optional<tavik::TextAsset> asset = tavik::TextAsset{"fuzz", std::string(fuzz::AsText(data, size))};
    std::vector<int32_t> first = OrderAssetConfig::ParseOrder(asset);
    if (first.empty()) return 0;
    std::string text;
    // The comma precedes every number but the first: 3, 1, 2 becomes "3,1,2".
    for (size_t i = 0; i < first.size(); ++i) text += (i ? "," : "") + std::to_string(first[i]);
    std::optional<tavik::TextAsset> again = tavik::TextAsset{"fuzz again", text};
    fuzz::Check(OrderAssetConfig::ParseOrder(again) == first, "the order changed on the way back");
    return 0;
}
