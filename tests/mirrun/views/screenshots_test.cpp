// Pictures of the round screen for a person to look at: set MIRRUN_VIEWS_SHOTS to a folder and
// run this test; it writes round_<kind>_<width>x<height>.png there. Skipped otherwise.
// MIRRUN_VIEWS_SHOTS_CASE ("1080x1920:level", "540x960:endless") picks one picture: one
// headless backend per process keeps the software renderer's pictures apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/autoplay/AutoPlay.h"
#include "engine/base/Random.h"
#include "engine/ui/Canvas.h"
#include "mirrun/views/ViewsFixture.h"
#include "platform/headless/HeadlessBackend.h"

using namespace tavik::mirrun;

TEST(RoundScreenshots, WritesPictures) {
    const char* folder = std::getenv("MIRRUN_VIEWS_SHOTS");
    if (!folder) GTEST_SKIP() << "set MIRRUN_VIEWS_SHOTS to write pictures";
    int w = 540, h = 960;
    char kind[16] = "endless";
    if (const char* c = std::getenv("MIRRUN_VIEWS_SHOTS_CASE")) std::sscanf(c, "%dx%d:%15s", &w, &h, kind);
    {
        const engine::Vec2Int size{w, h};
        {
            const bool endless = std::string(kind) != "level";
            engine::platform::HeadlessBackend backend;
            std::string error;
            engine::platform::BackendOptions options;
            options.windowSize = size;
            ASSERT_TRUE(backend.Open(options, error)) << error;
            engine::Engine eng;
            eng.SetRenderBackend(&backend);
            engine::FrameInput input;
            input.screenSize = size;
            engine::Canvas::SetClearColor(RoundColors::Background);
            auto* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            eng.Step(input, 1.f / 60.f);
            RoundLayout layout = BuildRoundLayout(canvas);
            engine::Random::Shared().Seed(5);
            LevelModel level;
            level._t = {{0, 5}, {2, 4}, {4, 3}};
            auto game = layout.display->CreateRound(
                viewstest::MakeConfig(), endless ? std::nullopt : std::optional(level),
                endless ? tavik::OrderAssetType::Infinity : tavik::OrderAssetType::Levels, nullptr);
            AutoPlay::Options botOptions;
            botOptions.print = [](const std::string&) {};
            AutoPlay bot(botOptions);
            // Play a while, then hold a figure over the board for the picture.
            int drops = 0;
            for (int frame = 0; frame < 60 * 40 && !bot.IsDone(); ++frame) {
                std::vector<engine::PointerInput> in = bot.NextInput(size);
                bool up = false;
                for (const auto& p : in) up = up || p.phase == engine::PointerInput::Phase::Up;
                if (up && ++drops == 14) break;  // the 14th drop is held, not released
                for (const auto& p : in) input.pointers.push_back(p);
                eng.Step(input, 1.f / 60.f);
                input.pointers.clear();
            }
            for (int i = 0; i < 10; ++i) eng.Step(input, 1.f / 60.f);
            const std::string path = std::string(folder) + "/round_" + (endless ? "endless_" : "level_") +
                                     std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
            EXPECT_TRUE(backend.SaveScreenshot(eng.GetDrawList(), path));
            eng.Shutdown();
        }
    }
}
