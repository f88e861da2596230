// Window shapes from a small phone to a wide desktop window, each run headless with --window-size
// and read back from --dump: every button of the main menu, every board cell and every pocket
// figure of a round (and the round's own buttons) lies on the canvas and above a shown banner, the
// banner keeps a sensible height, the pocket stands under the board (portrait) or beside it
// (landscape) and no figure at rest reaches its slot's edge. Turned phones keep their tap targets
// as large as upright. And a round whose window turns to landscape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MirrunProcess.h"
#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/dump/StateDump.h"
#include "app/scenes/GameScenes.h"
#include "core/services/InjectService.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/FigureView.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using mirrun_test::MirrunPath;
using mirrun_test::RunMirrun;
using nlohmann::json;

struct Shape {
    int w = 0;
    int h = 0;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

struct Box {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    std::string name;
};

const json* FindNode(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (const json& c : node["children"])
            if (const json* r = FindNode(c, name)) return r;
    return nullptr;
}

const json* FindInDump(const json& dump, const std::string& name) {
    for (const json& root : dump["objects"])
        if (const json* r = FindNode(root, name)) return r;
    return nullptr;
}

Box BoxOf(const json& node, const std::string& path) {
    const json& r = node["rect"];
    return Box{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>(), path};
}

// Active objects below `node` (itself included) whose name passes `pick`.
template <typename Pick>
void Collect(const json& node, const std::string& path, const Pick& pick, std::vector<Box>& out) {
    if (!node.value("active", true)) return;
    const std::string here = path + "/" + node.value("name", "");
    if (pick(node.value("name", "")) && node.contains("rect")) out.push_back(BoxOf(node, here));
    if (node.contains("children"))
        for (const json& c : node["children"]) Collect(c, here, pick, out);
}

// Two boxes that share no area (touching edges are apart).
bool Apart(const Box& a, const Box& b) {
    constexpr float kSlack = 0.5f;  // dumps are rounded to 0.001 units
    return a.x + kSlack >= b.x + b.w || b.x + kSlack >= a.x + a.w || a.y + kSlack >= b.y + b.h ||
           b.y + kSlack >= a.y + a.h;
}

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.name << " (" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every box lies on the canvas and above the banner strip (which the dump must show).
// The board cells, the pocket strip with its figures and their cells, and the buttons of the round
// and of the menus over it.
std::vector<Box> RoundTouchables(const json& round) {
    std::vector<Box> touchable;
    const json* cells = FindInDump(round, "Cells");
    const json* pocket = FindInDump(round, "Pocket");
    const json* safe = FindInDump(round, "SafeArea");
    if (!cells || !pocket || !safe) {
        ADD_FAILURE() << "no round on screen";
        return touchable;
    }
    const size_t boardCells = round["round"]["board"].size();
    Collect(
        *cells, "", [](const std::string& n) { return n != "Cells" && n != "BoardPlate"; }, touchable);
    EXPECT_GE(touchable.size(), boardCells) << "a picture per board cell";
    // The pocket strip itself (figures of any shape are laid out inside it), its figures and cells.
    const size_t beforePocket = touchable.size();
    Collect(
        *pocket, "", [](const std::string&) { return true; }, touchable);
    EXPECT_GE(touchable.size(), beforePocket + 4) << "the strip and at least a figure with cells";
    Collect(
        *safe, "", [](const std::string& n) { return EndsWith(n, "Button") && n != "MenuButton"; },
        touchable);
    return touchable;
}

void ExpectClear(const json& dump, const std::vector<Box>& boxes, const char* what) {
    ASSERT_TRUE(dump.contains("canvas")) << what;
    const float cw = dump["canvas"]["size"][0].get<float>(), ch = dump["canvas"]["size"][1].get<float>();
    const json* strip = FindInDump(dump, "BannerStrip");
    ASSERT_NE(strip, nullptr) << what << ": the test banner is on screen";
    const Box banner = BoxOf(*strip, "BannerStrip");
    ASSERT_NEAR(banner.y, 0.f, 0.01f) << "the banner lies at the bottom";
    const float scale = dump["canvas"]["scale"].get<float>();
    const float bannerPixels = banner.h * scale, screenPixels = ch * scale;
    EXPECT_GE(bannerPixels, 25.f) << what;
    EXPECT_LE(bannerPixels, 0.12f * screenPixels)
        << what << ": the banner takes at most an eighth of the height";
    const float top = banner.y + banner.h;
    constexpr float kSlack = 0.5f;  // dumps are rounded to 0.001 units
    ASSERT_FALSE(boxes.empty()) << what;
    for (const Box& b : boxes) {
        EXPECT_GE(b.x, -kSlack) << what << " " << b.name;
        EXPECT_LE(b.x + b.w, cw + kSlack) << what << " " << b.name;
        EXPECT_LE(b.y + b.h, ch + kSlack) << what << " " << b.name;
        EXPECT_GE(b.y, top - kSlack) << what << " " << b.name << " is under the banner (top " << top << ")";
    }
}

// Where the pocket stands. Portrait: the tray a portrait column's width, centred under the board
// (a tall window must not spread the three slots to its edges). Landscape: beside the board, on
// its right, within the board's height, the two together in one band about the screen's middle
// (not pinned to the far edges of a wide window).
void ExpectPocketPlaced(const json& round, const char* what) {
    const json* cells = FindInDump(round, "Cells");
    const json* pocket = FindInDump(round, "Pocket");
    ASSERT_TRUE(cells && pocket) << what;
    const Box board = BoxOf(*cells, "Cells"), tray = BoxOf(*pocket, "Pocket");
    EXPECT_LE(tray.w, 1080.f) << what;
    const float cw = round["canvas"]["size"][0].get<float>(), ch = round["canvas"]["size"][1].get<float>();
    if (cw <= ch) {
        EXPECT_NEAR(tray.x + tray.w / 2, board.x + board.w / 2, 1.f) << what;
        EXPECT_LE(tray.y + tray.h, board.y + 1.f) << what << ": the tray is under the board";
        return;
    }
    EXPECT_GE(tray.x, board.x + board.w - 1.f) << what << ": the tray is right of the board";
    const float trayMiddle = tray.y + tray.h / 2;
    EXPECT_GT(trayMiddle, board.y) << what;
    EXPECT_LT(trayMiddle, board.y + board.h) << what;
    EXPECT_LE(tray.x + tray.w - board.x, 1920.f) << what << ": board and pocket in one band";
    // The band as seen: from the board's plate (drawn around its cells) to the tray's right edge.
    const json* plate = FindInDump(round, "BoardPlate");
    const float left = plate ? BoxOf(*plate, "BoardPlate").x : board.x;
    EXPECT_NEAR((left + tray.x + tray.w) / 2, cw / 2, 40.f) << what << ": the band is centred";
}

// Every pocket figure at rest lies inside a slot's well with room to spare on every side.
void ExpectFiguresInsideTheirSlots(const json& round, const char* what) {
    const json* pocket = FindInDump(round, "Pocket");
    const json* tray = FindInDump(round, "PocketTray");
    ASSERT_TRUE(pocket && tray) << what;
    std::vector<Box> slots, figures;
    Collect(
        *tray, "", [](const std::string& n) { return n == "Slot"; }, slots);
    Collect(
        *pocket, "", [](const std::string& n) { return n.rfind("Figure_", 0) == 0; }, figures);
    ASSERT_EQ(slots.size(), 3u) << what;
    ASSERT_FALSE(figures.empty()) << what;
    const float scale = round["canvas"]["scale"].get<float>();
    for (const Box& f : figures) {
        const Box* home = nullptr;
        for (const Box& slot : slots)
            if (f.x + f.w / 2 > slot.x && f.x + f.w / 2 < slot.x + slot.w) home = &slot;
        ASSERT_NE(home, nullptr) << what << " " << f.name << " is in no slot";
        // At least 4 % of the well's width between the figure and each edge, and 2 pixels.
        const float room = std::max(home->w * 0.04f, 2.f / scale);
        EXPECT_GE(f.x - home->x, room) << what << " " << f.name << " left";
        EXPECT_GE(home->x + home->w - (f.x + f.w), room) << what << " " << f.name << " right";
        EXPECT_GE(f.y - home->y, room) << what << " " << f.name << " bottom";
        EXPECT_GE(home->y + home->h - (f.y + f.h), room) << what << " " << f.name << " top";
    }
}

// The board's plate (drawn around its cells) lies on nothing else of the round: not on a hint
// button, the pocket's tray or the header's targets, and not under the banner.
void ExpectPlateClear(const json& round, const char* what) {
    const json* plate = FindInDump(round, "BoardPlate");
    ASSERT_NE(plate, nullptr) << what;
    const Box board = BoxOf(*plate, "board plate");
    std::vector<Box> others;
    for (const json& root : round["objects"])
        Collect(
            root, "",
            [](const std::string& n) { return n == "HintButton" || n == "PocketTray" || n == "Tasks"; },
            others);
    EXPECT_GE(others.size(), 4u) << what << ": hints, tray and targets";
    for (const Box& b : others) EXPECT_TRUE(Apart(board, b)) << what << ": the " << board << " lies on " << b;
    const json* strip = FindInDump(round, "BannerStrip");
    ASSERT_NE(strip, nullptr) << what;
    const Box banner = BoxOf(*strip, "banner");
    EXPECT_TRUE(Apart(board, banner)) << what << ": the " << board << " lies on the " << banner;
}

std::string SizeText(Shape s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Runs the game headless at `shape` with a fresh data folder under `stem` and returns the dump
// the script ends with.
json RunAt(Shape shape, const std::string& stem, const std::string& name, const std::string& script,
           const std::vector<std::string>& more = {}) {
    const std::string data = stem + "_" + SizeText(shape) + "_data";
    std::filesystem::remove_all(data);
    // A language chosen before, so the first start opens the main menu, not the language menu.
    std::filesystem::create_directories(data);
    std::ofstream(data + "/prefs.json")
        << R"({"float": {}, "int": {}, "string": {"CurrentLanguage": "English"}, "version": 1})";
    const std::string scriptPath = stem + "_" + SizeText(shape) + "_" + name + ".txt";
    const std::string dumpPath = stem + "_" + SizeText(shape) + "_" + name + ".json";
    std::ofstream(scriptPath) << script << "dump " << dumpPath << "\nquit\n";
    std::vector<std::string> args{"--headless", "--seed", "3",        "--window-size", SizeText(shape),
                                  "--data-dir", data,     "--script", scriptPath};
    args.insert(args.end(), more.begin(), more.end());
    auto r = RunMirrun(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    json dump = json::object();
    if (std::ifstream in(dumpPath); in)
        dump = json::parse(in, nullptr, false);
    else
        ADD_FAILURE() << "no dump at " << dumpPath;
    std::filesystem::remove_all(data);
    std::filesystem::remove(scriptPath);
    std::filesystem::remove(dumpPath);
    return dump;
}

const char* const kMainScript = "wait 3\n";
// The first round opens with a tutorial page; a player closes it.
const char* const kRoundScript = "wait 3\ntap PlayButton\nwait 3\nkey Escape\nwait 1.5\n";

class WindowShapesTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(MirrunPath())) GTEST_SKIP() << "mirrun is not built next to the tests";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _stem = testing::TempDir() + "mirrun_shape_" + std::to_string(getpid());
    }
    std::string _stem;
};

