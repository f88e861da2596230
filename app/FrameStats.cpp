#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace tavik::app {

void FrameStats::AddFrame(double seconds) {
    if (std::isfinite(seconds) && seconds >= 0.0) _times.push_back(float(seconds));
}

int64_t FrameStats::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameStats::MarkMainMenu(int64_t steadyNs, double gameSeconds) {
    if (_mainMenu) return;
    _mainMenu = steadyNs;
    _mainMenuGame = gameSeconds;
}

int64_t FrameStats::LateFrames() const {
    return std::count_if(_times.begin(), _times.end(), [](float t) { return t > float(kLateSeconds); });
}

double FrameStats::Percentile(double fraction) const {
    if (_times.empty()) return 0.0;
    std::vector<float> sorted = _times;
    fraction = std::clamp(fraction, 0.0, 1.0);
    size_t rank = size_t(std::ceil(fraction * double(sorted.size())));
    size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + long(index), sorted.end());
    return double(sorted[index]);
}

std::string FrameStats::Report() const {
    char line[256];
    std::string out;
    int64_t late = LateFrames();
    double share = _times.empty() ? 0.0 : 100.0 * double(late) / double(_times.size());
    std::snprintf(line, sizeof line, "stats: frames %lld, drawn %lld, late %lld (%.2f %%)\n",
                  (long long)Frames(), (long long)_drawn, (long long)late, share);
    out += line;
    std::snprintf(line, sizeof line, "stats: frame time p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                  Percentile(0.5) * 1000.0, Percentile(0.99) * 1000.0, Percentile(1.0) * 1000.0);
    out += line;
    if (_firstFrame) {
        std::snprintf(line, sizeof line,
                      "stats: first frame shown %.2f ms after main (steady clock %lld ns)\n",
                      double(*_firstFrame - _start) / 1e6, (long long)*_firstFrame);
        out += line;
    }
    if (_mainMenu) {
        std::snprintf(
            line, sizeof line,
            "stats: main menu shown %.2f ms after main (steady clock %lld ns), after %.2f s of game time\n",
            double(*_mainMenu - _start) / 1e6, (long long)*_mainMenu, _mainMenuGame);
        out += line;
    }
    ResidentMemory rss = ReadResidentMemory();
    if (rss.now > 0) {
        std::snprintf(line, sizeof line, "stats: resident memory %.1f MiB, peak %.1f MiB\n",
                      double(rss.now) / 1048576.0, double(rss.peak) / 1048576.0);
        out += line;
    }
    return out;
}

ResidentMemory ReadResidentMemory() {
    ResidentMemory m;
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        uint64_t kib = 0;
        if (key == "VmRSS:" && in >> kib)
            m.now = kib * 1024;
        else if (key == "VmHWM:" && in >> kib)
            m.peak = kib * 1024;
        in.ignore(1 << 16, '\n');
    }
    return m;
}

}  // namespace tavik::app
