/*
 * Keeps a full log of reports beside a queue of problem kinds waiting to be shown. Report feeds
 * both, Next peeks at the front of the queue, and MarkShown moves a kind from the queue to the
 * shown list, so Next repeats its answer until then.
 */
#include "engine/storage/StorageNotice.h"

#include <algorithm>

namespace engine {
namespace {

struct NoticeState {
    std::vector<StorageReport> reports;
    std::vector<StorageProblem> pending;  // first reports of their kind, not yet on screen
    std::vector<StorageProblem> shown;
};

NoticeState& State() {
    static NoticeState state;
    return state;
}

}  // namespace

std::string_view StorageProblemName(StorageProblem problem) {
    switch (problem) {
    case StorageProblem::NotKept: return "NotKept";
    case StorageProblem::Restored: return "Restored";
    case StorageProblem::Reset: return "Reset";
    case StorageProblem::CannotWrite: return "CannotWrite";
    }
    return "Unknown";
}

bool StorageNotice::Report(StorageProblem problem, std::string_view file) {
    NoticeState& s = State();
    // Must be read before the push below, after which WasReported would be true for every problem.
    const bool known = WasReported(problem);
    s.reports.push_back({problem, std::string(file)});
    if (known) return false;
    // Without any storage every write fails: "cannot be saved" would only repeat "not kept".
    if (problem == StorageProblem::CannotWrite && WasReported(StorageProblem::NotKept)) return false;
    // A CannotWrite still waiting is withdrawn as covered by this report; one already shown stays
    // in the shown list.
    if (problem == StorageProblem::NotKept) {
        auto it = std::find(s.pending.begin(), s.pending.end(), StorageProblem::CannotWrite);
        if (it != s.pending.end()) s.pending.erase(it);
    }
    s.pending.push_back(problem);
    return true;
}

std::optional<StorageProblem> StorageNotice::Next() {
    const NoticeState& s = State();
    if (s.pending.empty()) return std::nullopt;
    return s.pending.front();
}

void StorageNotice::MarkShown(StorageProblem problem) {
    NoticeState& s = State();
    auto it = std::find(s.pending.begin(), s.pending.end(), problem);
    // A kind that is not waiting is ignored, so marking it twice does not list it twice.
    if (it == s.pending.end()) return;
    s.pending.erase(it);
    s.shown.push_back(problem);
}

const std::vector<StorageReport>& StorageNotice::Reports() { return State().reports; }

const std::vector<StorageProblem>& StorageNotice::Shown() { return State().shown; }

bool StorageNotice::WasReported(StorageProblem problem) {
    for (const StorageReport& r : State().reports)
        if (r.problem == problem) return true;
    return false;
}

void StorageNotice::Reset() { State() = NoticeState{}; }

}  // namespace engine
