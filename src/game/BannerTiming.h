#pragma once
// When the banner first appears. The advertising network shows a banner as soon as it has loaded,
// which happens while the studio's logo plays; the banner belongs to the game's screens instead.
//
//   BannerHold       (start scene) hides the banner every frame it would be on screen, until the
//                    scene ends.
//   BannerFirstShow  (main scene) shows it the first time a main scene is on screen, retrying
//                    every RetrySeconds until a banner has loaded; once shown it does nothing
//                    more for the rest of the run (the player's or the tools' later hides stay).
// Both do nothing without an advertising service.
#include "engine/core/Component.h"

namespace tavik {

class BannerHold final : public engine::Component {
protected:
    void LateUpdate() override;
};

class BannerFirstShow final : public engine::Component {
public:
    static constexpr float RetrySeconds = 0.25f;
    // Whether the banner has been shown by a main scene in this run (tests reset it).
    static bool& ShownOnce();

protected:
    void Start() override;
    void Update() override;

private:
    void TryShow();
    float _wait = 0.f;
};

}  // namespace tavik
