#pragma once
// Shared types of the game's advertising code: the callbacks of a show, the kinds of advertisement
// of the older ad manager, banner positions and the error of operations that have no working
// implementation in this build.
#include <functional>
#include <stdexcept>
#include <string>

namespace tavik {

// A callback of an advertisement show (reward earned, show failed). May be empty.
using AdCallback = std::function<void()>;

// The full-screen kinds of advertisement.
enum class FullScreenAdKind { Interstitial = 0, Rewarded = 1 };

// Runs when a shown full-screen advertisement has left the screen; `rewardEarned` tells whether a
// rewarded one earned its reward (false for an interstitial). May be empty.
using AdClosedCallback = std::function<void(bool rewardEarned)>;

// Kinds of advertisement of the older ad manager (AdsServiceOld).
enum class AdWrapperType { UNKNOWN = 0, BANNER = 1, INTERSTITIAL = 2, REWARD = 3, NATIVE = 4, START = 5 };

// Where a banner sits.
enum class BannerPositionType { BOTTOM = 0, TOP = 1 };

// Thrown by the placeholder wrappers' operations that have no implementation in this build.
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& what) : std::logic_error(what + ": not implemented") {}
};

}  // namespace tavik
