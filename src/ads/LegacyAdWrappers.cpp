/*
 * Supplies the default bodies of three wrapper base classes, nearly all of which throw
 * NotImplementedError naming the class and method. The methods are virtual but not pure, so a
 * derived class that leaves one out still compiles, and the gap shows only when that method is
 * called.
 */
#include "ads/LegacyAdWrappers.h"

namespace tavik {

bool BannerWrappepAbstract::IsLoad() { throw NotImplementedError("BannerWrappepAbstract.IsLoad"); }
bool BannerWrappepAbstract::Request() { throw NotImplementedError("BannerWrappepAbstract.Request"); }
void BannerWrappepAbstract::Show(AdCallback, AdCallback) {
    throw NotImplementedError("BannerWrappepAbstract.Show");
}
void BannerWrappepAbstract::Hide() { throw NotImplementedError("BannerWrappepAbstract.Hide"); }

bool InterstitialWrappepAbstract::IsLoad() {
    throw NotImplementedError("InterstitialWrappepAbstract.IsLoad");
}
bool InterstitialWrappepAbstract::Request() {
    throw NotImplementedError("InterstitialWrappepAbstract.Request");
}
void InterstitialWrappepAbstract::Show(AdCallback, AdCallback) {
    throw NotImplementedError("InterstitialWrappepAbstract.Show");
}
void InterstitialWrappepAbstract::Hide() { throw NotImplementedError("InterstitialWrappepAbstract.Hide"); }

bool RewardWrappepAbstract::IsLoad(const std::string&) {
    throw NotImplementedError("RewardWrappepAbstract.IsLoad");
}
bool RewardWrappepAbstract::Request(const std::string&) {
    throw NotImplementedError("RewardWrappepAbstract.Request");
}
// Differs from its siblings by not throwing: false tells the caller that nothing was shown, and
// neither callback is run.
bool RewardWrappepAbstract::Show(const std::string&, AdCallback, AdCallback) { return false; }
void RewardWrappepAbstract::Hide(const std::string&) {
    throw NotImplementedError("RewardWrappepAbstract.Hide");
}

}  // namespace tavik
