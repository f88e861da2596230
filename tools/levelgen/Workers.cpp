/*
 * Spreads the indexes of a loop over a few threads that draw from one shared atomic counter, so a
 * slow item holds up only the thread that took it.
 */
#include "Workers.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace levelgen {

void ParallelFor(int threads, size_t count, const std::function<void(size_t)>& work) {
    // Ten threads for three items become three.
    threads = std::max(1, std::min<int>(threads, static_cast<int>(std::min<size_t>(count, 64))));
    if (threads == 1) {
        for (size_t i = 0; i < count; ++i) work(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    // Starts at 1 because the calling thread works too.
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (std::thread& t : pool) t.join();
}

}  // namespace levelgen
