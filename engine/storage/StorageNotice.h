#pragma once
// What the player is told about the storage of their progress: the problems the stores met (no
// storage at all, a damaged file that was restored from its previous copy or reset, a file that
// cannot be written), collected here so that one on-screen notice (the game's StorageNoticeView)
// can tell each of them once, in the player's language.
//
//   StorageNotice::Report(StorageProblem::Reset, "LevelsProgressData.json");
//
// Stores report at the moment they find a problem, whether or not anything is on screen yet; the
// view takes the problems in the order they came (Next / MarkShown) once it can show them. Each
// kind of problem is told at most once per run: a second report of a kind already reported is
// recorded (Reports) but not told again. No storage covers cannot write: once NotKept is reported,
// CannotWrite is not told. Reporting logs nothing; the store that reports logs its own line.
//
// Main thread only. Nothing throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StorageProblem {
    NotKept,      // there is no storage on this device: nothing will be kept after the game closes
    Restored,     // a damaged file was kept aside and its previous copy is used instead
    Reset,        // a damaged file (or part of one) was kept aside and its record starts anew
    CannotWrite,  // a file cannot be written (full or read-only disk, a file that is not ours)
};

// "NotKept", "Restored", "Reset", "CannotWrite".
std::string_view StorageProblemName(StorageProblem problem);

struct StorageReport {
    StorageProblem problem;
    std::string file;  // the file's name (no folder), or empty when the problem is not one file's
};

class StorageNotice {
public:
    // Records `problem` for `file`. True when this is the first report of its kind (and it is not
    // covered by an earlier NotKept), so the player will be told of it.
    static bool Report(StorageProblem problem, std::string_view file = {});

    // The oldest problem still to be told, if any.
    static std::optional<StorageProblem> Next();
    // The view has put `problem` on screen: Next moves on to the one after it.
    static void MarkShown(StorageProblem problem);

    // Every report of this run, in order (those not told included).
    static const std::vector<StorageReport>& Reports();
    // The kinds told so far, in the order they were shown.
    static const std::vector<StorageProblem>& Shown();
    static bool WasReported(StorageProblem problem);

    // Forgets everything (tests, and a new run in the same process).
    static void Reset();
};

}  // namespace engine
