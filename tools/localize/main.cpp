// mirrun-localize: turns the language spreadsheet into the shipped language files.
//
//   mirrun-localize [--assets DIR] [--check]
//
// Reads DIR/localization/Localization.csv (DIR: the assets folder, by default the one the game
// was built with) and writes DIR/localization/LocalizationsConfig.json and one
// DIR/localization/<Language>.json per language column. With --check nothing is written; the
// command reports which files are out of date. Every problem of the spreadsheet (a missing
// translation, a lost "{0}", a duplicated key) is printed on stderr and nothing is written.
// Exit codes: 0 done (or up to date), 1 problems or stale files, 2 bad arguments.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/LocalizationCsv.h"
#include "engine/core/Application.h"
#include "engine/storage/FileIO.h"

namespace {

constexpr const char* kUsage = "usage: mirrun-localize [--assets DIR] [--check]";
constexpr std::string_view kFolder = "localization";

bool SameFile(const std::string& path, const std::string& text) {
    engine::FileReadResult r = engine::ReadWholeFile(path);
    return r.Ok() && r.bytes == text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = engine::Application::AssetsPath();
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::fprintf(stderr, "mirrun-localize: unknown argument '%s' (%s)\n", argv[i], kUsage);
            return 2;
        }
    }
    const std::string csvResource = std::string(kFolder) + "/Localization.csv";
    const std::string csvPath = assets + "/" + csvResource;
    engine::FileReadResult read = engine::ReadWholeFile(csvPath);
    if (!read.Ok()) {
        std::fprintf(stderr, "mirrun-localize: cannot read %s\n", csvPath.c_str());
        return 1;
    }
    std::string error;
    auto table = tavik::LocalizationCsv::Parse(read.bytes, &error);
    if (!table) {
        std::fprintf(stderr, "mirrun-localize: %s: %s\n", csvPath.c_str(), error.c_str());
        return 1;
    }
    std::vector<std::string> problems;
    tavik::LocalizationsConfig config = tavik::LocalizationCsv::ToConfig(*table, csvResource, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "mirrun-localize: %s\n", p.c_str());
    if (!problems.empty()) return 1;

    std::vector<std::pair<std::string, std::string>> files;
    files.emplace_back(std::string(kFolder) + "/LocalizationsConfig.json",
                       tavik::LocalizationCsv::ConfigJson(config, kFolder));
    for (const auto& data : config.Languages)
        files.emplace_back(tavik::LocalizationCsv::LanguagePath(kFolder, *data),
                           tavik::LocalizationCsv::LanguageJson(*data));

    int stale = 0;
    for (const auto& [resource, text] : files) {
        const std::string path = assets + "/" + resource;
        if (SameFile(path, text)) continue;
        if (check) {
            std::printf("out of date: %s\n", resource.c_str());
            ++stale;
        } else if (!engine::WriteFileAtomic(path, text)) {
            std::fprintf(stderr, "mirrun-localize: cannot write %s\n", path.c_str());
            return 1;
        } else {
            std::printf("wrote %s\n", resource.c_str());
        }
    }
    std::printf("%zu languages, %zu texts each\n", config.Languages.size(),
                config.Languages.empty() ? size_t(0) : config.Languages.front()->Texts.size());
    return stale == 0 ? 0 : 1;
}
