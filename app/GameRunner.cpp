#include "app/GameRunner.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/FrameStats.h"
#include "app/ScriptPlayer.h"
#include "app/autoplay/AutoPlayDriver.h"
#include "app/dump/StateDump.h"
#include "core/scenes/SceneLoader.h"
#include "engine/ads/AdSimulator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/frame/Engine.h"
#include "engine/storage/Preferences.h"
#include "platform/Backend.h"
#include "platform/CanvasMapping.h"

namespace tavik::app {

namespace {

// Canvas units -> screen pixels as the engine converts them this frame. Before the first frame
// the engine has not seen the screen yet, so the mapping it will use is computed from the size.
engine::platform::CanvasMapping CurrentMapping(int64_t frame, engine::Vec2Int screen) {
    engine::platform::CanvasMapping m;
    m.pixelSize = screen;
    if (frame == 0) {
        m.scale = std::min(screen.x / 1080.f, screen.y / 1920.f);
        return m;
    }
    engine::Vec2 origin = engine::RectTransform::WorldToScreen({0.f, 0.f});
    engine::Vec2 unit = engine::RectTransform::WorldToScreen({1.f, 0.f});
    m.offset = origin;
    m.scale = unit.x - origin.x;
    if (!(m.scale > 0.f)) m.scale = std::min(screen.x / 1080.f, screen.y / 1920.f);
    return m;
}

// The main menu is shown once the main scene is active and the scene change into it has ended.
bool MainMenuShown() {
    constexpr int kMainSceneIndex = 2;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && active->BuildIndex() == kMainSceneIndex &&
           !engine::SceneManager::GetSceneByName(SceneLoader::SCENE_LOADER_NAME);
}

}  // namespace

RunReport RunGame(const Options& options, engine::platform::Backend& backend,
                  std::vector<ScriptCommand> script,
                  const std::function<void(engine::Engine&)>& registerScenes) {
    RunReport report;
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    // Read by the start scene, which then runs with the application data's debug flag set.
    if (options.debug) engine::Application::SetDebug(true);
    if (options.seed)
        engine::Random::Shared().Seed(*options.seed);
    else
        engine::Random::SeedSharedFromSystem();

    // Nobody watches a headless run: advertisements close by themselves (rewarded ones after their
    // countdown, so the reward is earned) and load with a fixed latency.
    // The bot of --autoplay, in a window too, is nobody watching either.
    if (backend.IsHeadless() || options.autoplay) engine::AdSimulator::ConfigureForAutomatedRuns(true);

    const bool hasScript = !script.empty();
    ScriptPlayer player(std::move(script));
    int64_t limit = 0;  // 0: no limit
    if (options.frames)
        limit = *options.frames;
    else if (backend.IsHeadless() && !hasScript && !options.autoplay)
        limit = kDefaultHeadlessFrames;
    std::unique_ptr<AutoPlayDriver> autoplay;
    if (options.autoplay) {
        AutoPlayDriver::Settings settings;
        settings.rounds = *options.autoplay;
        settings.showMemory = options.stats;
        settings.skill = options.autoplaySkill == AutoplaySkill::Greedy ? mirrun::AutoPlay::Skill::Greedy
                         : options.autoplaySkill == AutoplaySkill::OneFigure
                             ? mirrun::AutoPlay::Skill::OneFigure
                             : mirrun::AutoPlay::Skill::Random;
        settings.level = options.autoplayLevel;
        settings.input = options.autoplayWith == "keys"     ? AutoPlayInput::Keys
                         : options.autoplayWith == "pad"    ? AutoPlayInput::Pad
                         : options.autoplayWith == "typist" ? AutoPlayInput::Typist
                                                            : AutoPlayInput::Pointer;
        settings.window = !backend.IsHeadless();
        settings.coinErrands = options.autoplayCoins;
        autoplay = std::make_unique<AutoPlayDriver>(settings);
    }

    engine::Engine engine;
    engine.SetRenderBackend(&backend);
    if (registerScenes) registerScenes(engine);
    engine.LoadFirstScene(0);

    auto fail = [&report] { report.exitCode = kExitFailure; };
    FrameStats stats;
    stats.SetStart(options.startedAtNs != 0 ? options.startedAtNs : FrameStats::SteadyNow());
    int64_t frameStart = 0;
    while (true) {
        if (options.stats) {
            int64_t now = FrameStats::SteadyNow();
            if (frameStart != 0) stats.AddFrame(double(now - frameStart) / 1e9);
            frameStart = now;
        }
        engine::FrameInput input = backend.Poll();
        float dt = backend.FrameSeconds();
        ScriptPlayer::FrameActions actions;
        // A script given with --autoplay starts after the bot's last round (to look at the end).
        if (hasScript && (!autoplay || autoplay->IsDone())) {
            actions = player.Advance(dt, CurrentMapping(report.frames, input.screenSize), input);
            if (actions.quit) input.quitRequested = true;
        }
        if (autoplay) autoplay->BeforeStep(input);
        engine.Step(input, dt);
        ++report.frames;
        // The preference store is written when the application goes to the background, as a
        // mobile system may end it there without another word.
        if (input.pauseChanged && input.paused) engine::Preferences::Save();
        // And within a second of a change, so that a crash or a kill loses none of the switches.
        engine::Preferences::SaveIfDue(engine::Time::RealtimeSinceStartup());
        const engine::DrawList& list = engine.GetDrawList();
        for (const std::string& file : actions.screenshots) {
            if (backend.SaveScreenshot(list, file))
                engine::Log::Info(engine::Format("mirrun: frame {0} written to {1}", report.frames, file));
            else
                fail();
        }
        // Captures the game asked for (the developer tools' screenshot key), of this frame.
        for (const std::string& file : engine::Application::TakeScreenshotRequests()) {
            if (backend.SaveScreenshot(list, file))
                engine::Log::Info(engine::Format("mirrun: frame {0} written to {1}", report.frames, file));
            else
                engine::Log::Error(engine::Format("mirrun: the screenshot '{0}' could not be written", file));
        }
        for (const std::string& file : actions.dumps)
            if (!StateDump::Write(file)) fail();
        backend.Present(list);
        if (options.stats) {
            if (backend.DrawnFrames() > 0) stats.MarkFirstFrame(FrameStats::SteadyNow());
            if (!stats.MainMenuMarked() && MainMenuShown())
                stats.MarkMainMenu(FrameStats::SteadyNow(), double(engine::Time::TimeSinceStart()));
        }

        if (engine.IsQuitRequested()) break;
        // A script given with --autoplay goes on after the bot's last round (to look at the end).
        if (autoplay && autoplay->IsDone() && (!hasScript || player.Finished())) {
            if (autoplay->FailedRounds() > 0) fail();
            break;
        }
        if (limit > 0 && report.frames >= limit) break;
        if (backend.IsHeadless() && hasScript && !options.frames && player.Finished()) break;
        backend.EndFrame(engine::Time::TargetFrameRate());
    }

    if (!options.screenshot.empty() && !backend.SaveScreenshot(engine.GetDrawList(), options.screenshot))
        fail();
    if (!options.dump.empty() && !StateDump::Write(options.dump)) fail();
    if (options.stats) {
        stats.SetDrawnFrames(backend.DrawnFrames());
        std::fputs(stats.Report().c_str(), stdout);
        std::fflush(stdout);
    }
    engine.Quit();  // OnApplicationQuit: the services save what they hold
    engine::Preferences::Save();
    engine.Shutdown();
    return report;
}

}  // namespace tavik::app
