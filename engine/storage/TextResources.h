#pragma once
// Text files shipped with the application (levels, configuration records, localization), read
// from the assets folder (Application::AssetsPath()).
//
// Paths are relative to that folder and use "/" ("levels/Mirrun_Levels.json"); absolute paths,
// ".." parts, empty parts and control characters are refused so a name taken from data cannot
// reach outside the assets folder. Read synchronously, with a size bound; a leading UTF-8
// byte-order mark is dropped.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
public:
    static constexpr size_t MaxBytes = size_t(64) * 1024 * 1024;

    // The whole text of the resource, or nullopt when it is missing or unreadable. `logMissing`
    // writes "TextResources.Load: not found: <path>" for a missing resource.
    [[nodiscard]] static std::optional<std::string> Load(std::string_view relativePath,
                                                         bool logMissing = true);
    // Finds a resource named without its extension: tries `name`, then `name` + ".json", ".txt"
    // and ".csv". Silent when none exists.
    [[nodiscard]] static std::optional<std::string> LoadByName(std::string_view name);
    static bool Exists(std::string_view relativePath);

    // True if `relativePath` is a safe path below the assets folder (see above).
    static bool IsSafeRelativePath(std::string_view relativePath);
    // The full path of a resource ("" when the relative path is refused).
    static std::string FullPath(std::string_view relativePath);
};

}  // namespace engine