TEST_P(WindowShapesTest, NothingToTouchIsOffScreenOrUnderTheBanner) {
    json main = RunAt(GetParam(), _stem, "main", kMainScript);
    ASSERT_EQ(main.value("activeScene", ""), "Main");
    const json* menu = FindInDump(main, "MainMenu");
    ASSERT_NE(menu, nullptr);
    std::vector<Box> buttons;
    Collect(
        *menu, "", [](const std::string& n) { return EndsWith(n, "Button"); }, buttons);
    ASSERT_GE(buttons.size(), 3u) << "play, endless and tutorial";
    ExpectClear(main, buttons, "main menu");
    // No button lies on another (a button and the parts inside it aside) nor under the coin bar.
    const json* mainBar = FindInDump(main, "Bar");
    ASSERT_NE(mainBar, nullptr);
    const Box mainCoins = BoxOf(*mainBar, "coin bar");
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(Apart(buttons[i], mainCoins)) << buttons[i] << " under the " << mainCoins;
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Box &a = buttons[i], &b = buttons[j];
            if (b.name.rfind(a.name + "/", 0) == 0 || a.name.rfind(b.name + "/", 0) == 0) continue;
            EXPECT_TRUE(Apart(a, b)) << a << " overlaps " << b;
        }
    }

    json round = RunAt(GetParam(), _stem, "round", kRoundScript);
    ASSERT_EQ(round.value("activeScene", ""), "Round");
    const std::vector<Box> touchable = RoundTouchables(round);
    ExpectClear(round, touchable, "round");
    ExpectPocketPlaced(round, "round");
    ExpectFiguresInsideTheirSlots(round, "round");
    ExpectPlateClear(round, "round");
    // Level 11 has the tallest board of the shipped levels: the bot wins ten levels, "Next level"
    // opens it.
    json tall = RunAt(GetParam(), _stem, "tall", "wait 2.5\ntap NextLevelButton\nwait 3\n",
                      {"--autoplay", "10", "--autoplay-skill", "greedy", "--autoplay-level", "1"});
    ASSERT_EQ(tall.value("activeScene", ""), "Round");
    ExpectClear(tall, RoundTouchables(tall), "level 11");
    ExpectPlateClear(tall, "level 11");

    // The daily round's targets (three or four, counts up to two digits) keep clear of the pause
    // button, and all its board is on screen.
    json daily = RunAt(GetParam(), _stem, "daily", "wait 3\ntap DailyButton\nwait 3\nkey Escape\nwait 1.5\n");
    ASSERT_EQ(daily.value("activeScene", ""), "Round");
    ExpectClear(daily, RoundTouchables(daily), "daily round");
    ExpectPlateClear(daily, "daily round");
    const json* tasks = FindInDump(daily, "Tasks");
    const json* pause = FindInDump(daily, "PauseButton");
    ASSERT_NE(tasks, nullptr);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(Apart(BoxOf(*tasks, "targets"), BoxOf(*pause, "pause button")))
        << BoxOf(*tasks, "targets") << " on the " << BoxOf(*pause, "pause button");

    // A panel under the coin bar (the settings): its ribbon and panel are clear of the bar.
    json settings = RunAt(GetParam(), _stem, "settings", "wait 3\ntap SettingsButton\nwait 1.5\n");
    const json* bar = FindInDump(settings, "Bar");
    const json* shown = FindInDump(settings, "SettingsMenu");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(shown, nullptr);
    const Box coins = BoxOf(*bar, "Bar");
    for (const char* part : {"Ribbon", "Panel"}) {
        const json* node = FindNode(*shown, part);
        ASSERT_NE(node, nullptr) << part;
        const Box b = BoxOf(*node, part);
        EXPECT_TRUE(Apart(b, coins)) << "the settings' " << b << " under the coin bar " << coins;
    }
}

