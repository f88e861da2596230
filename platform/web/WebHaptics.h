#pragma once
// Vibration in the browser: each haptic request becomes a short navigator.vibrate pattern where the
// browser has it (phones' Chromium; only after the player's first touch), and nothing where it has
// not. Installs itself as the engine's haptics sink while it lives. Main thread only.
#include "engine/haptics/Haptics.h"

namespace engine::platform {

class WebHaptics {
public:
    WebHaptics();
    ~WebHaptics();
    WebHaptics(const WebHaptics&) = delete;
    WebHaptics& operator=(const WebHaptics&) = delete;

    // The vibration pattern of a request in milliseconds: on, or on, off, on.
    struct Pattern {
        int on = 0;
        int off = 0;
        int again = 0;
    };
    static Pattern PatternOf(HapticFeedback kind);

private:
    Haptics::Sink _previous;
};

}  // namespace engine::platform
