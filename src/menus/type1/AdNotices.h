#pragma once
// RewardedAdNotice: a scene component that answers a rewarded advertisement closed before its
// reward was earned (AdsService::OnFullScreenAdClosed): the player is told, in their language,
// that the reward needs the whole advertisement ("strRewardNeedsWholeAd", through the message
// menu). Whoever offered the reward gets no callback in that case, so this is the one place that
// says it. Listens while enabled; silent without an ads service.
#include "core/services/InjectField.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavik {
class AdsService;
}

namespace tavik::menus::type1 {

class RewardedAdNotice final : public engine::Component, public IInjectable {
public:
    static constexpr const char* MessageKey = "strRewardNeedsWholeAd";

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AdsService* _adsService = nullptr;
    engine::Ref<engine::Component> _listening;  // the service listened to (a component)
};

}  // namespace tavik::menus::type1
