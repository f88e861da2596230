// Every JSON reader takes a document with nothing but whitespace after its end. The JSON library
// stops at a NUL byte, so "valid document\0garbage" used to pass as the valid document; each reader
// must refuse it like any other malformed text.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/SaveTestFolder.h"
#include "core/config/ConfigLoader.h"
#include "core/config/PrivacyPolicyConfig.h"
#include "core/persistence/LevelsProgressStore.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "mirrun/round/LevelModel.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/rules/BoardConfigJson.h"

using namespace tavik;
using core_test::WriteBytes;

namespace {

// Brings readers with different result types under one yes-or-no question, so a single loop can
// put the same endings to each of them.
struct Reader {
    const char* name;
    std::string valid;                              // a document the reader accepts
    std::function<bool(const std::string&)> reads;  // true when the text is taken as a document
};

class JsonTrailingBytesTest : public core_test::SaveFolderTest {};

TEST_F(JsonTrailingBytesTest, EveryReaderRefusesBytesAfterTheDocument) {
    const std::string assets = _root + "/assets";
    // Must be set before the configuration record is read: ConfigLoader gets a path relative to
    // the assets folder, while the test writes the file by its full path.
    engine::Application::SetAssetsPath(assets);
    const Reader readers[] = {
        {"preferences", R"({"version": 1, "int": {"a": 7}})",
         [&](const std::string& text) {
             WriteBytes(_root + "/prefs.json", text);
             engine::PreferenceStore store(_root + "/prefs.json");
             // The stored 7 differs from the default 0, so a refused document shows up as 0 and
             // counts as not read.
             return store.GetInt("a", 0) == 7;
         }},
        {"level progress", R"({"Levels":[{"l":3,"p":1,"pp":0,"c":"x"}]})",
         [&](const std::string& text) {
             WriteBytes(InFolder(std::string(LevelsProgressStore::DefaultFilename)), text);
             // A new store for each text keeps levels loaded from an earlier text out of the
             // result.
             LevelsProgressStore store;
             return store.Load() == LoadStatus::Ok;
         }},
        {"configuration record", R"({"Links": [{"Company": "Tavik", "Link": "https://tavik.games/p"}]})",
         [&](const std::string& text) {
             WriteBytes(assets + "/config/PrivacyPolicy.json", text);
             return ConfigLoader::Load<PrivacyPolicyConfig>("config/PrivacyPolicy.json").has_value();
         }},
        {"grid",
         R"({"Cells": ["1", "1"], "Size": {"x": 1, "y": 2}, "Types": [{"Name": "fill", "Value": "1"}]})",
         [](const std::string& text) { return BoardConfigJson::Parse(text, "grid").has_value(); }},
        {"level file", R"({"Levels": [{"_t": [{"_id": 0, "_c": 6}]}]})",
         [](const std::string& text) {
             return LevelsJson<mirrun::LevelModel>::Parse(text, "levels").has_value();
         }},
        {"game configuration", R"({"CountFiguresInPocket": 3})",
         [](const std::string& text) {
             // Acceptance is read from the log here, not from the result of Parse, so the capture
             // has to exist before the call.
             engine::LogCapture log;
             mirrun::MirrunGameConfigJson::Parse(text, "config");
             return !log.Contains("not a JSON object");
         }},
    };
    engine::LogCapture quiet;
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        // Stops the test if the plain document fails, because a reader that refuses everything
        // would otherwise satisfy the three refusal checks below.
        ASSERT_TRUE(r.reads(r.valid)) << "the plain document must read";
        EXPECT_TRUE(r.reads(r.valid + " \n\t\r\n")) << "trailing whitespace is fine";
        // The length 8 covers the NUL and the seven letters after it. Without it the string would
        // be built up to the first NUL and come out empty, and the test would append nothing.
        EXPECT_FALSE(r.reads(r.valid + std::string("\0garbage", 8)));
        // A NUL with nothing behind it must be refused too, so a reader may not treat it as a
        // terminator.
        EXPECT_FALSE(r.reads(r.valid + std::string(1, '\0')));
        // Covers the ordinary case with no NUL, where whitespace is followed by one more
        // character.
        EXPECT_FALSE(r.reads(r.valid + " x"));
    }
}

}  // namespace
