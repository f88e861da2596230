#pragma once
// The shapes of the older manager's wrappers (AdsServiceOld). They carry no working
// implementation: load, request, show and hide throw NotImplementedError. Concrete wrappers for
// that manager are not part of this build.
//   BannerWrappepAbstract        reports itself as not shown; Refresh() raises OnRefreshBanner.
//   InterstitialWrappepAbstract  the interstitial shape.
//   RewardWrappepAbstract        Show(name, ...) answers false; Refresh(name, value) raises
//                                OnRefresh(name, value).
//   AdBannerWrapper              a banner shape that reports IsTop() as true.
#include <string>

#include "ads/AdTypes.h"
#include "engine/base/Event.h"

namespace tavik {

class BannerWrappepAbstract {
public:
    virtual ~BannerWrappepAbstract() = default;
    virtual bool IsLoad();
    virtual bool Request();
    virtual void Show(AdCallback callbackComplete, AdCallback callbackFail);
    virtual void Hide();
    virtual bool IsShow() { return false; }
    void Refresh() { OnRefreshBanner.Invoke(); }

    engine::Event<> OnRefreshBanner;
};

class InterstitialWrappepAbstract {
public:
    virtual ~InterstitialWrappepAbstract() = default;
    virtual bool IsLoad();
    virtual bool Request();
    virtual void Show(AdCallback callbackComplete, AdCallback callbackFail);
    virtual void Hide();
};

class RewardWrappepAbstract {
public:
    virtual ~RewardWrappepAbstract() = default;
    virtual bool IsLoad(const std::string& name);
    virtual bool Request(const std::string& name);
    virtual bool Show(const std::string& name, AdCallback callbackComplete, AdCallback callbackFail);
    virtual void Hide(const std::string& name);
    void Refresh(const std::string& name, bool value) { OnRefresh.Invoke(name, value); }

    engine::Event<const std::string&, bool> OnRefresh;
};

class AdBannerWrapper : public BannerWrappepAbstract {
public:
    virtual bool IsTop() const { return true; }
};

}  // namespace tavik
