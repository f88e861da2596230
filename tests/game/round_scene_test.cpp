/*
 * Builds rounds from scene data and a level configuration, first in a bare view object and then
 * inside the loader, main menu and round scenes. The view tests hand parameters straight to
 * OnSetData and inspect the model, the display or the title. The scene tests store resources and
 * progress first, load a scene, press buttons by path or tap them by pointer, and wait for the
 * loader to finish. After a change of scene they look the view up again, because a pointer into
 * the old scene is no longer valid. Resources and progress belong to the fixture and last across
 * the changes, which is how a level or a stored round reaches the next scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "app/scenes/LoaderScene.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/RoundScene.h"
#include "core/localization/TextLocalization.h"
#include "core/scenes/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameLauncher.h"
#include "game/HintButtons.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/round/RoundSave.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/MirrunGameView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"
#include "mirrun/views/RoundPrefabs.h"
#include "support/RoundBot.h"

namespace {

using tavik::GameParams;
using tavik::OrderAssetType;
using tavik::mirrun::MirrunGame;
using tavik::mirrun::MirrunGameView;

// Works on a view object made by hand, without a scene, so a wrong target or title points to the
// view and its configuration and not to the scene loader.
class MirrunGameViewTest : public gametest::GameFlowTest {
protected:
    // The built-in configuration with a two-entry level file and the order "1,0".
    static std::shared_ptr<tavik::mirrun::MirrunGameConfig> Catalogue() {
        auto config = tavik::mirrun::MirrunGameConfigJson::MakeDefault();
        config->LevelsTextAsset = tavik::TextAsset{
            "levels.json",
            R"({"Levels":[{"_t":[{"_id":0,"_c":7}]},{"_t":[{"_id":0,"_c":5},{"_id":1,"_c":6}]}]})"};
        tavik::OrderAssetConfig order;
        order.Type = OrderAssetType::Levels;
        // The numbers are zero-based positions in the level file, and the order is reversed on
        // purpose: if it were ignored, level 1 would get the single target of 7 instead of 5 and
        // 6.
        order.Asset = tavik::TextAsset{"order.json", "1,0"};
        // Replaces the whole list, so Levels is the one round type that has an order and a Daily
        // round finds none.
        config->OrdersAssets = {order};
        return config;
    }

    // Returns a view that is ready but has no round yet. The caller has to pass "gameParams" to
    // OnSetData to build one, and destroys the object itself when it needs to go before the test
    // ends.
    MirrunGameView* MakeView(std::shared_ptr<tavik::GameConfig> gameConfig, bool withDisplay = false) {
        engine::GameObject* go = engine::GameObject::Create("GameView");
        go->GetTransform()->StretchToParent();
        auto* params = go->AddComponent<tavik::SceneParams>();
        (void)params;
        go->AddComponent<engine::CanvasGroup>();
        tavik::mirrun::RoundLayout layout;
        // Without a display the layout stays at its defaults and is not used, so the model can be
        // checked without any drawing objects.
        if (withDisplay) {
            go->AddComponent<engine::Canvas>();
            layout = tavik::mirrun::BuildRoundLayout(go);
        }
        auto* gameView = go->AddComponent<MirrunGameView>();
        // The configuration, and the display below, are set before the view is returned, since
        // OnSetData builds the round from them at once.
        gameView->SetGameConfig(std::move(gameConfig));
        if (withDisplay) gameView->SetDisplay(layout.display);
        return gameView;
    }

    static std::vector<int> TaskCounts(const MirrunGame& game) {
        std::vector<int> out;
        // A round without tasks gives null here and so an empty list, which lets the daily and
        // endless cases compare against {} like the others.
        if (const auto* tasks = game.Tasks())
            for (const auto& t : *tasks) out.push_back(t->CountMax);
        return out;
    }
};

TEST_F(MirrunGameViewTest, BuildsTheRoundFromParametersConfigurationAndCatalogue) {
    // Stored before the first view is built; the endless case reads it back as the maximum score
    // of its score keeper.
    resources->SetResource("bestScore", 120.0);
    struct Case {
        OrderAssetType order;
        int level;
        std::vector<int> tasks;
        bool scores;
    };
    const Case cases[] = {
        {OrderAssetType::Levels, 1, {5, 6}, false},  // order entry 1
        {OrderAssetType::Levels, 2, {7}, false},     // order entry 0
        {OrderAssetType::Levels, 3, {5, 6}, false},  // past the order's end: wraps
        {OrderAssetType::Daily, 1, {}, false},       // no order for the type: no level model
        {OrderAssetType::Infinity, 1, {}, true},     // endless: a score keeper, no tasks
    };
    for (const Case& c : cases) {
        MirrunGameView* gameView = MakeView(Catalogue());
        gameView->OnSetData(tavik::SceneData{{"gameParams", GameParams(c.level, c.order, std::nullopt)}});
        ASSERT_TRUE(gameView->IsInitComplete()) << c.level;
        MirrunGame* game = gameView->GetMirrunGame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->GetOrderType(), c.order);
        EXPECT_EQ(TaskCounts(*game), c.tasks) << tavik::ToString(c.order) << " " << c.level;
        EXPECT_EQ(game->GetScores() != nullptr, c.scores);
        if (game->GetScores()) {
            EXPECT_EQ(game->GetScores()->MaxScore, 120) << "the injected resources service";
        }
        EXPECT_EQ(game->GetPocket().Figures().size(), 3u) << "the first refill ran";
        // The view goes before the next case builds its own, with a frame in between, so two
        // rounds do not live side by side.
        engine::Object::Destroy(gameView->GetGameObject());
        Frame();
    }
}

TEST_F(MirrunGameViewTest, AConfigurationOfAnotherKindFallsBackToTheBuiltInOne) {
    // A plain base configuration lacks the level data of the derived kind. The view has to log
    // that and still produce a round with a filled list of cells.
    MirrunGameView* gameView = MakeView(std::make_shared<tavik::GameConfig>());
    gameView->OnSetData(tavik::SceneData{{"gameParams", GameParams(1, std::nullopt)}});
    EXPECT_TRUE(logs.Contains(
        "MirrunGameView.InitWithLevelNumber: the game configuration is not a MirrunGameConfig"));
    ASSERT_NE(gameView->GetMirrunGame(), nullptr);
    EXPECT_FALSE(gameView->GetMirrunGame()->GetBoard().Cells().empty());
}

TEST_F(MirrunGameViewTest, TheDisplayReceivesTheModelBeforeTheFirstRefill) {
    MirrunGameView* gameView = MakeView(Catalogue(), true);
    gameView->OnSetData(tavik::SceneData{{"gameParams", GameParams(1, std::nullopt)}});
    tavik::mirrun::MirrunRoundDisplay* display = gameView->GetDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetGame().get(), gameView->GetMirrunGame());
    EXPECT_EQ(display->GetPocketView()->FigureViews().size(), 3u)
        << "a gameView for every figure of the first refill";
    // The gameView owns the round: destroying the scene object destroys the round with it.
    std::weak_ptr<tavik::Game> round = gameView->GetGameShared();
    // A weak pointer does not keep the round alive, so it expires once the last shared owner has
    // let go. A reference left behind, for instance in the display, would make the check below
    // fail.
    engine::Object::Destroy(gameView->GetGameObject());
    Frame();
    EXPECT_TRUE(round.expired());
}

// The shipped scenes: main menu -> round and back, through the scene loader.
class ScenesTest : public gametest::GameFlowTest {
protected:
    // The numbers registered here are the ones LoadFirstScene takes: 2 opens the main menu and 3
    // opens the round directly. Builders are passed rather than finished scenes.
    ScenesTest() {
        engine.RegisterScene(1, tavik::SceneLoader::SCENE_LOADER_NAME, tavik::BuildLoaderScene);
        engine.RegisterScene(2, "Main", tavik::BuildMainScene);
        engine.RegisterScene(3, "Round", tavik::BuildRoundScene);
    }
    // Gives an empty name when no scene is active, so a comparison fails with a readable message
    // instead of following a null pointer.
    std::string ActiveScene() const {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->Name() : "";
    }
    // The button at `path` below the scene canvas's safe-area panel (or below a root).
    engine::Button* Find(const char* path) {
        for (engine::Scene* s : {engine::SceneManager::GetActiveScene()})
            for (engine::GameObject* root : s->GetRootObjects())
                for (const std::string& full : {"SafeArea/" + std::string(path), std::string(path)})
                    if (engine::GameObject* go = root->FindByPath(full))
                        return go->GetComponent<engine::Button>();
        return nullptr;
    }
    // Presses the button at that path (see Find); false when there is none.
    bool Press(const char* path) {
        // The result is not marked as an error here; callers wrap the call in ASSERT_TRUE so that
        // a wrong path stops the test at that step.
        engine::Button* b = Find(path);
        if (b) b->Press();
        return b != nullptr;
    }
    // Waits for the scene change to end (fades and waits of the loader).
    void SceneChange() {
        // Limited to 600 frames, so a loader that hangs does not hang the test. Reaching the limit
        // is not reported here; it shows in the checks on the scene or its view that follow.
        for (int i = 0; i < 600 && tavik::SceneLoader::IsChanging(); ++i) Frame();
        Frame();
    }
};

TEST_F(ScenesTest, PlayButtonsStartTheCurrentLevelAndTheEndlessRound) {
    resources->SetResource("level", 5.0);
    // A started level with an empty save. It gives the play button something to reset, which is
    // checked right after the press and before the scene changes.
    progress->SetProgress(5, "", tavik::LevelProgressType::Started);
    engine.LoadFirstScene(2);
    Run(0.5f);
    ASSERT_EQ(ActiveScene(), "Main");
    engine::Button* play = Find("Menus/MainMenu/Content/Column/PlayButton");
    ASSERT_NE(play, nullptr);
    play->Press();
    EXPECT_FALSE(progress->IsExistProgress(5, tavik::LevelProgressType::Started)) << "reset before the start";
    SceneChange();
    ASSERT_EQ(ActiveScene(), "Round");
    auto* gameView = engine::GameObject::FindFirstObjectOfType<MirrunGameView>();
    ASSERT_NE(gameView, nullptr);
    ASSERT_TRUE(gameView->IsInitComplete());
    // The level travelled from the stored resource through the main menu's button into the
    // parameters of the new scene.
    EXPECT_EQ(gameView->GetGameParams().LevelNumber, 5);
    EXPECT_EQ(gameView->OrderType(), OrderAssetType::Levels);
    ASSERT_NE(gameView->GetMirrunGame()->Tasks(), nullptr)
        << "the shipped catalogue gives level 5 its targets";
    Run(0.5f);
    EXPECT_TRUE(tavik::menus::MenusService::Instance()->GetInstance("TutorialMenu")->IsShow())
        << "the very first round shows the tutorial";
    EXPECT_EQ(resources->GetResourceValueInt("gamePlays", -1), 1);

    // Replaying starts the same parameters again from scratch.
    engine::Ref<MirrunGameView> first(gameView);
    // The reference taken above can be asked whether its view still exists. A comparison of raw
    // addresses could not tell, since a new view may be given the old one's address.
    tavik::GameLauncher::ReplayCurrentLevel();
    SceneChange();
    auto* replay = engine::GameObject::FindFirstObjectOfType<MirrunGameView>();
    ASSERT_NE(replay, nullptr);
    EXPECT_FALSE(first.IsValid()) << "a new scene, a new view";
    EXPECT_EQ(replay->GetGameParams().LevelNumber, 5);
    // The replayed round is counted after its set-up delay like the first, which takes the counter
    // from 1 to 2.
    Run(0.5f);
    EXPECT_EQ(resources->GetResourceValueInt("gamePlays", -1), 2);
    EXPECT_FALSE(tavik::menus::MenusService::Instance()->IsContains("TutorialMenu"))
        << "only the first round";

    // Home from the pause menu, then the endless round.
    ASSERT_TRUE(Press("Menus/GameMenu/PauseButton"));
    // The pause panel gets 0.4 s to open before its home button is used.
    Run(0.4f);
    ASSERT_TRUE(Press("Menus/PauseMenu/Panel/Buttons/HomeButton"));
    SceneChange();
    ASSERT_EQ(ActiveScene(), "Main");
    Run(0.3f);
    ASSERT_TRUE(Press("Menus/MainMenu/Content/Column/Modes/EndlessButton"));
    SceneChange();
    auto* endless = engine::GameObject::FindFirstObjectOfType<MirrunGameView>();
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->OrderType(), OrderAssetType::Infinity);
    EXPECT_NE(endless->GetMirrunGame()->GetScores(), nullptr);
}

TEST_F(ScenesTest, TheMainMenuReplaysTheTutorialAndGetsItBack) {
    // Has to happen before the main scene is loaded and its tutorial button pressed, because the
    // empty list is what leads to the logged message.
    config->CustomConfigs.clear();  // the tutorial then comes without pages, reported
    engine.LoadFirstScene(2);
    Run(0.5f);
    ASSERT_TRUE(Press("Menus/MainMenu/Content/Row/TutorialButton/Button"));
    tavik::menus::MenusService* menuService = tavik::menus::MenusService::Instance();
    EXPECT_TRUE(menuService->GetInstance("TutorialMenu")->IsShow());
    EXPECT_FALSE(menuService->GetInstance("MainMenu")->IsShow());
    EXPECT_TRUE(logs.Contains("TutorialConfig is null."));
    Run(0.4f);
    // The tutorial was opened from the main menu here and not from a round, so closing it must
    // bring back the main menu; the round tests see it return to the in-round menu.
    ASSERT_TRUE(Press("Menus/TutorialMenu/Panel/CloseButton"));
    EXPECT_TRUE(menuService->GetInstance("MainMenu")->IsShow()) << "closing returns to the main menu";
    EXPECT_FALSE(menuService->GetInstance("TutorialMenu")->IsShow());
    EXPECT_EQ(resources->GetResourceValueInt("gamePlays", 0), 0) << "a replayed tutorial counts no round";
}

// The back key on the main menu asks whether to quit (and again returns to it), and the tutorial
// it replays closes with it; both scenes' backgrounds keep their picture's aspect on any window.
TEST_F(ScenesTest, TheBackKeyOnTheMainMenuAndCoveringBackgrounds) {
    engine.LoadFirstScene(2);
    Run(0.5f);
    tavik::menus::MenusService* menuService = tavik::menus::MenusService::Instance();
    // Press, one frame, release, then 0.4 s for the menus to settle. Without the release the next
    // call would not stand for a new press of the key.
    auto back = [&] {
        input.keys.push_back({"Escape", true});
        Frame();
        input.keys.push_back({"Escape", false});
        Run(0.4f);
    };
    // The first press opens the question and the second closes it again. Neither may request a
    // quit or begin a change of scene.
    back();
    EXPECT_EQ(ActiveScene(), "Main");
    ASSERT_NE(menuService->GetInstance("QuitMenu"), nullptr);
    EXPECT_TRUE(menuService->GetInstance("QuitMenu")->IsShow());
    back();
    EXPECT_TRUE(menuService->GetInstance("MainMenu")->IsShow());
    EXPECT_FALSE(engine.IsQuitRequested());
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    ASSERT_TRUE(Press("Menus/MainMenu/Content/Row/TutorialButton/Button"));
    Run(0.4f);
    back();
    EXPECT_TRUE(menuService->GetInstance("MainMenu")->IsShow())
        << "the tutorial closed back to the main menu";
    EXPECT_FALSE(menuService->GetInstance("TutorialMenu")->IsShow());
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootObjects()) {
        if (engine::GameObject* bg = root->FindChild("Background")) {
            EXPECT_TRUE(bg->GetComponent<engine::Image>()->coverAspect) << root->GetName();
        }
    }
    // The round scene is opened directly and gets no parameters. Its background is there all the
    // same, which is enough for this check.
    engine.LoadFirstScene(3);
    Run(0.3f);
    // The loop would pass without checking anything if it found no background, so the matches are
    // counted and exactly one is required.
    int backgrounds = 0;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootObjects())
        if (engine::GameObject* bg = root->FindChild("Background")) {
            ++backgrounds;
            EXPECT_TRUE(bg->GetComponent<engine::Image>()->coverAspect) << root->GetName();
        }
    EXPECT_EQ(backgrounds, 1);
}

TEST_F(ScenesTest, TheRoundSceneWithoutDataBuildsNoRound) {
    // Opening the scene directly, not through PlayLevel or a menu, means that no parameters are
    // delivered. The view object exists but holds no game.
    engine.LoadFirstScene(3);
    Run(0.5f);
    auto* gameView = engine::GameObject::FindFirstObjectOfType<MirrunGameView>();
    ASSERT_NE(gameView, nullptr);
    EXPECT_FALSE(gameView->IsInitComplete());
    EXPECT_EQ(gameView->GetGame(), nullptr);
    // A replay needs the parameters of the current round. With none there, the call must log and
    // return without starting the loader.
    tavik::GameLauncher::ReplayCurrentLevel();
    EXPECT_FALSE(tavik::SceneLoader::IsChanging()) << "nothing to replay";
    EXPECT_TRUE(logs.Contains("GameLauncher.ReplayCurrentLevel: the game view has no round to replay"));
}

}  // namespace

namespace {

// The three hints of the shipped configuration in a real round scene, pressed through pointer
// events: a hint the player cannot pay for says so, the hammer waits for a board cell and breaks
// it, the bulb lights a drop after its advertisement.
TEST_F(ScenesTest, TheRoundsHintButtonsAnswerPointerTaps) {
    resources->SetResource("gamePlays", 1.0);  // no tutorial
    resources->SetResource("coin", 0.0);
    // No bomb in stock and no coins to buy one, so a tap on the bomb can end in nothing but a
    // refusal. The single hammer below allows exactly one use.
    resources->SetResource("hintBomb", 0.0);
    resources->SetResource("hintHammer", 1.0);
    engine.LoadFirstScene(2);
    Run(0.5f);
    tavik::GameLauncher::PlayLevel(1, OrderAssetType::Levels, std::nullopt);
    SceneChange();
    Run(0.5f);
    auto* gameView = engine::GameObject::FindFirstObjectOfType<MirrunGameView>();
    ASSERT_NE(gameView, nullptr);
    MirrunGame* game = gameView->GetMirrunGame();
    auto* hints = engine::GameObject::FindFirstObjectOfType<tavik::HintsView>();
    ASSERT_NE(hints, nullptr);
    ASSERT_EQ(hints->Buttons().size(), 3u);
    for (const tavik::ResourceData& entry : resources->Store().GetUserData().Resources)
        EXPECT_FALSE(entry.Id.empty()) << "the hint counters store no empty-named resource";
    // The positions follow the shipped hint configuration: bomb, hammer, bulb. The pointers hold
    // as long as this scene stays loaded.
    tavik::ButtonHint* bomb = hints->Buttons()[0].Get();
    tavik::ButtonHint* hammer = hints->Buttons()[1].Get();
    tavik::ButtonHint* bulb = hints->Buttons()[2].Get();
    // Pointer input works in window coordinates while buttons and cells report world positions, so
    // the point is converted first.
    auto tapAt = [this](engine::Vec2 world) {
        const engine::Vec2 p = engine::RectTransform::WorldToScreen(world);
        Down(0, p);
        Frame();
        Up(0, p);
        Frame();
    };
    auto tap = [&](tavik::ButtonHint* b) {
        // Aims at the middle of the button: bounds starting at x 100 with a width of 40 give 120.
        const engine::Rect r = b->GetTransform()->WorldBounds();
        tapAt({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    };
    tavik::menus::MenusService* menuService = tavik::menus::MenusService::Instance();

    EXPECT_FALSE(hammer->IsEnabled()) << "an empty board has nothing to break";
    tavik::mirrun::BoardCell* cell = game->GetBoard().Cells()[30].get();
    // Fills a single cell by hand. The hammer's button is checked after one more frame, since it
    // takes its state from the board when frames run.
    cell->SetCell(tavik::mirrun::Cell::Create());
    Frame();
    EXPECT_TRUE(hammer->IsEnabled()) << "the button follows the board";

    tap(bomb);
    EXPECT_FALSE(bomb->IsSelected());
    ASSERT_TRUE(menuService->IsContains("TextMessageMenu"));
    EXPECT_TRUE(menuService->GetInstance("TextMessageMenu")->IsShow()) << "not enough coins, said";

    tap(hammer);
    ASSERT_TRUE(hammer->IsSelected());
    engine::GameObject* prompt = gameView->GetGameObject()->FindByPath("Round/Header/HintPrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->ActiveSelf());
    auto* board = engine::GameObject::FindFirstObjectOfType<tavik::mirrun::BoardView>();
    // Cell 30 is the filled one, so cell 10 is free and gives the hammer nothing to break. The
    // refused tap must not end the selection or use up the hammer.
    const engine::Vec2Int free = game->GetBoard().Cells()[10]->Index();
    tapAt(board->CellWorldPosition(free));
    EXPECT_TRUE(hammer->IsSelected()) << "a free cell: refused, still waiting";
    // Now the filled cell is hit: it becomes free, the selection and the prompt end together, and
    // the stored hammer is used up, from 1 to 0.
    tapAt(board->CellWorldPosition(cell->Index()));
    EXPECT_TRUE(cell->IsFree());
    EXPECT_FALSE(hammer->IsSelected());
    EXPECT_FALSE(prompt->ActiveSelf());
    // The default of -1 keeps a missing entry apart from a count that has really gone down to 0.
    EXPECT_EQ(resources->GetResourceValueInt("hintHammer", -1), 0);

    ASSERT_TRUE(ads->IsRewardAvailable());
    tap(bulb);
    ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
    // Long enough for the reward to be earned; the drop is looked for after the advertisement has
    // been closed.
    Run(2.2f);
    engine::AdSimulator::PressClose();
    Run(0.2f);
    EXPECT_FALSE(board->ShownDrop().empty()) << "the bulb lights a drop";
    Run(2.f);
    EXPECT_TRUE(board->ShownDrop().empty()) << "for a moment";
    EXPECT_FALSE(bulb->IsEnabled()) << "one use per round";
}

}  // namespace

namespace {

// The round says what it is: its level and the chosen difficulty, or the daily round; the
// endless round shows its score instead.
TEST_F(MirrunGameViewTest, TheRoundTitleNamesTheLevelTheDifficultyOrTheDailyRound) {
    // Added to the fixture's configuration, not to the one given to MakeView. The ids 1 and 3 are
    // known, so the case with difficulty 9 finds no entry and has to hide its label.
    auto difficults = std::make_shared<tavik::DifficultsConfig>();
    difficults->Difficults = {{1, "difficulty_easy"}, {3, "difficulty_hard"}};
    config->CustomConfigs.push_back(difficults);
    struct Case {
        OrderAssetType order;
        std::optional<tavik::SceneData> custom;
        bool shown;
        std::string key, param, difficulty;  // difficulty "": hidden
    };
    // All cases use level 2. The level titles carry it as the text "2", while the daily title
    // takes no parameter.
    const std::vector<Case> cases{
        {OrderAssetType::Levels, std::nullopt, true, "strLevelX", "2", ""},
        {OrderAssetType::Levels, tavik::SceneData{{"difficult", 3}}, true, "strLevelX", "2",
         "difficulty_hard"},
        {OrderAssetType::Levels, tavik::SceneData{{"difficult", 9}}, true, "strLevelX", "2", ""},
        {OrderAssetType::Daily, std::nullopt, true, "strDailyRound", "", ""},
        {OrderAssetType::Infinity, std::nullopt, false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(tavik::ToString(c.order)) + " " + c.difficulty);
        MirrunGameView* gameView = MakeView(Catalogue(), /*withDisplay=*/true);
        Frame();
        gameView->OnSetData(tavik::SceneData{{"gameParams", GameParams(2, c.order, c.custom)}});
        Frame();
        engine::GameObject* title = gameView->GetGameObject()->FindByPath("Round/Header/RoundTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->ActiveSelf(), c.shown);
        // For the endless round the title object is still found but inactive, so its texts are not
        // looked at.
        if (c.shown) {
            auto* level = title->FindByPath("Level")->GetComponent<tavik::TextLocalization>();
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->Key(), c.key);
            EXPECT_EQ(level->Param(), c.param);
            engine::GameObject* difficulty = title->FindByPath("Difficulty");
            // An empty key in the table stands for a hidden label, so the expected state is
            // derived from it: "difficulty_hard" means active, "" means inactive.
            EXPECT_EQ(difficulty->ActiveSelf(), !c.difficulty.empty());
            if (!c.difficulty.empty()) {
                EXPECT_EQ(difficulty->GetComponent<tavik::TextLocalization>()->Key(), c.difficulty);
            }
        }
        engine::Object::Destroy(gameView->GetGameObject());
        Frame();
    }
}

}  // namespace

