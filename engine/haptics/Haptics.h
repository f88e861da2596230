#pragma once
// Short vibrations ("haptic feedback") of the device. The engine forwards each request to a sink:
// by default one log line ("Haptics: light"); a phone backend installs the real facility; tests
// record requests with HapticsRecorder. Main thread only; a request returns at once.
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticFeedback {
    VeryLight = 0,
    Light = 1,
    Selection = 2,
    Failure = 3,
    Success = 4,
    Warning = 5,
    Medium = 6,
    Heavy = 7,
};

class Haptics {
public:
    using Sink = std::function<void(HapticFeedback)>;

    static void Play(HapticFeedback kind);
    // Replaces the sink; returns the previous one. An empty sink restores the logging default.
    static Sink SetSink(Sink sink);
    // "very light", "light", "selection", "failure", ...
    static std::string_view Name(HapticFeedback kind);
};

// Records every request made while it exists instead of passing it on.
class HapticsRecorder {
public:
    HapticsRecorder();
    ~HapticsRecorder();
    HapticsRecorder(const HapticsRecorder&) = delete;
    HapticsRecorder& operator=(const HapticsRecorder&) = delete;

    const std::vector<HapticFeedback>& Requests() const { return _requests; }
    void Clear() { _requests.clear(); }

private:
    std::vector<HapticFeedback> _requests;
    Haptics::Sink _previous;
};

}  // namespace engine
