/*
 * Keeps the level entries in memory and decides when they may reach the file. Load fills the
 * record and settles whether writing is allowed; until then the changing calls are refused.
 * SetProgress only marks the record dirty, and SaveIfDue later passes it to Save, which first lets
 * the OnSaveBegin handlers add their state. Those handlers can re-enter this class, so the order
 * of steps around Save matters.
 */
#include "core/persistence/LevelsProgressStore.h"

#include "core/persistence/SaveHelperJson.h"
#include "engine/base/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/StorageNotice.h"

namespace tavik {

LoadStatus LevelsProgressStore::Load() {
    LoadStatus status = LoadStatus::Missing;
    std::optional<LevelsProgressData> loaded =
        SaveHelper::LoadJson<LevelsProgressData>(_saveFilename, true, &status);
    // The record and both flags are set before the status is handled, because the Save for a
    // partial read needs a record and an unblocked file.
    _progress = loaded ? std::move(*loaded) : LevelsProgressData{};
    _writeBlocked = false;
    _dirty = false;
    if (status == LoadStatus::Inaccessible) {
        // Not damaged, only not ours to open: writing would replace the player's progress.
        _writeBlocked = true;
        engine::Log::Error(
            engine::Format("LevelsProgressService.Load: cannot open {0}; it is left untouched and "
                           "nothing is saved to it this session",
                           _saveFilename));
        engine::StorageNotice::Report(engine::StorageProblem::CannotWrite, _saveFilename);
    } else if (status == LoadStatus::Unreadable || status == LoadStatus::Partial) {
        engine::Log::Error(
            engine::Format(status == LoadStatus::Unreadable
                               ? "LevelsProgressService.Load: cannot read {0}; starting with an empty "
                                 "record"
                               : "LevelsProgressService.Load: {0} was read in part; the original is "
                                 "kept aside",
                           _saveFilename));
        // A partial read kept what it could; either way part of the player's progress starts anew.
        engine::StorageNotice::Report(engine::StorageProblem::Reset, _saveFilename);
        // The original must be moved aside before anything is saved, or the save would overwrite
        // it. If that fails, blocking writes preserves it.
        if (!engine::KeepAsideBadFile(SaveHelper::GetPath(_saveFilename))) {
            _writeBlocked = true;
            engine::Log::Error(
                engine::Format("LevelsProgressService.Load: {0} could not be kept aside; nothing is "
                               "saved to it this session",
                               _saveFilename));
            engine::StorageNotice::Report(engine::StorageProblem::CannotWrite, _saveFilename);
        } else if (status == LoadStatus::Partial) {
            // The salvaged entries reach the disk at once: a crash before the next save would
            // otherwise leave no live file with them.
            Save();
        }
    }
    return status;
}

bool LevelsProgressStore::RequireRecord(const char* operation) const {
    if (_progress) return true;
    // Starting a record here and saving it would replace the player's file before it was read.
    engine::Log::Error(
        engine::Format("LevelsProgressService.{0}: the record is not loaded yet; ignored", operation));
    return false;
}

bool LevelsProgressStore::IsExistProgress(int32_t levelNumber, LevelProgressType progressType) const {
    if (!_progress) return false;
    // Looks past the first entry of the level, so with duplicates a later one in the wanted state
    // also counts.
    for (const LevelProgressData& entry : _progress->Levels)
        if (entry.l == levelNumber && entry.ProgressType() == progressType) return true;
    return false;
}

LevelProgressData& LevelsProgressStore::GetProgress(int32_t levelNumber,
                                                    const LevelProgressData* defaultValue, bool withSave) {
    if (!RequireRecord("GetProgress")) {
        // Each refused call overwrites the same scratch entry, so an earlier reference then shows
        // the new content.
        _scratch = defaultValue ? *defaultValue : LevelProgressData(levelNumber);
        return _scratch;
    }
    for (LevelProgressData& entry : _progress->Levels)
        if (entry.l == levelNumber) return entry;
    // Appended before Save: a handler that calls SetProgress for this level then finds the entry,
    // which ends the nesting instead of creating and saving again.
    _progress->Levels.push_back(defaultValue ? *defaultValue : LevelProgressData(levelNumber));
    size_t index = _progress->Levels.size() - 1;
    if (withSave) Save();  // OnSaveBegin handlers may add entries: find ours again by index
    return _progress->Levels[index];
}

void LevelsProgressStore::SetProgress(int32_t levelNumber, std::string customStr, LevelProgressType type) {
    if (!RequireRecord("SetProgress")) return;
    LevelProgressData& entry = GetProgress(levelNumber, nullptr, true);
    entry.SetCustomStr(std::move(customStr));
    entry.SetProgressType(type);
    // Set after GetProgress, whose Save for a new entry would clear the mark while the new text
    // and state are not yet written.
    _dirty = true;
    _changedSinceFailure = true;
}

void LevelsProgressStore::ResetProgress(int32_t levelNumber) {
    if (!RequireRecord("ResetProgress")) return;
    LevelProgressData& entry = GetProgress(levelNumber, nullptr, true);
    entry.SetProgressType(LevelProgressType::None);
    entry.SetCustomStr(std::string());
    Save();
}

bool LevelsProgressStore::Save() {
    // Raised even when nothing can be written. Changes made by the handlers go into this same
    // write, which then clears their dirty mark.
    OnSaveBegin();
    if (!_progress || _writeBlocked) return false;
    if (!SaveHelper::SaveJson(*_progress, _saveFilename, true, true)) {
        // _dirty stays set on failure, but SaveIfDue holds back until SetProgress raises this flag
        // again.
        _changedSinceFailure = false;
        // One notice per run of failures; a successful write arms it again.
        if (!_writeFailing) {
            _writeFailing = true;
            engine::StorageNotice::Report(engine::StorageProblem::CannotWrite, _saveFilename);
        }
        return false;
    }
    _writeFailing = false;
    _dirty = false;
    return true;
}

bool LevelsProgressStore::SaveIfDue(double now) {
    if (!_dirty || !_progress || _writeBlocked) return false;
    // After a failed write the next change tries again, not the clock.
    if (_writeFailing && !_changedSinceFailure) return false;
    // _hasSaved lets the first save through whatever the clock reads. After a save at 10.0, a
    // change at 10.4 waits (0.4 < 1.0) and is written from 11.0 on.
    if (_hasSaved && now - _lastSaveTime < MinSaveInterval) return false;
    _hasSaved = true;
    // Noted before the attempt, so a failed write also starts the interval.
    _lastSaveTime = now;
    return Save();
}

}  // namespace tavik