namespace {

// A level left in the middle: "Continue" on the main menu brings the same round back (board,
// pocket, targets); leaving it keeps it; the play button starts the level afresh and drops it.
TEST_F(ScenesTest, ContinueBringsTheStoredRoundBackAndThePlayButtonDiscardsIt) {
    resources->SetResource("gamePlays", 1.0);
    resources->SetResource("level", 1.0);
    auto shipped = tavik::mirrun::MirrunGameConfigJson::Load();
    // A fixed seed makes the figures, and with them the bot's moves, the same on each run.
    engine::Random::Shared().Seed(4);
    roundtest::RoundBot bot;
    MirrunGame left(shipped, MirrunGame::LevelModelFor(*shipped, 1, OrderAssetType::Levels), &bot,
                    OrderAssetType::Levels, nullptr);
    // The bot is passed to the round's constructor and then attached to the finished round, before
    // its first step.
    bot.Attach(left);
    // Four successful moves change the round, so a view that simply started the level afresh would
    // not match the snapshot.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(bot.Step());
    ASSERT_TRUE(left.UseHint("BulbHint"));  // its one use in this round
    // Taken after the last move and the hint, then written as text into the progress of level 1.
    // The bulb is part of what must come back, as its count of 0 shows further down.
    const tavik::mirrun::RoundSave kept = tavik::mirrun::RoundSave::Of(left);
    // Stored before the main scene is loaded, because the "Continue" button is expected to be
    // active half a second after loading.
    progress->SetProgress(1, kept.Write(), tavik::LevelProgressType::Started);

    engine.LoadFirstScene(2);
    Run(0.5f);
    engine::Button* resume = Find("Menus/MainMenu/Content/Column/ContinueButton");
    ASSERT_NE(resume, nullptr);
    ASSERT_TRUE(resume->GetGameObject()->ActiveSelf());
    resume->Press();
    SceneChange();
    auto* roundView = engine::GameObject::FindFirstObjectOfType<MirrunGameView>();
    ASSERT_NE(roundView, nullptr);
    // Asserted before the comparison, so a round that was built new is reported as such and not as
    // a long difference between two snapshots.
    ASSERT_TRUE(roundView->GetMirrunGame()->IsRestored());
    // Compares a snapshot of the restored round with the one taken before saving. This runs
    // straight after the scene change, before further frames could alter the round.
    EXPECT_EQ(tavik::mirrun::RoundSave::Of(*roundView->GetMirrunGame()), kept);
    Run(0.5f);
    auto* hints = engine::GameObject::FindFirstObjectOfType<tavik::HintsView>();
    ASSERT_NE(hints, nullptr);
    ASSERT_EQ(hints->Buttons().size(), 3u);
    EXPECT_EQ(hints->Buttons()[0]->CountAvailable(), 1) << "the bomb was not used";
    EXPECT_EQ(hints->Buttons()[2]->CountAvailable(), 0) << "the bulb was, before the round was left";
    EXPECT_FALSE(hints->Buttons()[2]->IsEnabled());

    ASSERT_TRUE(Press("Menus/GameMenu/PauseButton"));
    Run(0.4f);
    ASSERT_TRUE(Press("Menus/PauseMenu/Panel/Buttons/HomeButton"));
    SceneChange();
    // Going home through the pause menu is not an end of the round, so the level stays marked as
    // started and can be continued again.
    EXPECT_TRUE(progress->IsExistProgress(1, tavik::LevelProgressType::Started)) << "left while played";
    Run(0.3f);
    ASSERT_TRUE(Find("Menus/MainMenu/Content/Column/ContinueButton")->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Press("Menus/MainMenu/Content/Column/PlayButton"));
    // Checked between the press and the scene change: the save is dropped by the button itself,
    // before the new round exists to read it.
    EXPECT_FALSE(progress->IsExistProgress(1, tavik::LevelProgressType::Started))
        << "the play button drops it";
    SceneChange();
    roundView = engine::GameObject::FindFirstObjectOfType<MirrunGameView>();
    ASSERT_NE(roundView, nullptr);
    EXPECT_FALSE(roundView->GetMirrunGame()->IsRestored());
    // The first target starts from 0 collected, so nothing of the old round has reached the new
    // one.
    EXPECT_EQ(roundView->GetMirrunGame()->Tasks()->front()->CountCollect, 0);
}

}  // namespace

