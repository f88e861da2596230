// Cold start: from the first frame of a fresh run (empty data folder, pictures not yet decoded) to
// the main scene (build index 2) being the active scene, headless, with fixed 1/60 s frames.
//
// The logo's own duration is taken out by running it with duration 0; everything else counts:
// reading the application data and configuration, building the start scene, the service chain
// (the first save of "ResourcesSave.dat" included), the loader scene's fade out and in, and the
// background load of the target. Only the wall time of the frame steps is measured (manual time);
// making the engine and opening the backend are outside the measured part.
//
// Counters: frames = frames stepped until the main scene was active; sim_s = their game time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "core/InjectService.h"
#include "core/BaseGameConfig.h"
#include "core/LoaderScene.h"
#include "core/SceneLoader.h"
#include "core/StartScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

std::string FreshDataFolder() {
    std::random_device rd;
    std::ostringstream name;
    name << "mirrun-bench-cold-" << std::hex << rd() << rd();
    auto path = std::filesystem::temp_directory_path() / name.str();
    std::filesystem::create_directories(path);
    return path.string();
}

void BM_ColdStart(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    int64_t frames = 0;
    for (auto _ : state) {
        std::string dataDir = FreshDataFolder();
        engine::Application::SetPersistentDataPath(dataDir);
        engine::Preferences::Reset();

        engine::platform::HeadlessBackend backend;
        std::string error;
        if (!backend.Open({}, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        double seconds = 0.0;
        {
            engine::Engine eng;
            eng.SetRenderBackend(&backend);
            tavik::StartSceneOptions options;
            options.logoDuration = 0.f;
            eng.RegisterScene(0, "Start", [options](engine::Scene& s) { tavik::BuildStartScene(s, options); });
            eng.RegisterScene(1, tavik::SceneLoader::SCENE_LOADER_NAME, tavik::BuildLoaderScene);
            eng.RegisterScene(2, "Main", [](engine::Scene& s) { s.CreateRoot("Main")->AddComponent<engine::Canvas>(); });
            eng.LoadFirstScene(0);

            frames = 0;
            auto begin = std::chrono::steady_clock::now();
            for (; frames < 3600; ++frames) {
                eng.Step(backend.Poll(), backend.FrameSeconds());
                engine::Scene* active = engine::SceneManager::GetActiveScene();
                if (active && active->BuildIndex() == 2) {
                    ++frames;
                    break;
                }
            }
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            eng.Shutdown();
        }
        state.SetIterationTime(seconds);
        backend.Close();
        tavik::InjectService::Clear();
        tavik::BaseGameConfig::Reset();
        engine::Preferences::Reset();
        engine::Application::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["sim_s"] = static_cast<double>(frames) / 60.0;
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
