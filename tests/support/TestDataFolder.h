#pragma once
// A fresh persistent data folder for one test or fixture.
#include <string>

namespace testsupport {

// Creates <system temp>/<prefix><random hex>, makes it the application's persistent data path with
// the identifier "com.tavik.test" (so the save folder is <folder>/com.tavik.test), empties the
// preferences and unbinds every injected service. Returns the folder; the caller removes it.
std::string UseFreshDataFolder(const std::string& prefix);

}  // namespace testsupport