namespace {

// The hint buttons follow the round every frame; a lost round's hint lookup logs its "not found"
// error, so asking it while the lose menu is up wrote that line sixty times a second.
TEST_F(ScenesTest, ALostRoundsMenuLeavesTheHintLookupAlone) {
    resources->SetResource("gamePlays", 1.0);  // no tutorial
    engine.LoadFirstScene(2);
    Run(0.5f);
    tavik::GameLauncher::PlayLevel(1, OrderAssetType::Levels, std::nullopt);
    SceneChange();
    Run(0.5f);
    auto* gameView = engine::GameObject::FindFirstObjectOfType<MirrunGameView>();
    ASSERT_NE(gameView, nullptr);
    MirrunGame* game = gameView->GetMirrunGame();
    // Fills the whole board directly, without moves, so that no figure in the pocket has room.
    for (const auto& cell : game->GetBoard().Cells()) cell->SetCell(tavik::mirrun::Cell::Create());
    // Ending a touch on the first figure makes the round look at its position again; with the
    // board full that look finds the loss.
    game->GetPocket().Figures()[0]->TouchEnded();  // nothing fits any more
    ASSERT_EQ(game->GameState, tavik::GameStateType::Lose);
    // Counted after the loss, so a lookup message logged while the round was ending does not
    // matter; what counts is that the number stays the same from here on.
    const size_t before = logs.Count("Not find hint");
    // The lose menu opens about a second after the end, so these two seconds include a good
    // stretch with the menu up, in which the buttons go on updating.
    Run(2.f);
    ASSERT_TRUE(tavik::menus::MenusService::Instance()->IsContains("LoseMenu"));
    EXPECT_TRUE(tavik::menus::MenusService::Instance()->GetInstance("LoseMenu")->IsShow());
    EXPECT_EQ(logs.Count("Not find hint"), before);
    auto* hints = engine::GameObject::FindFirstObjectOfType<tavik::HintsView>();
    ASSERT_NE(hints, nullptr);
    // The buttons must be off as well as silent, or a tap could still start a hint on a lost
    // round.
    for (const auto& button : hints->Buttons()) EXPECT_FALSE(button->IsEnabled());
}

}  // namespace

