#pragma once
// The state written by --dump and the script's "dump": JSON with the frame, the screen, the open
// scenes and their object trees (names, active flags, world rectangles, and under "text" the string of
// every active text element), plus whatever sections the game registers (menus shown, board cells,
// pocket, tasks, score, resources, the interface language).
//
// Sections are called in name order when a dump is built, on the main thread, and must not throw;
// a section that does is reported inside the dump instead of stopping it.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tavik::app {

class StateDump {
public:
    using Section = std::function<void(nlohmann::json& out)>;

    // Registers (or replaces) the section written under `name`. Returns an id for RemoveSection.
    static int AddSection(const std::string& name, Section section);
    static void RemoveSection(int id);
    static void ClearSections();

    // The whole dump as JSON text (pretty-printed).
    static std::string Build();
    // One section alone as compact JSON text ("null" when there is none by that name): cheap
    // enough to ask for while measuring frame times.
    static std::string BuildSection(const std::string& name);
    // Writes Build() to `path` through a temporary file. False (logged) on failure.
    static bool Write(const std::string& path);
};

}  // namespace tavik::app
