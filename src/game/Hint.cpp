/*
 * Sells a hint for coins, checking everything that can refuse the purchase before the first change
 * to the store.
 */
#include "game/Hint.h"

#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"

namespace tavik {

bool HintSO::TryBuy(engine::RectTransform* from) {
    if (!_resourcesService) _resourcesService = InjectService::Get<ResourcesService>();
    if (!_resourcesService) {
        engine::Log::Error("HintSO.TryBuy: resources service is null");
        return false;
    }
    int coins = _resourcesService->GetResourceValueInt(ResourcesStore::CoinKey, 0);
    // Having exactly Price coins is enough: at a price of 100, 100 coins buy and 99 do not.
    if (coins < Price || !resourcePrizeConfig) return false;
    resourcePrizeConfig->Collected(_resourcesService->Store(), from);
    _resourcesService->ChangeResource(ResourcesStore::CoinKey, -static_cast<double>(Price));
    return true;
}

}  // namespace tavik
