/*
 * Turns engine haptic requests into browser vibration: the constructor hooks the sink, PatternOf
 * picks milliseconds, and the bridge passes on one number or three.
 */
#include "platform/web/WebHaptics.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mirrun_vibrate, (int on, int off, int again), {
    MirrunBridge.vibrate(again > 0 ? [on, off, again] : on);
});
// clang-format on

namespace engine::platform {

WebHaptics::Pattern WebHaptics::PatternOf(HapticFeedback kind) {
    switch (kind) {
    case HapticFeedback::VeryLight: return {8};
    case HapticFeedback::Light: return {12};
    case HapticFeedback::Selection: return {6};
    // Reaches the page as [30, 60, 30]; a one-number pattern such as {8} leaves again at 0 and
    // goes over as plain 8.
    case HapticFeedback::Failure: return {30, 60, 30};
    case HapticFeedback::Success: return {12, 50, 12};
    case HapticFeedback::Warning: return {25, 50, 25};
    case HapticFeedback::Medium: return {20};
    case HapticFeedback::Heavy: return {35};
    }
    return {10};
}

WebHaptics::WebHaptics() {
    _previous = Haptics::SetSink([](HapticFeedback kind) {
        Pattern p = PatternOf(kind);
        mirrun_vibrate(p.on, p.off, p.again);
    });
}

// Puts back the sink found at construction, so overlapping instances must be destroyed in reverse
// order.
WebHaptics::~WebHaptics() { Haptics::SetSink(std::move(_previous)); }

}  // namespace engine::platform
