#pragma once
// The per-advertisement wrapper contracts of the older ad manager (AdsServiceOld), also met by the
// network's per-kind wrappers. Operations in the order of the contracts.
//
//   IAdWrapper        IsLoad, Request (start a load; answers whether one started), Show with a
//                     complete and a fail callback (either may be empty), Hide, Destroy.
//   IBannerAdWrapper  PositionTo, IsShow, GetHeight (pixels), Position, OnRefresh (state changed).
//   IRewardAdWrapper  OnRefresh(bool): a load finished, true when it succeeded.
//   INativeAdWrapper  SetView: where a native advertisement is to be drawn.
//   INativeAdView     the parts of a native advertisement view and Show with its content.
#include <string>

#include "ads/AdTypes.h"
#include "engine/base/Event.h"

namespace engine {
class GameObject;
}

namespace tavik {

class IAdWrapper {
public:
    virtual ~IAdWrapper() = default;
    virtual bool IsLoad() = 0;
    virtual bool Request() = 0;
    virtual void Show(AdCallback callbackComplete, AdCallback callbackFail) = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class IBannerAdWrapper : public virtual IAdWrapper {
public:
    virtual void PositionTo(BannerPositionType position) = 0;
    virtual bool IsShow() = 0;
    virtual float GetHeight() = 0;
    virtual BannerPositionType GetPosition() const = 0;
    virtual void SetPosition(BannerPositionType position) = 0;
    virtual engine::Event<>& OnRefresh() = 0;
};

class IRewardAdWrapper : public virtual IAdWrapper {
public:
    virtual engine::Event<bool>& OnRefresh() = 0;
};

// The parts of a native advertisement view (objects of the view, not owned) and its content.
class INativeAdView {
public:
    virtual ~INativeAdView() = default;
    virtual engine::GameObject* Icon() const = 0;
    virtual engine::GameObject* ChoicesIcon() const = 0;
    virtual engine::GameObject* Headline() const = 0;
    virtual engine::GameObject* Advertiser() const = 0;
    virtual engine::GameObject* CallToAction() const = 0;
    // Picture paths for the icons.
    virtual void Show(const std::string& iconTexture, const std::string& iconChoisesTexture,
                      const std::string& headline, const std::string& callToAction,
                      const std::string& advertiser, float starRating) = 0;
};

class INativeAdWrapper : public virtual IAdWrapper {
public:
    virtual void SetView(INativeAdView* view) = 0;
};

class IAdWrappepInterface {
public:
    virtual ~IAdWrappepInterface() = default;
    virtual bool IsLoad() = 0;
    virtual bool Request() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace tavik
