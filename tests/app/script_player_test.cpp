#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptPlayer.h"

using engine::FrameInput;
using engine::PointerInput;
using engine::platform::CanvasMapping;
using tavik::app::ParseScript;
using tavik::app::ScriptPlayer;
using Phase = engine::PointerInput::Phase;

namespace {

constexpr float kDt = 1.f / 60.f;

// One frame's worth of what the player did, as text: "D(x,y)" "M(x,y)" "U(x,y)" "K+Name" "K-Name"
// "shot:file" "dump:file" "quit".
struct Frame {
    std::vector<std::string> events;
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    void Load(const char* text) {
        auto r = ParseScript(text, "t");
        ASSERT_TRUE(r.ok) << r.error;
        player = ScriptPlayer(r.commands);
    }
    Frame Step(float dt = kDt) {
        FrameInput input;
        auto actions = player.Advance(dt, mapping, input);
        Frame f;
        for (const PointerInput& p : input.pointers) {
            const char* tag = p.phase == Phase::Down   ? "D"
                              : p.phase == Phase::Move ? "M"
                              : p.phase == Phase::Up   ? "U"
                                                       : "C";
            EXPECT_EQ(p.fingerId, -1);
            f.events.push_back(std::string(tag) + "(" + std::to_string(int(p.screenPosition.x)) + "," +
                               std::to_string(int(p.screenPosition.y)) + ")");
        }
        for (const auto& k : input.keys) f.events.push_back(std::string(k.down ? "K+" : "K-") + k.name);
        for (const auto& s : actions.screenshots) f.events.push_back("shot:" + s);
        for (const auto& d : actions.dumps) f.events.push_back("dump:" + d);
        if (actions.quit) f.events.push_back("quit");
        return f;
    }
    // Steps until something happens; returns how many frames passed before that frame.
    int FramesUntilEvent(Frame& out, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            out = Step();
            if (!out.events.empty()) return i;
        }
        return -1;
    }
    ScriptPlayer player;
    CanvasMapping mapping = CanvasMapping::For(engine::Vec2{1080, 1920}, 0.5f, engine::Vec2Int{540, 960});
};

using Events = std::vector<std::string>;

TEST_F(ScriptPlayerTest, TapPressesThenReleasesInWindowPixels) {
    Load("tap 540 760\nscreenshot a.png");
    EXPECT_EQ(Step().events, (Events{"D(270,380)"}));                // canvas units at half a pixel each
    EXPECT_EQ(Step().events, (Events{"U(270,380)", "shot:a.png"}));  // what follows waits for the release
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(Step().events.empty());
}

TEST_F(ScriptPlayerTest, TapByNameTapsTheObjectWhereItIsWhenReachedAndSkipsAMissingOne) {
    auto r = ParseScript("tap Panel/CloseButton\ntap Nowhere\ntap 2 2", "t");
    ASSERT_TRUE(r.ok) << r.error;
    std::vector<std::string> asked;
    player = ScriptPlayer(r.commands, [&](std::string_view name) -> std::optional<engine::Vec2> {
        asked.emplace_back(name);
        if (name == "Panel/CloseButton") return engine::Vec2{1000.f, 1800.f};
        return std::nullopt;
    });
    EXPECT_EQ(Step().events, (Events{"D(500,900)"}));
    // The missing object is logged and skipped: the next tap follows at once.
    EXPECT_EQ(Step().events, (Events{"U(500,900)", "D(1,1)"}));
    EXPECT_EQ(Step().events, (Events{"U(1,1)"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"Panel/CloseButton", "Nowhere"}));
}

TEST_F(ScriptPlayerTest, WaitCountsFrameTime) {
    Load("wait 1\nkey Space\nwait 0\ndump d.json\ntap 2 2");
    Frame f;
    EXPECT_EQ(FramesUntilEvent(f), 60);  // one second at 1/60 s a frame
    EXPECT_EQ(f.events, (Events{"K+Space"}));
    EXPECT_EQ(Step().events, (Events{"K-Space", "dump:d.json"}));  // "wait 0" takes no frame
    EXPECT_EQ(Step().events, (Events{"D(1,1)"}));                  // after a dump, the next frame
    EXPECT_EQ(Step().events, (Events{"U(1,1)"}));
    EXPECT_TRUE(player.Finished());

    Load("wait 0.5\nquit");
    EXPECT_EQ(FramesUntilEvent(f), 30);
    // Irregular frames (a window's real time) count by the time between frame starts; the time
    // before the frame the wait began in does not count.
    Load("wait 0.1\nquit");
    EXPECT_TRUE(Step(0.05f).events.empty());
    EXPECT_TRUE(Step(0.04f).events.empty());
    EXPECT_TRUE(Step(0.04f).events.empty());
    EXPECT_EQ(Step(0.03f).events, (Events{"quit"}));
}

TEST_F(ScriptPlayerTest, DragMovesOncePerFrameAndReleasesAtTheEnd) {
    Load("drag 0 0 120 240 0.05\nquit");
    EXPECT_EQ(Step().events, (Events{"D(0,0)"}));
    EXPECT_EQ(Step().events, (Events{"M(20,40)"}));  // a third of the way after one frame
    EXPECT_EQ(Step().events, (Events{"M(40,80)"}));
    EXPECT_EQ(Step().events, (Events{"M(60,120)"}));  // the end point, exactly
    EXPECT_EQ(Step().events, (Events{"U(60,120)", "quit"}));

    Load("drag 10 10 20 20 0");  // no duration: press, one move to the end, release
    EXPECT_EQ(Step().events, (Events{"D(5,5)"}));
    EXPECT_EQ(Step().events, (Events{"M(10,10)"}));
    EXPECT_EQ(Step().events, (Events{"U(10,10)"}));
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, PressMoveReleaseHoldThePointerBetweenCommands) {
    Load("press 10 20\nmove 70 80 0.05\nscreenshot held.png\nwait 0.05\nmove 10 20 0\nrelease\nquit");
    EXPECT_EQ(Step().events, (Events{"D(5,10)"}));
    EXPECT_TRUE(Step().events.empty());              // the move is reached; its first step comes next
    EXPECT_EQ(Step().events, (Events{"M(15,20)"}));  // a third of the way, from where it was pressed
    EXPECT_EQ(Step().events, (Events{"M(25,30)"}));
    EXPECT_EQ(Step().events, (Events{"M(35,40)"}));  // the end point; still held
    EXPECT_EQ(Step().events, (Events{"shot:held.png"}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Step().events.empty()) << i;  // waiting, no release
    Frame f;
    EXPECT_EQ(FramesUntilEvent(f), 1);              // the wait ends and the move is reached
    EXPECT_EQ(f.events, (Events{"M(5,10)"}));       // a move of no duration: one step to its end
    EXPECT_EQ(Step().events, (Events{"U(5,10)"}));  // released where the pointer is
    EXPECT_EQ(Step().events, (Events{"quit"}));
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, QuitEndsTheScriptAndLetterboxingShiftsPoints) {
    Load("screenshot a.png\nquit\ntap 1 1");
    EXPECT_EQ(Step().events, (Events{"shot:a.png"}));
    EXPECT_EQ(Step().events, (Events{"quit"}));
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(Step().events.empty());

    mapping = CanvasMapping::For(engine::Vec2{1080, 1920}, 0.5f,
                                 engine::Vec2Int{1000, 960});  // bars left and right
    Load("tap 0 0");
    EXPECT_EQ(Step().events, (Events{"D(230,0)"}));
}

}  // namespace
