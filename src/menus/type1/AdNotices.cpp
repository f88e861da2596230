/*
 * Turns the closing of an unearned rewarded advertisement into a message for the player,
 * subscribing to the ads service on enable and unsubscribing on disable.
 */
#include "menus/type1/AdNotices.h"

#include "ads/AdsService.h"
#include "core/services/InjectService.h"
#include "menus/type1/EndMenus.h"

namespace tavik::menus::type1 {

void RewardedAdNotice::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_adsService);
}

void RewardedAdNotice::OnEnable() {
    InjectService::BindFields(this);
    // An enable that finds a subscription still in place adds no second one, which would show the
    // message twice.
    if (!_adsService || _listening) return;
    _adsService->OnFullScreenAdClosed.Add(
        [](FullScreenAdKind kind, bool earned) {
            if (kind == FullScreenAdKind::Rewarded && !earned) TextMessageMenu::ShowWithText(MessageKey);
        },
        this);
    _listening = engine::Ref<engine::Component>(_adsService);
}

void RewardedAdNotice::OnDisable() {
    // The service outlives the scenes; one that went first (tests) is not touched.
    if (auto* service = static_cast<AdsService*>(_listening.Get()))
        service->OnFullScreenAdClosed.RemoveOwner(this);
    _listening.Reset();
}

}  // namespace tavik::menus::type1
