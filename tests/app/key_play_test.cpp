// The game played with keys alone, as a process: level rounds won by the key bot through the
// frame's key events (the keyboard's and a gamepad's), and a figure dropped by a script's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "MirrunProcess.h"

using mirrun_test::ProcessResult;
using mirrun_test::RunMirrun;

namespace {

std::string Fresh(const std::string& name) {
    std::string dir = testing::TempDir() + "mirrun_keys_" + name + "_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(KeyPlayProcess, ALevelRoundIsWonWithTheKeyboardAloneAndWithAGamepadAlone) {
    // From the main menu on: Return to the play button and into the round, Escape closes the
    // tutorial page, digits, arrows, Q/E/A/D and Return play it (a pad: A, RB, the d-pad, the
    // stick's diagonals, B).
    for (const char* with : {"keys", "pad"}) {
        SCOPED_TRACE(with);
        const std::string data = Fresh(with);
        ProcessResult r = RunMirrun(
            {"--headless", "--seed", "4", "--data-dir", data, "--autoplay", "1", "--autoplay-with", with});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const size_t at = r.out.find("autoplay round 1: kind=level");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(line.find("result=Win"), std::string::npos) << line;
        EXPECT_NE(line.find("views=ok"), std::string::npos) << line;
        EXPECT_EQ(line.find("refused="), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("input=") + with), std::string::npos) << line;
        std::filesystem::remove_all(data);
    }
}

TEST(KeyPlayProcess, AScriptsKeysPickMoveAndDropAFigure) {
    const std::string data = Fresh("script");
    // The language is chosen already (else the language menu comes first).
    std::filesystem::create_directories(data);
    std::ofstream(data + "/prefs.json")
        << R"({"float": {}, "int": {}, "string": {"CurrentLanguage": "English"}, "version": 1})";
    const std::string script = data + "_script.txt", dump = data + "_dump.json";
    std::ofstream(script) << "wait 3\n"
                             "key Return\nkey Return\n"  // the focus on the play button, then pressed
                             "wait 4\n"
                             "key Escape\n"  // the tutorial page
                             "wait 1\n"
                             "key 2\nwait 0.4\nkey Down\nkey Down\nkey Return\n"
                             "wait 1\n"
                             "dump " +
                                 dump + "\n";
    ProcessResult r = RunMirrun({"--headless", "--seed", "4", "--data-dir", data, "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json state = nlohmann::json::parse(mirrun_test::Slurp(dump), nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["activeScene"], "Round");
    // One figure lies on the board, two are left in the pocket.
    int occupied = 0;
    for (const auto& cell : state["round"]["board"]) occupied += cell["state"] == "occupied" ? 1 : 0;
    EXPECT_GE(occupied, 1);
    EXPECT_EQ(state["round"]["pocket"].size(), 2u);
    std::filesystem::remove_all(data);
    std::remove(script.c_str());
    std::remove(dump.c_str());
}

}  // namespace
