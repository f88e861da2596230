// Mirrun's entry point: reads the command line, opens the window or the headless backend and runs
// the game's frame loop (app/GameRunner). Exit codes: 0 done, 1 failure, 2 bad usage.
#include <cstdio>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/GameRunner.h"
#include "app/Script.h"
#include "app/scenes/GameScenes.h"
#include "engine/core/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/WindowBackend.h"

int main(int argc, char** argv) {
    using namespace tavik::app;
#ifdef __GLIBC__
    // Picture-sized blocks (textures, a renderer's temporary surfaces) get pages of their own
    // that go back to the system when freed. glibc's default raises this bound to the largest
    // block freed so far, after which full-screen temporaries are carved from the heap and their
    // holes stay resident; the trim bound keeps a freed heap top from lingering. From 128 KiB (a
    // text's raster, a panel's edge scaled): at 256 KiB such blocks left the resident size up to
    // 2 MiB higher in heavy moments of play.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
    const int64_t startedAt = FrameStats::SteadyNow();
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return kExitUsage;
    }
    Options& options = parsed.options;
    options.startedAtNs = startedAt;
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return kExitOk;
    }
    std::vector<ScriptCommand> script;
    if (!options.script.empty()) {
        ScriptParseResult loaded = LoadScript(options.script);
        if (!loaded.ok) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            return kExitUsage;
        }
        script = std::move(loaded.commands);
    }

    std::unique_ptr<engine::platform::Backend> backend;
    if (options.headless)
        backend = std::make_unique<engine::platform::HeadlessBackend>();
    else
        backend = std::make_unique<engine::platform::WindowBackend>();
    // The preference store the window reads its last placement from is the one of the run.
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    engine::platform::BackendOptions backendOptions;
    backendOptions.windowSize = options.windowSize;
    backendOptions.rememberPlacement = !options.windowSizeGiven;
    backendOptions.drawFrames = options.draw;
    std::string error;
    if (!backend->Open(backendOptions, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitFailure;
    }
    RunReport report = RunGame(options, *backend, std::move(script), RegisterGameScenes);
    backend.reset();
    return report.exitCode;
}