// Portrait phones and tablets, a square, landscape desktops and a very flat strip.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest,
                         ::testing::Values(Shape{360, 640}, Shape{540, 960}, Shape{540, 1200},
                                           Shape{1080, 1920}, Shape{768, 1024}, Shape{800, 800},
                                           Shape{900, 600}, Shape{1280, 300}, Shape{1920, 1080},
                                           Shape{640, 360}),
                         [](const ::testing::TestParamInfo<Shape>& param) {
                             return std::to_string(param.param.w) + "x" + std::to_string(param.param.h);
                         });

// A phone turned on its side: every tap target of the main menu and of the round (its buttons,
// the pocket figures and the board) is at least as large in window pixels as it was upright.
class TurnedPairTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(MirrunPath())) GTEST_SKIP() << "mirrun is not built next to the tests";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _stem = testing::TempDir() + "mirrun_pair_" + std::to_string(getpid());
    }
    std::string _stem;
};

// Tap targets by path, with their size in window pixels.
std::map<std::string, std::pair<float, float>> TapTargets(const json& dump, bool round) {
    std::map<std::string, std::pair<float, float>> out;
    const float scale = dump["canvas"]["scale"].get<float>();
    std::vector<Box> boxes;
    for (const json& root : dump["objects"])
        Collect(
            root, "",
            [round](const std::string& n) {
                return (EndsWith(n, "Button") && n != "MenuButton") ||
                       (round && n.rfind("Figure_", 0) == 0) || (round && n == "Cells");
            },
            boxes);
    for (const Box& b : boxes) out[b.name] = {b.w * scale, b.h * scale};
    return out;
}

