// The whole game started in-process on a save folder with a damaged file: the player is told once,
// on screen and in their language, whether the save was restored from its previous copy or reset;
// the notice goes by itself or at a tap and does not come back for the same kind of problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "core/localization/LocalizationService.h"
#include "core/persistence/SaveHelper.h"
#include "core/scenes/SceneLoader.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/StorageNotice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "menus/MenusService.h"
#include "menus/StorageNoticeView.h"
#include "support/TempFolder.h"
#include "support/TestDataFolder.h"

namespace {

using engine::StorageProblem;
using tavik::menus::StorageNoticeView;

class StorageNoticeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::UseFreshDataFolder("mirrun-notice-");
        engine::Application::SetSystemLanguage("German");
    }
    void TearDown() override {
        Stop();
        engine::Application::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // One run of the game up to the main menu, as a player starts it.
    void Start() {
        engine::StorageNotice::Reset();
        engine::Preferences::Reset();
        game = std::make_unique<engine::Engine>();
        game->SetRenderBackend(&backend);
        tavik::app::RegisterGameScenes(*game);
        game->LoadFirstScene(0);
        ASSERT_TRUE(RunToMainMenu());
    }
    void Stop() {
        if (!game) return;
        input.quitRequested = true;
        Frames(1);
        input.quitRequested = false;
        game->Shutdown();
        game.reset();
        tavik::InjectService::Clear();
        engine::Preferences::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game->Step(input, 1.f / 60.f);
            input.pointers.clear();
        }
    }
    bool RunToMainMenu() {
        for (int i = 0; i < 900; ++i) {
            Frames(1);
            engine::Scene* active = engine::SceneManager::GetActiveScene();
            auto* menus = tavik::menus::MenusService::Instance();
            if (active && active->BuildIndex() == 2 && !tavik::SceneLoader::IsChanging() && menus &&
                menus->GetInstance("MainMenu", false))
                return true;
        }
        return false;
    }
    StorageNoticeView* View() const {
        return engine::GameObject::FindFirstObjectOfType<StorageNoticeView>(true);
    }
    std::string German(std::string_view key) const {
        return tavik::InjectService::Get<tavik::LocalizationService>()->GetStrById(key);
    }
    // The notice's text while its panel is drawn, else empty.
    std::string ShownText() const {
        StorageNoticeView* view = View();
        engine::Text* text = view ? view->GetText() : nullptr;
        return text && text->IsActiveAndEnabled() ? text->GetText() : std::string();
    }
    void TapNotice() {
        engine::Rect r = View()->GetText()->GetTransform()->WorldBounds();
        const float scale = engine::Canvas::ScaleFactor();
        engine::Vec2 p{(r.x + r.w * 0.5f) * scale, (r.y + r.h * 0.5f) * scale};
        input.pointers.push_back({engine::PointerInput::Phase::Down, 0, p});
        Frames(1);
        input.pointers.push_back({engine::PointerInput::Phase::Up, 0, p});
        Frames(1);
    }
    std::string SavePath(const char* name) const { return tavik::SaveHelper::GetPath(name); }

    std::string folder;
    enginetest::FakeBackend backend;
    std::unique_ptr<engine::Engine> game;
    engine::FrameInput input;
};

TEST_F(StorageNoticeGameTest, ADamagedSaveIsToldOnceAsRestoredOrReset) {
    struct Case {
        const char* name;
        const char* damaged;  // below the save folder, or "prefs" for the preference file
        bool keepPreviousCopy;
        StorageProblem told;
        const char* key;
    };
    const std::vector<Case> cases{
        {"coins with a previous copy", "ResourcesSave.dat", true, StorageProblem::Restored,
         "strStorageRestored"},
        {"coins without one", "ResourcesSave.dat", false, StorageProblem::Reset, "strStorageReset"},
        {"level progress", "LevelsProgressData.json", true, StorageProblem::Reset, "strStorageReset"},
        {"settings", "prefs", true, StorageProblem::Reset, "strStorageReset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Two clean runs: the files exist, the coins' previous copy too, and nothing is told.
        for (int run = 0; run < 2; ++run) {
            Start();
            if (run == 1)
                tavik::InjectService::Get<tavik::ResourcesService>()->SetResource("coin", 345, true);
            Frames(30);
            EXPECT_EQ(ShownText(), "");
            EXPECT_TRUE(engine::StorageNotice::Reports().empty());
            Stop();
        }
        if (!c.keepPreviousCopy) std::filesystem::remove(SavePath("ResourcesSave.dat") + ".bak");
        const std::string path =
            std::string(c.damaged) == "prefs" ? folder + "/prefs.json" : SavePath(c.damaged);
        // (The preferences need not exist yet: the clean runs changed none.)
        if (path != folder + "/prefs.json") {
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
        }
        testsupport::WriteBytes(path, std::string("\x01garbage\xff not a save", 20));

        Start();
        EXPECT_EQ(ShownText(), German(c.key));
        EXPECT_NE(ShownText(), c.key);  // a translation, not the bare key
        ASSERT_TRUE(View()->Showing().has_value());
        EXPECT_EQ(*View()->Showing(), c.told);
        EXPECT_TRUE(std::filesystem::exists(path + ".bad"));  // the damaged file is kept aside
        // The previous copy is the record as the second run started (two sessions); this start
        // makes it three. Reset, the record starts anew at one.
        if (std::string(c.damaged) == "ResourcesSave.dat") {
            EXPECT_EQ(tavik::InjectService::Get<tavik::ResourcesService>()->GetResourceValue("sessions", 0),
                      c.told == StorageProblem::Restored ? 3 : 1);
        }
        // It goes by itself, and stays gone.
        Frames(int(StorageNoticeView::ShowSeconds * 60) + 10);
        EXPECT_EQ(ShownText(), "");
        Frames(120);
        EXPECT_EQ(ShownText(), "");
        Stop();
        // The file was mended: the next start tells nothing.
        Start();
        Frames(10);
        EXPECT_EQ(ShownText(), "");
        Stop();
    }
}

TEST_F(StorageNoticeGameTest, ALaterProblemIsToldOverTheMenusAndATapHidesIt) {
    Start();
    Frames(30);
    ASSERT_EQ(ShownText(), "");
    // A store meets a problem in the middle of play (a disk that filled up, say).
    EXPECT_TRUE(engine::StorageNotice::Report(StorageProblem::CannotWrite, "ResourcesSave.dat"));
    Frames(1);
    EXPECT_EQ(ShownText(), German("strStorageCannotWrite"));
    Frames(30);
    TapNotice();
    EXPECT_EQ(ShownText(), "");
    EXPECT_FALSE(View()->Showing().has_value());
    // The same kind again is not told again.
    EXPECT_FALSE(engine::StorageNotice::Report(StorageProblem::CannotWrite, "prefs.json"));
    Frames(5);
    EXPECT_EQ(ShownText(), "");
}

}  // namespace
