#pragma once
// The generating mode of mirrun-levelgen.
#include <cstdint>
#include <optional>
#include <string>

namespace levelgen {

struct GenerateRequest {
    int32_t count = 0;
    std::optional<std::string> dataDir;
    uint64_t seed = 0;
    bool seedGiven = false;  // otherwise the shared random source is seeded from the system
    bool curve = false;      // the curve generator instead of the brackets
    int rounds = 100;        // curve: rounds per player when measuring a candidate level
    int threads = 4;
};

// Generates and saves; prints the paths written. Gives the exit code (0, or 1 on a failed write).
int RunGenerate(const GenerateRequest& request);

}  // namespace levelgen
