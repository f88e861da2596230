// The authored sound list: the shipped file, and malformed files read from a scratch assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "SaveTestFolder.h"
#include "core/sound/SoundsConfig.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace {

// Checks how the sound list is read, first from the default assets and then from text written into
// a scratch folder. The fixture points the assets path at that folder and copies in one real clip,
// so a test controls the JSON while clip lookups still reach an actual file. LoadText writes the
// config and loads it at once, and the tests then inspect the returned optional and the captured
// log. A wrong structure refuses the whole list, whereas a bad volume or clip path costs only that
// entry its value.
TEST(SoundsConfig, ShippedListNamesEveryGameSoundWithItsClip) {
    engine::Audio::Reset();
    auto config = tavik::SoundsConfig::Load();
    ASSERT_TRUE(config.has_value());
    // A set makes the comparison below independent of the order in the file; a missing or an extra
    // id fails it.
    std::set<std::string> ids;
    for (const tavik::SoundConfig& s : config->Sounds) {
        ids.insert(s.Id);
        ASSERT_NE(s.Clip, nullptr) << s.Id;
        EXPECT_GT(s.Clip->Length(), 0.0) << s.Id;
        EXPECT_GE(s.Volume, 0.f);
        EXPECT_LE(s.Volume, 1.f);
        // Works in both directions: music_loop must loop, and a looping flag on another sound
        // fails too.
        EXPECT_EQ(s.Loop, s.Id == "music_loop") << s.Id;
    }
    const std::set<std::string> expected{"ui_click",     "figure_pick",  "figure_place",   "line_clear_1",
                                         "line_clear_2", "line_clear_3", "target_collect", "coin",
                                         "wheel_tick",   "win",          "lose",           "error",
                                         "music_loop"};
    EXPECT_EQ(ids, expected);
    engine::Audio::Reset();
}

class SoundsConfigFileTest : public core_test::SaveFolderTest {
protected:
    void SetUp() override {
        // The base goes first because the lines below build their paths from _root, which this
        // class never assigns.
        SaveFolderTest::SetUp();
        engine::Audio::Reset();
        engine::Application::SetAssetsPath(_root);
        // copy_file does not create missing folders, so the target folder has to exist before it
        // runs.
        std::filesystem::create_directories(_root + "/sounds");
        std::filesystem::copy_file(std::string(MIRRUN_ASSETS_DIR) + "/sounds/ui_click.ogg",
                                   _root + "/sounds/ui_click.ogg");
    }
    void TearDown() override {
        engine::Audio::Reset();
        SaveFolderTest::TearDown();
    }
    std::optional<tavik::SoundsConfig> LoadText(const std::string& text) {
        core_test::WriteBytes(_root + "/config/SoundsConfig.json", text);
        return tavik::SoundsConfig::Load();
    }
};

TEST_F(SoundsConfigFileTest, WrongShapesAreRefused) {
    const char* cases[] = {
        "not json",
        "[]",
        R"({"Sounds": {"Id": "x"}})",
        R"({"Sounds": [{"Id": 5}]})",
        R"({"Sounds": [{"Id": "x", "Volume": "loud"}]})",
        R"({"Sounds": [{"Id": "x", "Loop": "yes"}]})",
        R"({"Sounds": [7]})",
    };
    for (const char* text : cases) {
        // A new capture for each case, so a message logged for an earlier text cannot satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_FALSE(LoadText(text).has_value()) << text;
        EXPECT_TRUE(log.Contains("ConfigLoader.Load")) << text;
    }
}

TEST_F(SoundsConfigFileTest, DefaultsVolumeBoundsAndMissingClips) {
    engine::LogCapture log;
    auto config = LoadText(R"({"Sounds": [
        {"Id": "click", "Clip": "sounds/ui_click.ogg", "Unknown": 1},
        {"Id": "loud", "Clip": "sounds/ui_click.ogg", "Volume": 3},
        {"Id": "gone", "Clip": "sounds/gone.ogg", "Loop": true},
        {"Id": "escape", "Clip": "../../etc/passwd"}
    ]})");
    ASSERT_TRUE(config.has_value());
    ASSERT_EQ(config->Sounds.size(), 4u);
    const auto& click = config->Sounds[0];
    EXPECT_FLOAT_EQ(click.Volume, 1.f);
    EXPECT_FALSE(click.Loop);
    ASSERT_NE(click.Clip, nullptr);
    EXPECT_EQ(config->Sounds[1].Clip, click.Clip);  // one clip per file
    // A volume of 3 is brought down to 1 and logged; the entry and the list survive.
    EXPECT_FLOAT_EQ(config->Sounds[1].Volume, 1.f);
    EXPECT_TRUE(log.Contains("SoundsConfig: volume of 'loud' is outside 0..1"));
    // The entry stays in the list with a null clip and its other fields read, so users of the list
    // must check Clip.
    EXPECT_EQ(config->Sounds[2].Clip, nullptr);
    EXPECT_TRUE(config->Sounds[2].Loop);
    EXPECT_TRUE(log.Contains("AudioClip.Load: not found: sounds/gone.ogg"));
    EXPECT_EQ(config->Sounds[3].Clip, nullptr);
    EXPECT_TRUE(log.Contains("AudioClip.Load: refused path"));
}

TEST_F(SoundsConfigFileTest, LongListsAreCut) {
    std::string text = R"({"Sounds": [)";
    // Writes five entries more than the limit, with a comma before each but the first. They share
    // one id, so the full count below also shows that duplicates are not merged.
    for (size_t i = 0; i < tavik::SoundsConfig::kMaxSounds + 5; ++i)
        text += (i ? "," : "") + std::string(R"({"Id": "s"})");
    text += "]}";
    engine::LogCapture log;
    auto config = LoadText(text);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->Sounds.size(), tavik::SoundsConfig::kMaxSounds);
    EXPECT_TRUE(log.Contains("only the first 1024 are read"));
}

}  // namespace
