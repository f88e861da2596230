// The statistics page after a few rounds the bot played, in a later run of the game: what it shows
// is what those rounds did, read back from the save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "MirrunProcess.h"

using mirrun_test::ProcessResult;
using mirrun_test::RunMirrun;

namespace {

// The text of the element at the end of `path` (object names, '/' apart) in a state dump.
std::string TextAt(const nlohmann::json& node, const std::string& path, const std::string& at = "") {
    if (!node.is_object() && !node.is_array()) return {};
    if (node.is_array()) {
        for (const auto& child : node)
            if (std::string t = TextAt(child, path, at); !t.empty()) return t;
        return {};
    }
    const std::string here = at + "/" + node.value("name", "");
    if (here.size() >= path.size() && here.compare(here.size() - path.size(), path.size(), path) == 0 &&
        node.contains("text"))
        return node["text"].get<std::string>();
    for (const auto& [key, value] : node.items())
        if (value.is_object() || value.is_array())
            if (std::string t = TextAt(value, path, here); !t.empty()) return t;
    return {};
}

TEST(StatisticsProcess, ThePageShowsWhatTheBotsRoundsDidAfterARestart) {
    const std::string data = testing::TempDir() + "mirrun_statistics_" + std::to_string(getpid());
    std::filesystem::remove_all(data);
    ProcessResult played = RunMirrun({"--headless", "--seed", "4", "--data-dir", data, "--autoplay", "3"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    int endless = 0, level = 0, lines = 0, best = 0;
    std::istringstream out(played.out);
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("autoplay round ", 0) != 0) continue;
        (line.find("kind=endless") != std::string::npos ? endless : level) += 1;
        lines += std::stoi(line.substr(line.find(" lines=") + 7));
        if (size_t at = line.find(" score="); at != std::string::npos)
            best = std::max(best, std::stoi(line.substr(at + 7)));
    }
    ASSERT_EQ(endless + level, 3);

    // The next run: the language chosen, the page opened with the keys (the focus on the play
    // button, up to the settings and the statistics button above it).
    std::ofstream(data + "/prefs.json")
        << R"({"float": {}, "int": {}, "string": {"CurrentLanguage": "English"}, "version": 1})";
    const std::string script = data + "_script.txt", dump = data + "_dump.json";
    std::ofstream(script) << "wait 4\nkey Down\nkey Up\nkey Up\nkey Return\nwait 1\ndump " << dump << "\n";
    ProcessResult again = RunMirrun({"--headless", "--data-dir", data, "--script", script});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const nlohmann::json state = nlohmann::json::parse(mirrun_test::Slurp(dump), nullptr, false);
    const std::string page = "/StatisticsMenu/Panel/";
    EXPECT_EQ(TextAt(state, page + "strStatRoundsEndless/Value"), std::to_string(endless));
    EXPECT_EQ(TextAt(state, page + "strStatRoundsLevel/Value"), std::to_string(level));
    EXPECT_EQ(TextAt(state, page + "strStatLines/Value"), std::to_string(lines));
    EXPECT_EQ(TextAt(state, page + "strStatBestScore/Value"), std::to_string(best));
    std::filesystem::remove_all(data);
    std::remove(script.c_str());
    std::remove(dump.c_str());
}

}  // namespace
