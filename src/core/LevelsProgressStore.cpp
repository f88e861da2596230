/*
 * Keeps the progress record of the levels in memory and moves it to and from a JSON file. Load
 * fills the record, GetProgress finds an entry by level number or appends one, and the setters
 * edit the entry it returns. Save first lets OnSaveBegin contribute, then writes the whole record.
 */
#include "core/LevelsProgressStore.h"

#include "core/SaveHelperJson.h"
#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"

namespace tavik {

LoadStatus LevelsProgressStore::Load() {
    LoadStatus status = LoadStatus::Missing;
    std::optional<LevelsProgressData> loaded = SaveHelper::LoadJson<LevelsProgressData>(_saveFilename, true, &status);
    // The record is set whatever the outcome, so after Load a missing file looks like an empty
    // list rather than an unloaded record.
    _progress = loaded ? std::move(*loaded) : LevelsProgressData{};
    // Missing is a normal first start and is not logged. In the other two cases the file is put
    // aside here, before a later Save writes to the same name; a partial read still keeps what was
    // loaded.
    if (status == LoadStatus::Unreadable || status == LoadStatus::Partial) {
        engine::Log::Error(engine::Format(status == LoadStatus::Unreadable
                                              ? "LevelsProgressService.Load: cannot read {0}; keeping it as {1} and "
                                                "starting with an empty record"
                                              : "LevelsProgressService.Load: {0} was read in part; keeping the "
                                                "original as {1}",
                                          _saveFilename, engine::BadFilePath(_saveFilename)));
        engine::KeepAsideBadFile(SaveHelper::GetPath(_saveFilename));
    }
    return status;
}

bool LevelsProgressStore::IsExistProgress(int32_t levelNumber, LevelProgressType progressType) const {
    if (!_progress) return false;
    // Both level and type must match, and nothing is created, unlike GetProgress.
    for (const LevelProgressData& entry : _progress->Levels)
        if (entry.l == levelNumber && entry.ProgressType() == progressType) return true;
    return false;
}

LevelProgressData& LevelsProgressStore::GetProgress(int32_t levelNumber, const LevelProgressData* defaultValue,
                                                    bool withSave) {
    if (!_progress) {
        engine::Log::Error("LevelsProgressService.GetProgress: the record is not loaded yet; starting it empty");
        _progress.emplace();
    }
    // The returned reference points into the vector: a later call that appends an entry can
    // invalidate it, so don't hold it across calls.
    for (LevelProgressData& entry : _progress->Levels)
        if (entry.l == levelNumber) return entry;
    // The default is copied with its own l, which must equal levelNumber for the next lookup to
    // find it.
    _progress->Levels.push_back(defaultValue ? *defaultValue : LevelProgressData(levelNumber));
    size_t index = _progress->Levels.size() - 1;
    if (withSave) Save();  // OnSaveBegin handlers may add entries: find ours again by index
    return _progress->Levels[index];
}

// GetProgress saves only when it has to create the entry, and before the values below are set.
// They stay in memory until the next Save.
void LevelsProgressStore::SetProgress(int32_t levelNumber, std::string customStr, LevelProgressType type) {
    LevelProgressData& entry = GetProgress(levelNumber, nullptr, true);
    entry.SetCustomStr(std::move(customStr));
    entry.SetProgressType(type);
}

void LevelsProgressStore::ResetProgress(int32_t levelNumber) {
    LevelProgressData& entry = GetProgress(levelNumber, nullptr, true);
    entry.SetProgressType(LevelProgressType::None);
    entry.SetCustomStr(std::string());
    // Needed because the save inside GetProgress, if it happened, came before the two resets.
    Save();
}

bool LevelsProgressStore::Save() {
    // Runs before the check and the write, so entries added by handlers are saved too; without a
    // record nothing is written.
    OnSaveBegin();
    if (!_progress) return false;
    return SaveHelper::SaveJson(*_progress, _saveFilename, true, true);
}

}  // namespace tavik
