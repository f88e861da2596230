#pragma once
// Developer overlay of the frame time and the memory in use, and a text that mirrors it.
//
// FPSManager: one per process. The first one created becomes Instance() and keeps its object
// across scene changes; a later one destroys its own object. Put it on a root object: it adds a
// Canvas drawn above everything else, with two red lines in the upper-left corner (sizes and
// places in screen pixels, so they read the same at any window size; H the screen height):
//   at (10, 85)   "{ms:0.0} ms ({fps:0.} fps)"   font 2H/120, line 2H/100 (integer divisions)
//   at (10, 125)  "{allocated:0.} / {reserved:0.} MB"   the heap in use and the heap reserved,
//                 read twice a second
// Each frame while showFPS: deltaTime += (real frame time - deltaTime) * 0.1. Real time, so a
// game paused at time scale 0 still reads its frame rate. Disabling the component (or showFPS =
// false) hides the lines; FPSText keeps the last text.
//
// TextFPS: on an object with a Text; at the end of every frame the text becomes FPSText of the
// instance (nothing without one).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace tavik {

class FPSManager : public engine::Component {
public:
    float deltaTime = 0.f;
    bool showFPS = true;
    int64_t koef = 1048576;  // bytes per megabyte
    std::string FPSText;

    static FPSManager* Instance() { return _instance.Get(); }

    // The frame-time text for a smoothed frame time in seconds ("16.7 ms (60 fps)"; 0 s gives
    // "0.0 ms (0 fps)").
    static std::string FrameText(float seconds);
    // The memory text for bytes allocated and reserved ("12 / 20 MB").
    static std::string MemoryText(int64_t allocated, int64_t reserved, int64_t bytesPerMegabyte);
    // The heap in use and reserved by the process, in bytes (0, 0 where the platform tells nothing).
    static void ReadMemory(int64_t& allocated, int64_t& reserved);

    // Adds one frame of `seconds` to the smoothed frame time and refreshes FPSText.
    void AddFrame(float seconds);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowLines(bool show);

    static constexpr double kMemoryPeriod = 0.5;  // seconds of real time between heap reads

    static engine::Ref<FPSManager> _instance;
    double _lastMemoryRead = 0.0;
    bool _duplicate = false;
    engine::Ref<engine::Text> _frameLine;
    engine::Ref<engine::Text> _memoryLine;
};

class TextFPS : public engine::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Text> _txt;
};

}  // namespace tavik
