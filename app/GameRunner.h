#pragma once
// The frame loop of the executable: one Engine driven by one backend, with the command line's
// frame limit, script, screenshots and dump.
//
// The run ends when the game asks to quit (or the window is closed), after --frames frames, or —
// headless, with a script and no --frames — when the script has run to its end. Headless without
// either runs kDefaultHeadlessFrames frames. At the end the last frame is written to --screenshot
// and the state to --dump, then every object is destroyed.
#include <functional>
#include <vector>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace engine {
class Engine;
}
namespace engine::platform {
class Backend;
}

namespace tavik::app {

inline constexpr int64_t kDefaultHeadlessFrames = 300;

struct RunReport {
    int exitCode = kExitOk;  // kExitFailure when a screenshot or dump could not be written
    int64_t frames = 0;
};

// `backend` must be open. `registerScenes` registers the scenes (build index 0 opens first).
RunReport RunGame(const Options& options, engine::platform::Backend& backend,
                  std::vector<ScriptCommand> script,
                  const std::function<void(engine::Engine&)>& registerScenes);

}  // namespace tavik::app
