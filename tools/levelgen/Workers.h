#pragma once
// A parallel-for over a few threads, for the measurements of mirrun-levelgen.
#include <cstddef>
#include <functional>

namespace levelgen {

// Calls work(i) for every i in [0, count) on `threads` threads (at least 1; 1 runs on the calling
// thread) and returns when every call has returned.
void ParallelFor(int threads, size_t count, const std::function<void(size_t)>& work);

}  // namespace levelgen
