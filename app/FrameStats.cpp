/*
 * Gathers frame times during a run and turns them into the lines of the --stats report. AddFrame
 * sorts each time into a microsecond bin or, if it is long, into a list, and keeps the count and
 * the maximum beside them. Percentile finds a rank by walking the bins first and the long list
 * after them, which works because every binned time is shorter than every listed one. The start
 * moment has to be set before Report, which gives the other moments relative to it.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace tavik::app {

void FrameStats::AddFrame(double seconds) {
    // Dropped times are not counted either, so `_frames` equals the sum of the bins plus the size
    // of `_long`. Percentile relies on that.
    if (!std::isfinite(seconds) || seconds < 0.0) return;
    ++_frames;
    if (seconds > kLateSeconds) ++_late;
    _max = std::max(_max, seconds);
    if (seconds >= kBinnedSeconds) {
        _long.push_back(float(seconds));
        return;
    }
    if (_bins.empty()) _bins.assign(size_t(kBins), 0);
    // 0.0167005 s lands in bin 16700. The min covers a time just below kBinnedSeconds whose
    // product rounds up to kBins, one past the last bin.
    ++_bins[std::min(size_t(seconds * 1e6), size_t(kBins - 1))];
}

size_t FrameStats::HeldBytes() const {
    return _bins.capacity() * sizeof(uint32_t) + _long.capacity() * sizeof(float);
}

int64_t FrameStats::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameStats::MarkMainMenu(int64_t steadyNs, double gameSeconds) {
    // The first call wins, so the two values stay a pair from the same moment.
    if (_mainMenu) return;
    _mainMenu = steadyNs;
    _mainMenuGame = gameSeconds;
}

double FrameStats::Percentile(double fraction) const {
    if (_frames == 0) return 0.0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Nearest rank: for 5 frames and a fraction of 0.5, 2.5 rounds up to rank 3, which is index 2,
    // the third shortest.
    const int64_t rank = int64_t(std::ceil(fraction * double(_frames)));
    const int64_t index = rank == 0 ? 0 : rank - 1;  // of the frames in order of their times
    // The longest frame is known exactly, so it is returned without the rounding of a bin.
    if (index >= _frames - 1) return _max;
    int64_t seen = 0;
    for (size_t bin = 0; bin < _bins.size(); ++bin) {
        seen += _bins[bin];
        // A bin answers with its middle, which can lie above the longest time: 16.7001 ms sits in
        // the bin whose middle is 16.7005 ms. The min prevents a percentile above the maximum.
        if (seen > index) return std::min(_max, (double(bin) + 0.5) * 1e-6);
    }
    // `seen` now counts all binned frames. With 3 binned and 3 long frames, index 4 is position 1
    // of the long ones. The work is done on a copy because nth_element reorders its input.
    std::vector<float> sorted = _long;
    const size_t at = std::min(size_t(index - seen), sorted.size() - 1);
    std::nth_element(sorted.begin(), sorted.begin() + long(at), sorted.end());
    return double(sorted[at]);
}

std::string FrameStats::Report() const {
    char line[256];
    std::string out;
    int64_t late = LateFrames();
    double share = _frames == 0 ? 0.0 : 100.0 * double(late) / double(_frames);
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
    // Reads the first word of each line and skips the rest. The file gives these figures in kB,
    // hence the factor 1024. If it cannot be opened the loop does not run and both values stay 0,
    // which makes Report leave its memory line out.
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
