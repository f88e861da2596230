#pragma once
// The live level-progress record and its file (default "LevelsProgressData.json" in the save
// folder, compact JSON, UTF-8 with a byte-order mark). The level progress service component wraps
// one of these: it calls Load at start and Save when the application is paused or quits.
// Main thread only.
#include <optional>
#include <string>

#include "core/persistence/LevelsProgressData.h"
#include "engine/base/Event.h"

namespace tavik {

class LevelsProgressStore {
public:
    static constexpr std::string_view DefaultFilename = "LevelsProgressData.json";

    // Raised at the start of every Save, before the file is written; subscribers may call
    // SetProgress to put their current state in.
    engine::Event<> OnSaveBegin;

    explicit LevelsProgressStore(std::string saveFilename = std::string(DefaultFilename))
        : _saveFilename(std::move(saveFilename)) {}

    // Reads the file. Missing: an empty record, silently. Unreadable: the file is kept aside as
    // "<name>.bad" (or the next free ".bad.<n>") with a log line and the record starts empty.
    // Partly readable (entries or members of the wrong kind): the readable entries are kept, the
    // original file is kept aside, and the salvaged record is written at once. Present but not
    // openable (another user's file, a folder in its place): left untouched and never written
    // this session (one log line); the record starts empty.
    LoadStatus Load();
    bool HasRecord() const { return _progress.has_value(); }
    const LevelsProgressData* GetData() const { return _progress ? &*_progress : nullptr; }
    // False after Load found a file it may not open or keep aside: nothing is written.
    bool CanWrite() const { return !_writeBlocked; }

    // True when some entry has this level number and this state.
    bool IsExistProgress(int32_t levelNumber, LevelProgressType progressType) const;
    // The first entry of `levelNumber`; if none, appends `defaultValue` when given (unchanged,
    // whatever level number it carries) or a fresh entry, and saves at once when `withSave`.
    // The reference is valid until the next entry is created. Before Load: refused with a log
    // line; the result is a scratch entry that is not stored.
    LevelProgressData& GetProgress(int32_t levelNumber, const LevelProgressData* defaultValue = nullptr,
                                   bool withSave = true);
    // GetProgress(levelNumber, none, true), then sets the text and the state, without saving (the
    // change is written by the next SaveIfDue, pause or quit). Before Load: refused, logged.
    void SetProgress(int32_t levelNumber, std::string customStr, LevelProgressType type);
    // GetProgress(levelNumber, none, true), sets None and an empty text, then saves. Before Load:
    // refused, logged.
    void ResetProgress(int32_t levelNumber);
    // Raises OnSaveBegin, then writes the record (if there is one) as compact JSON. False if the
    // write failed; the record in memory stays current and is written again at the next save. The
    // first failure (a full or read-only disk) reports StorageProblem::CannotWrite.
    bool Save();
    // Called every frame with a clock in seconds: saves when a change is not on disk yet, at
    // most once per MinSaveInterval (a burst of changes is written together). After a failed
    // write it waits for the next change before it tries again.
    static constexpr double MinSaveInterval = 1.0;
    bool SaveIfDue(double now);
    bool IsDirty() const { return _dirty; }
    // True after a write of the file failed, until one succeeds.
    bool IsWriteFailing() const { return _writeFailing; }

    const std::string& SaveFilename() const { return _saveFilename; }

private:
    bool RequireRecord(const char* operation) const;

    std::string _saveFilename;
    std::optional<LevelsProgressData> _progress;
    LevelProgressData _scratch;  // what GetProgress gives before Load
    bool _writeBlocked = false;
    bool _dirty = false;
    bool _writeFailing = false;         // the last write failed
    bool _changedSinceFailure = false;  // a change came after that failure
    bool _hasSaved = false;
    double _lastSaveTime = 0.0;
};

}  // namespace tavik
