#pragma once
// Frame time, updated at the start of every Engine::Step.
//
// DeltaTime is the frame's duration in game time: the real duration (clamped to
// MaximumDeltaTime) times TimeScale. Time and the fixed-step clock advance in game time; the
// unscaled values and RealtimeSinceStartup in real time. A time scale of 0 freezes game time.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative or non-finite values become 0
    static double TimeSinceStart();         // game seconds since the engine started ("time")
    static double UnscaledTime();           // real seconds, clamped per frame like the delta
    static double RealtimeSinceStartup();   // real seconds, every frame's full duration
    static int64_t FrameCount();            // frames started so far (1 during the first Step)

    static float FixedDeltaTime();                 // 1/50 s unless set
    static void SetFixedDeltaTime(float seconds);  // kept within [0.001, 1]
    static float MaximumDeltaTime();               // 1/3 s unless set
    static void SetMaximumDeltaTime(float seconds);

    // Frames per second the backend should pace to; -1 means as fast as the platform allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Engine use: starts a frame of `realSeconds`. Resets everything with Reset().
    static void BeginFrame(float realSeconds);
    static void Reset();
};

}  // namespace engine
