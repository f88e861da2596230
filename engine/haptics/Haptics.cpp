/*
 * Passes each haptic request to one shared sink, or logs it when the sink is empty.
 * HapticsRecorder installs its own sink and puts the previous one back when destroyed, so nested
 * recorders must end in reverse order.
 */
#include "engine/haptics/Haptics.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {
Haptics::Sink& CurrentSink() {
    static Haptics::Sink sink;
    return sink;
}
}  // namespace

std::string_view Haptics::Name(HapticFeedback kind) {
    switch (kind) {
    case HapticFeedback::VeryLight: return "very light";
    case HapticFeedback::Light: return "light";
    case HapticFeedback::Selection: return "selection";
    case HapticFeedback::Failure: return "failure";
    case HapticFeedback::Success: return "success";
    case HapticFeedback::Warning: return "warning";
    case HapticFeedback::Medium: return "medium";
    case HapticFeedback::Heavy: return "heavy";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "unknown";
}

void Haptics::Play(HapticFeedback kind) {
    const Sink& sink = CurrentSink();
    if (sink) {
        sink(kind);
        return;
    }
    Log::Info(Format("Haptics: {0}", Name(kind)));
}

Haptics::Sink Haptics::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

HapticsRecorder::HapticsRecorder() {
    // The lambda holds this recorder's address, which stays valid because copying is deleted.
    _previous = Haptics::SetSink([this](HapticFeedback kind) { _requests.push_back(kind); });
}

HapticsRecorder::~HapticsRecorder() { Haptics::SetSink(std::move(_previous)); }

}  // namespace engine
