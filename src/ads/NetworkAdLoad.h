#pragma once
// The load step shared by the network's full-screen ad wrappers (interstitial, rewarded).
// Included only by their .cpp files.
#include <memory>
#include <string>
#include <utility>

#include "engine/ads/AdTypes.h"
#include "engine/ads/FullScreenAd.h"

namespace tavik::detail {

// Starts `Ad::Load` for `adUnitId` with `keyword`. The result goes to `(owner->*onLoaded)(ad, {})`
// for a loaded ad, or `(owner->*onLoaded)(nullptr, message)` for a failure ("no ad" when the
// network gave neither an ad nor an error). The owner is held weakly: a result that arrives after
// the owner is gone is dropped.
template <typename Ad, typename Owner>
void LoadFullScreenAd(const std::string& adUnitId, const char* keyword, std::weak_ptr<Owner> owner,
                      void (Owner::*onLoaded)(std::shared_ptr<Ad>, const std::string&)) {
    Ad::Load(adUnitId, engine::AdRequest{}.AddKeyword(keyword),
             [owner = std::move(owner), onLoaded](std::shared_ptr<Ad> ad, const engine::LoadAdError* error) {
                 auto self = owner.lock();
                 if (!self) return;
                 if (!ad || error) {
                     ((*self).*onLoaded)(nullptr, error ? error->GetMessage() : "no ad");
                 } else {
                     ((*self).*onLoaded)(std::move(ad), {});
                 }
             });
}

}  // namespace tavik::detail
