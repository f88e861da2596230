#pragma once
// Booleans in the preference store, kept as the integers 1 (true) and 0 (false).
#include <string_view>

namespace tavik {

class PreferenceExtensions {
public:
    // True exactly when the stored integer is 1; a missing key reads the default (1 or 0), and any
    // other stored integer (2, -1) reads false.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
};

}  // namespace tavik
