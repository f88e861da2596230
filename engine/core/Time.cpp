/*
 * Keeps one global set of clocks that BeginFrame advances and the getters read. Setters replace
 * unusable values instead of rejecting the call, so the clocks stay finite. Reset restores the
 * defaults, including any settings changed since.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct TimeState {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    int targetFrameRate = -1;
};
TimeState g_time;
}  // namespace

float Time::DeltaTime() { return g_time.deltaTime; }
float Time::UnscaledDeltaTime() { return g_time.unscaledDeltaTime; }
float Time::TimeScale() { return g_time.timeScale; }
void Time::SetTimeScale(float scale) {
    // The isfinite test also catches NaN and infinity, which would otherwise spread into the
    // accumulated game time for good.
    g_time.timeScale = (std::isfinite(scale) && scale > 0.f) ? scale : 0.f;
}
double Time::TimeSinceStart() { return g_time.time; }
double Time::UnscaledTime() { return g_time.unscaledTime; }
double Time::RealtimeSinceStartup() { return g_time.realtime; }
int64_t Time::FrameCount() { return g_time.frameCount; }
float Time::FixedDeltaTime() { return g_time.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    g_time.fixedDeltaTime = std::isfinite(seconds) ? std::clamp(seconds, 0.001f, 1.f) : 0.02f;
}
float Time::MaximumDeltaTime() { return g_time.maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    g_time.maximumDeltaTime = std::isfinite(seconds) ? std::clamp(seconds, 0.001f, 10.f) : 1.f / 3.f;
}
int Time::TargetFrameRate() { return g_time.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g_time.targetFrameRate = fps > 0 ? fps : -1; }

void Time::BeginFrame(float realSeconds) {
    // A bad or backward clock reading counts as an empty frame, so no clock runs backwards, but
    // the frame is still counted.
    if (!std::isfinite(realSeconds) || realSeconds < 0.f) realSeconds = 0.f;
    // A stall (debugger, suspended app) must not become one giant step of game time.
    float clamped = std::min(realSeconds, g_time.maximumDeltaTime);
    // Realtime skips the maximum-delta clamp, yet one frame adds at most an hour.
    g_time.realtime += std::min(realSeconds, 3600.f);
    g_time.unscaledDeltaTime = clamped;
    g_time.unscaledTime += clamped;
    // With realSeconds 0.5, a maximum of 1/3 and a scale of 0.5, the unscaled delta is 0.333, this
    // one 0.167, and realtime gains 0.5.
    g_time.deltaTime = clamped * g_time.timeScale;
    g_time.time += g_time.deltaTime;
    ++g_time.frameCount;
}

void Time::Reset() { g_time = TimeState{}; }

}  // namespace engine
