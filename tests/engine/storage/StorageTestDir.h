#pragma once
// The storage tests' names for the shared temporary folder and file helpers
// (support/TempFolder.h), and a count of a folder's entries.
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace storage_test {

using TempDir = testsupport::TempFolder;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

inline int CountEntries(const std::string& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

}  // namespace storage_test
