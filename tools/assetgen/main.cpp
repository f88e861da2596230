// mirrun-assetgen: draws the game's pictures into a folder and describes them in pictures.json.
//   mirrun-assetgen OUT_DIR [--preview FILE.png] [--only PREFIX] [--grids DIR]
//   mirrun-assetgen --web-icons DIR
// --grids names the folder of the board grids whose plates are drawn (default OUT_DIR/../grids).
// --web-icons writes only the browser version's app icons (platform/web/icons/).
// The committed pictures in assets/pictures/ are what the game loads; run this after a change.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "Palette.h"
#include "Pictures.h"
#include "Png.h"
#include "Preview.h"

using namespace tavik::assetgen;

namespace {

std::string Num(float v) {
    char buf[32];
    // Three decimals are written and then trailing zeros are dropped, so 39.5 becomes "39.500" and
    // then "39.5". For 100 the loop stops at the point, which is removed afterwards, so the zeros
    // of the whole number stay.
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // Quotes and backslashes are the only characters escaped, so the text passed in must hold
        // no line breaks or other control characters.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string SliceJson(const Slice& s) {
    return "{\"left\": " + std::to_string(s.left) + ", \"bottom\": " + std::to_string(s.bottom) +
           ", \"right\": " + std::to_string(s.right) + ", \"top\": " + std::to_string(s.top) + "}";
}

bool WriteJson(const std::string& path, const PictureList& pictures) {
    std::string j = "{\n  \"pictures\": [\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        // The file entry repeats the name that main gives the PNG, so the two must be kept in
        // step.
        j += "    {\"name\": " + Quote(p.name) + ", \"file\": " + Quote(p.name + ".png") +
             ", \"width\": " + std::to_string(p.canvas.Width()) +
             ", \"height\": " + std::to_string(p.canvas.Height()) +
             ",\n     \"border\": " + SliceJson(p.border) + ", \"body\": " + SliceJson(p.body);
        // The hex block is written only for pictures that carry one, so a reader has to treat it
        // as optional.
        if (p.hex) {
            j += ",\n     \"hex\": {\"orientation\": \"flat-top\", \"centreX\": " + Num(p.hex->centreX) +
                 ", \"centreY\": " + Num(p.hex->centreY) + ", \"circumradius\": " + Num(p.hex->circumradius) +
                 ", \"apothem\": " + Num(p.hex->apothem) + ", \"cornerRadius\": " + Num(p.hex->cornerRadius) +
                 "}";
        }
        j += ",\n     \"use\": " + Quote(p.use) + "}";
        j += i + 1 < pictures.size() ? ",\n" : "\n";
    }
    j += "  ],\n  \"palette\": {\n";
    const size_t n = std::size(palette::kAll);
    for (size_t i = 0; i < n; ++i) {
        char hex[16];
        // The padding to six digits keeps leading zeros: 0x05061A becomes #05061A.
        std::snprintf(hex, sizeof hex, "#%06X", palette::kAll[i].rgb);
        j += "    " + Quote(std::string(palette::kAll[i].name)) + ": \"" + hex + "\"" +
             (i + 1 < n ? ",\n" : "\n");
    }
    j += "  },\n  \"notes\": \"Straight (not premultiplied) alpha. Borders are nine-slice insets in pixels; "
         "body is the inset of the face (where labels and icons centre) inside lip, shadow or glow margins. "
         "Cell hexagons are flat-topped, "
         "y runs down from the top-left corner.\"\n}\n";
    // Binary mode keeps the line ends the same on every platform. If the file can't be opened, the
    // stream is already in a failed state, the write does nothing and the result is false.
    std::ofstream f(path, std::ios::binary);
    f << j;
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, preview, only, grids;
    // This mode works only as the first of exactly two arguments. In any other position the option
    // loop below doesn't know it and prints the usage text.
    if (argc == 3 && std::strcmp(argv[1], "--web-icons") == 0) {
        PictureList icons;
        AddWebIcons(icons);
        int failed = 0;
        for (const Picture& p : icons) {
            const std::string path = std::string(argv[2]) + "/" + p.name + ".png";
            if (!WritePng(path, p.canvas.Width(), p.canvas.Height(), p.canvas.ToRgba8())) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                ++failed;
            }
        }
        return failed == 0 ? 0 : 1;
    }
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but stands last fails its own test and, as it starts with a
        // dash, ends in the usage branch. So does a second folder name.
        if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
            preview = argv[++i];
        } else if (std::strcmp(argv[i], "--grids") == 0 && i + 1 < argc) {
            grids = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (argv[i][0] != '-' && outDir.empty()) {
            outDir = argv[i];
        } else {
            std::fprintf(
                stderr,
                "usage: mirrun-assetgen OUT_DIR [--preview FILE.png] [--only PREFIX] [--grids DIR]\n");
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr,
                     "usage: mirrun-assetgen OUT_DIR [--preview FILE.png] [--only PREFIX] [--grids DIR]\n");
        return 2;
    }

    // The board plates follow the board grids beside the pictures' folder unless told otherwise.
    if (grids.empty()) grids = outDir + "/../grids";

    // The groups are independent, so draw them side by side.
    constexpr int kGroups = 6;
    PictureList groups[kGroups];
    // These five functions share one signature. AddBoardPlates also needs the grids folder, so it
    // gets the last list and a thread of its own. A new group needs both a higher kGroups and an
    // entry here.
    void (*adders[kGroups - 1])(PictureList&) = {AddCells, AddUi, AddIcons, AddBrand, AddTutorial};
    {
        std::vector<std::thread> workers;
        // The index g is captured by value because the loop goes on changing it while threads
        // start. Each worker fills only its own list, so no lock is needed.
        for (int g = 0; g < kGroups - 1; ++g) workers.emplace_back([&, g] { adders[g](groups[g]); });
        workers.emplace_back([&] { AddBoardPlates(groups[kGroups - 1], grids); });
        // All threads must be joined before the lists are read, and a thread destroyed unjoined
        // would end the program.
        for (auto& w : workers) w.join();
    }
    PictureList all;
    // Joining the lists by group keeps the order fixed, whichever thread finishes first.
    for (auto& g : groups)
        for (auto& p : g) all.push_back(std::move(p));

    int failures = 0;
    for (const Picture& p : all) {
        // rfind with position 0 tests for a prefix, so "button" matches button_green and
        // button_round_red. Every picture has been drawn by now, and the filter only limits what
        // is written.
        if (!only.empty() && p.name.rfind(only, 0) != 0) continue;
        const std::string path = outDir + "/" + p.name + ".png";
        if (!WritePng(path, p.canvas.Width(), p.canvas.Height(), p.canvas.ToRgba8())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    // A run with --only leaves an existing pictures.json untouched.
    if (only.empty() && !WriteJson(outDir + "/pictures.json", all)) {
        std::fprintf(stderr, "cannot write %s/pictures.json\n", outDir.c_str());
        ++failures;
    }
    if (!preview.empty()) {
        // The sheet is made from all pictures, even when --only limits the files.
        const Canvas sheet = ContactSheet(all);
        if (!WritePng(preview, sheet.Width(), sheet.Height(), sheet.ToRgba8())) {
            std::fprintf(stderr, "cannot write %s\n", preview.c_str());
            ++failures;
        }
    }
    std::printf("%zu pictures written to %s\n", all.size(), outDir.c_str());
    // A failed write doesn't stop the run, but it makes the exit code 1. Wrong arguments give 2.
    return failures == 0 ? 0 : 1;
}