namespace {

// A player who continues a lost round at once, before the end menu's interstitial attempt: the
// attempt waits in game time, which stands still under the rewarded advertisement, so it came
// due when that advertisement closed and put an interstitial over the continued round. The
// advertisement on screen also keeps the menu under it from answering taps.
TEST_F(ScenesTest, AContinuedRoundGetsNoInterstitialAfterItsAdvertisement) {
    resources->SetResource("gamePlays", 1.0);  // no tutorial
    engine.LoadFirstScene(2);
    Run(0.5f);
    tavik::GameLauncher::PlayLevel(1, OrderAssetType::Levels, std::nullopt);
    SceneChange();
    Run(0.5f);
    MirrunGame* game = engine::GameObject::FindFirstObjectOfType<MirrunGameView>()->GetMirrunGame();
    for (const auto& cell : game->GetBoard().Cells()) cell->SetCell(tavik::mirrun::Cell::Create());
    game->GetPocket().Figures()[0]->TouchEnded();
    tavik::menus::MenusService* menuService = tavik::menus::MenusService::Instance();
    // Asks IsContains first, because the menu may not exist before the loss sequence creates it.
    // The wait stops after 600 frames, and the button check below then fails.
    for (int i = 0;
         i < 600 && !(menuService->IsContains("LoseMenu") && menuService->GetInstance("LoseMenu")->IsShow());
         ++i)
        Frame();
    // Lets the menu settle but stays short of the interstitial, which comes about a second after
    // the menu; the next line makes sure it has not opened yet.
    Run(0.3f);
    ASSERT_FALSE(engine::AdSimulator::IsFullScreenShowing());
    engine::Button* resume = Find("Menus/LoseMenu/Panel/Buttons/RewardButton");
    ASSERT_NE(resume, nullptr);
    const engine::Rect r = resume->GetTransform()->WorldBounds();
    // Worked out once while the menu is up, so the second tap lands on the same spot as the first.
    const engine::Vec2 at = engine::RectTransform::WorldToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    int clicks = 0;
    // A listener added beside the menu's own one. It counts the clicks that really reach the
    // button, whatever the menu does with them.
    resume->OnClick().Add([&clicks] { ++clicks; }, this);
    auto tap = [&] {
        Down(0, at);
        Frame();
        Up(0, at);
        Frame();
    };
    tap();
    ASSERT_EQ(clicks, 1);
    ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
    ASSERT_EQ(engine::AdSimulator::FullScreenFormat(), engine::AdFormat::Rewarded);
    // The same tap again with the advertisement on screen. The count staying at 1 shows that the
    // button underneath did not receive it.
    tap();
    EXPECT_EQ(clicks, 1) << "the advertisement takes the tap";
    // Runs past the reward countdown with the advertisement still open, so the round is back in
    // play before the close button is pressed.
    Run(3.f);
    ASSERT_EQ(game->GameState, tavik::GameStateType::Play) << "continued once the reward was earned";
    engine::AdSimulator::PressClose();
    // Game time moves again from here. About 0.7 s of the wait for the interstitial was left when
    // the advertisement opened, so the pending attempt comes due within these two seconds and has
    // to give up because the round is no longer lost.
    Run(2.f);
    EXPECT_FALSE(engine::AdSimulator::IsFullScreenShowing()) << "no interstitial over the round";
    // Proves that the attempt was made and turned down. Without this line the check above would
    // also pass if the attempt had not come due yet.
    EXPECT_TRUE(logs.Contains("the round goes on; no interstitial"));
}

}  // namespace