TEST_P(TurnedPairTest, NoTapTargetIsSmallerTurnedThanUpright) {
    const Shape portrait = GetParam(), landscape{portrait.h, portrait.w};
    for (const bool round : {false, true}) {
        const char* script = round ? kRoundScript : kMainScript;
        const auto upright = TapTargets(RunAt(portrait, _stem, "pair", script), round);
        const auto turned = TapTargets(RunAt(landscape, _stem, "pair", script), round);
        ASSERT_GE(upright.size(), round ? 5u : 8u);  // round: pause, three figures, the board
        int compared = 0;
        for (const auto& [path, size] : upright) {
            auto it = turned.find(path);
            if (it == turned.end()) continue;
            ++compared;
            EXPECT_GE(it->second.first, size.first * 0.99f) << path << " width";
            EXPECT_GE(it->second.second, size.second * 0.99f) << path << " height";
        }
        EXPECT_GE(compared, static_cast<int>(upright.size()) - 1) << "the same targets on both screens";
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TurnedPairTest,
                         ::testing::Values(Shape{1080, 1920}, Shape{720, 1280}, Shape{360, 640}),
                         [](const ::testing::TestParamInfo<Shape>& param) { return SizeText(param.param); });

// A window turned from portrait to landscape in the middle of a round, in this process: the
// headless backend is resized between two frames, as a desktop window is.
class TurningBackend : public engine::platform::Backend {
public:
    engine::platform::HeadlessBackend inner;
    std::function<void(int64_t frame)> beforeFrame;

    bool Open(const engine::platform::BackendOptions& o, std::string& error) override {
        return inner.Open(o, error);
    }
    bool IsHeadless() const override { return true; }
    engine::FrameInput Poll() override {
        if (beforeFrame) beforeFrame(++_frame);
        engine::FrameInput in = inner.Poll();
        in.pointers = std::move(pointers);
        pointers.clear();
        in.keys = std::move(keys);
        keys.clear();
        return in;
    }
    std::vector<engine::PointerInput> pointers;  // handed out with the next frame
    std::vector<engine::KeyInput> keys;
    float FrameSeconds() override { return inner.FrameSeconds(); }
    void Present(const engine::DrawList& list) override { inner.Present(list); }
    bool SaveScreenshot(const engine::DrawList& list, const std::string& path) override {
        return inner.SaveScreenshot(list, path);
    }
    void EndFrame(int fps) override { inner.EndFrame(fps); }
    engine::Vec2Int ScreenSize() const override { return inner.ScreenSize(); }
    engine::Vec2Int TextureSize(std::string_view path) override { return inner.TextureSize(path); }
    TextMetrics MeasureText(std::string_view font, float size, std::string_view utf8) override {
        return inner.MeasureText(font, size, utf8);
    }

private:
    int64_t _frame = 0;
};

TEST(WindowTurnTest, ARoundTurnedToLandscapeSwitchesItsCanvasWithinASecondAndStaysClear) {
    const std::string stem = testing::TempDir() + "mirrun_turn_" + std::to_string(getpid());
    std::filesystem::remove_all(stem + "_data");
    std::filesystem::create_directories(stem + "_data");
    std::ofstream(stem + "_data/prefs.json")
        << R"({"float": {}, "int": {}, "string": {"CurrentLanguage": "English"}, "version": 1})";
    TurningBackend backend;
    std::string error;
    ASSERT_TRUE(backend.inner.Open(engine::platform::BackendOptions{}, error)) << error;
    tavik::app::Options options;
    options.headless = true;
    options.seed = 3;
    options.dataDir = stem + "_data";
    options.frames = 740;
    constexpr int64_t kPlay = 200, kTurn = 540, kSettled = kTurn + 60;  // 60 frames: one second
    constexpr int64_t kDrag = kSettled + 40, kDropped = kDrag + 60;
    bool pressed = false, dragging = false;
    engine::Vec2 dragFrom, dragTo;
    backend.beforeFrame = [&](int64_t frame) {
        if (frame == kPlay)
            for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
                if (b->GetName() == "PlayButton" && !pressed) {
                    b->Press();
                    pressed = true;
                }
        if (frame == kTurn) {
            tavik::app::StateDump::Write(stem + "_portrait.json");
            backend.inner.Resize({1280, 720});
        }
        if (frame == kSettled) tavik::app::StateDump::Write(stem + "_landscape.json");
        // Then a pocket figure is dragged by pointer events onto the board's middle and let go.
        // (first the tutorial page of a first round is closed).
        using Phase = engine::PointerInput::Phase;
        if (frame == kSettled + 2) backend.keys.push_back({"Escape", true});
        if (frame == kSettled + 3) backend.keys.push_back({"Escape", false});
        if (frame == kDrag) {
            std::vector<tavik::mirrun::FigureView*> figures =
                engine::GameObject::FindObjectsOfType<tavik::mirrun::FigureView>();
            std::vector<tavik::mirrun::BoardView*> boards =
                engine::GameObject::FindObjectsOfType<tavik::mirrun::BoardView>();
            if (figures.empty() || boards.empty() || !boards[0]->CellsParent()) return;
            const float k = engine::Canvas::ScaleFactor();
            dragFrom = figures[0]->GetTransform()->WorldPosition() * k;
            const engine::RectTransform* cells = boards[0]->CellsParent();
            const engine::Rect r = cells->GetRect();
            dragTo = cells->TransformPoint({r.x + r.w * 0.5f, r.y + r.h * 0.5f}) * k;
            backend.pointers.push_back({Phase::Down, 0, dragFrom});
            dragging = true;
        }
        if (dragging && frame > kDrag && frame <= kDrag + 20) {
            const float t = float(frame - kDrag) / 20.f;
            backend.pointers.push_back({Phase::Move, 0, dragFrom + (dragTo - dragFrom) * t});
        }
        if (dragging && frame == kDrag + 30) backend.pointers.push_back({Phase::Up, 0, dragTo});
        if (frame == kDropped) tavik::app::StateDump::Write(stem + "_dropped.json");
    };
    const tavik::app::RunReport report =
        tavik::app::RunGame(options, backend, {}, tavik::app::RegisterGameScenes);
    EXPECT_EQ(report.exitCode, tavik::app::kExitOk);
    ASSERT_TRUE(pressed);

    std::ifstream portraitIn(stem + "_portrait.json"), landscapeIn(stem + "_landscape.json");
    const json portrait = json::parse(portraitIn, nullptr, false);
    const json landscape = json::parse(landscapeIn, nullptr, false);
    ASSERT_EQ(portrait.value("activeScene", ""), "Round");
    ASSERT_EQ(landscape.value("activeScene", ""), "Round");
    EXPECT_EQ(portrait["canvas"]["size"][1].get<float>(), 1920.f);
    EXPECT_EQ(landscape["canvas"]["size"][1].get<float>(), 1080.f) << "the landscape settings";
    ExpectClear(portrait, RoundTouchables(portrait), "portrait round");
    ExpectClear(landscape, RoundTouchables(landscape), "turned round");
    ExpectPocketPlaced(landscape, "turned round");
    // The board is fitted into its area again after the turn: it (with its plate, when it has
    // one) fills the area's height or width.
    if (const json* area = FindInDump(landscape, "Board"); area) {
        const json* cells = FindNode(*area, "Cells");
        ASSERT_NE(cells, nullptr);
        const json* plate = FindNode(*cells, "BoardPlate");
        const Box a = BoxOf(*area, "Board"), c = plate ? BoxOf(*plate, "BoardPlate") : BoxOf(*cells, "Cells");
        EXPECT_TRUE(c.h >= a.h * 0.99f || c.w >= a.w * 0.99f)
            << "board " << c.w << " x " << c.h << " in an area of " << a.w << " x " << a.h;
    } else {
        ADD_FAILURE() << "no board in the turned round";
    }
    // The figure dragged onto the board's middle after the turn is placed there.
    ASSERT_TRUE(dragging);
    std::ifstream droppedIn(stem + "_dropped.json");
    const json dropped = json::parse(droppedIn, nullptr, false);
    auto taken = [](const json& dump) {
        int n = 0;
        for (const json& c : dump["round"]["board"]) n += c.value("state", "") != "free";
        return n;
    };
    EXPECT_GT(taken(dropped), taken(landscape)) << "the dropped figure is on the board";
    tavik::app::StateDump::ClearSections();
    tavik::InjectService::Clear();
    std::filesystem::remove_all(stem + "_data");
    for (const char* ext : {"_portrait.json", "_landscape.json", "_dropped.json"})
        std::filesystem::remove(stem + ext);
}

}  // namespace
