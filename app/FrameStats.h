#pragma once
// What `--stats` prints at the end of a run: frames stepped and drawn, frames late (longer than
// kLateSeconds of real time between two frame starts) and the frame-time percentiles, plus the
// moments the first frame was shown and the main menu appeared. Resident memory comes from
// /proc/self/status where there is one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavik::app {

class FrameStats {
public:
    // A frame slot at 60 Hz is 16.7 ms; a frame longer than this missed its slot.
    static constexpr double kLateSeconds = 0.017;

    // The real time one frame took (from its start to the next frame's start).
    void AddFrame(double seconds);
    void SetDrawnFrames(int64_t drawn) { _drawn = drawn; }
    // Moments are steady-clock nanoseconds (CLOCK_MONOTONIC, the same in every process, so a
    // parent that started this one can compare them with its own clock).
    static int64_t SteadyNow();
    // When main() began; the other moments are reported relative to it.
    void SetStart(int64_t steadyNs) { _start = steadyNs; }
    void MarkFirstFrame(int64_t steadyNs) {
        if (!_firstFrame) _firstFrame = steadyNs;
    }
    // `gameSeconds`: the game time it took (the logo's and the fades' fixed waits).
    void MarkMainMenu(int64_t steadyNs, double gameSeconds);
    bool MainMenuMarked() const { return _mainMenu.has_value(); }

    int64_t Frames() const { return _frames; }
    int64_t LateFrames() const { return _late; }
    // The smallest frame time that `fraction` (0..1) of the frames do not exceed; 0 without frames.
    double Percentile(double fraction) const;

    // One line per figure, "stats: ..." (times in milliseconds).
    std::string Report() const;
    // The bytes the frame times take; the same after a thousand frames as after a million.
    size_t HeldBytes() const;

private:
    // Frame times are counted in microsecond bins up to kBinnedSeconds (allocated at the first
    // frame; the pages of unused bins are never touched), longer ones are kept as they are: a long
    // run keeps a bounded record instead of one number a frame.
    static constexpr int kBins = 100000;
    static constexpr double kBinnedSeconds = kBins * 1e-6;
    std::vector<uint32_t> _bins;
    std::vector<float> _long;  // frames of kBinnedSeconds or longer (rare)
    int64_t _frames = 0;
    int64_t _late = 0;
    double _max = 0.0;
    int64_t _drawn = 0;
    int64_t _start = 0;
    std::optional<int64_t> _firstFrame;
    std::optional<int64_t> _mainMenu;
    double _mainMenuGame = 0.0;
};

// Resident memory in bytes now and at its peak (VmRSS, VmHWM); 0 where unknown.
struct ResidentMemory {
    uint64_t now = 0;
    uint64_t peak = 0;
};
ResidentMemory ReadResidentMemory();

}  // namespace tavik::app
