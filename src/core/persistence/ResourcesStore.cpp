/*
 * Keeps numeric values by id in one record in memory and writes it whole to a live file and a
 * backup. Until Load has set _hasRecord, reads give the caller's default and changes are refused.
 * A change goes into _userData; Save then puts the last good state (_onDisk) in the backup and the
 * new one in the live file, and only after that do the change events go out. When Load sets
 * _writeBlocked, Save does nothing, but changes and events carry on in memory. Text values bypass
 * the record and go to the preference store.
 */
#include "core/persistence/ResourcesStore.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/StorageNotice.h"

namespace tavik {

LoadStatus ResourcesStore::Load() {
    LoadStatus status = LoadStatus::Missing;
    std::optional<UserData> loaded = SaveHelper::Load<UserData>(_filename, &status);
    // The assignments below replace the whole record, so its config pointer is taken first and
    // attached again by Init at the end.
    const ResourcesConfig* config = _userData.Config();
    _writeBlocked = false;
    _onDisk.reset();
    if (loaded) {
        _userData = std::move(*loaded);
        // Copied before Init and MendValues run, so it holds what the file really contains.
        _onDisk = _userData;
    } else {
        _userData = UserData{};
        if (status == LoadStatus::Inaccessible) {
            // Not damaged, only not ours to open (another user's file, a folder in its place):
            // writing would replace the player's record with an empty one.
            _writeBlocked = true;
            engine::Log::Error(
                engine::Format("ResourcesService.Init: cannot open {0}; it is left untouched and "
                               "nothing is saved to it this session",
                               _filename));
            engine::StorageNotice::Report(engine::StorageProblem::CannotWrite, _filename);
        } else if (status != LoadStatus::Missing) {
            // Without this the first save of the session would overwrite the player's file.
            engine::Log::Error(engine::Format("ResourcesService.Init: cannot read {0}", _filename));
            // If the damaged file cannot be moved aside, the next save would replace the only copy
            // of it, so writing stops; the backup is still read and used in memory.
            if (!engine::KeepAsideBadFile(SaveHelper::GetPath(_filename))) {
                _writeBlocked = true;
                engine::Log::Error(
                    engine::Format("ResourcesService.Init: {0} could not be kept aside; nothing is "
                                   "saved to it this session",
                                   _filename));
                engine::StorageNotice::Report(engine::StorageProblem::CannotWrite, _filename);
            }
            // A separate status, so the caller still gets the live file's result even when the
            // backup is restored.
            LoadStatus backupStatus = LoadStatus::Missing;
            std::optional<UserData> backup = SaveHelper::Load<UserData>(BackupFilename(), &backupStatus);
            if (backup) {
                engine::Log::Warning(
                    engine::Format("ResourcesService.Init: using the previous copy {0}", BackupFilename()));
                _userData = std::move(*backup);
                _onDisk = _userData;
                engine::StorageNotice::Report(engine::StorageProblem::Restored, _filename);
            } else {
                engine::Log::Error(engine::Format(
                    "ResourcesService.Init: the previous copy {0} is {1}; starting with "
                    "an empty record",
                    BackupFilename(), backupStatus == LoadStatus::Missing ? "missing" : "unreadable too"));
                engine::StorageNotice::Report(engine::StorageProblem::Reset, _filename);
            }
        }
    }
    _userData.Init(config);
    MendValues();
    _hasRecord = true;
    return status;
}

// Repairs the record in memory only; the next save carries the result to the file. A "level" of
// 0.5 or infinity becomes 1 and a NaN "coin" becomes 0, but a "coin" of -3 stays, since balances
// may be negative.
void ResourcesStore::MendValues() {
    for (ResourceData& entry : _userData.Resources) {
        const double was = entry.Value;
        if (entry.Id == LevelKey) {
            if (!std::isfinite(entry.Value) || entry.Value < 1.0) entry.Value = 1.0;
        } else if (!std::isfinite(entry.Value)) {
            entry.Value = 0.0;
        }
        if (!(entry.Value == was))
            engine::Log::Error(
                engine::Format("ResourcesService.Init: stored \"{0}\" = {1} cannot be right; using {2}",
                               engine::LogValue(entry.Id), was, entry.Value));
    }
}

bool ResourcesStore::IsStorableId(std::string_view id) {
    return !id.empty() && id.size() <= BinaryRecord<UserData>::MaxTextBytes && engine::IsValidUtf8(id);
}

bool ResourcesStore::RequireStorableId(std::string_view id, const char* operation) {
    if (IsStorableId(id)) return true;
    // The file could not be read back with such an id in it (an empty one names nothing).
    engine::Log::Error(
        engine::Format("ResourcesService.{0}: the id is empty, longer than {1} bytes or not UTF-8; ignored",
                       operation, BinaryRecord<UserData>::MaxTextBytes));
    return false;
}

void ResourcesStore::Start(const ResourcesConfig* config, bool needTestLevel, int testLevelNumber) {
    Load();
    if (needTestLevel) _userData.SetResource(LevelKey, double(testLevelNumber));
    if (config)
        _userData.Init(config);
    else
        engine::Log::Error("ResourcesService.Init: _resourcesConfig is null");
    // Comes after Load and Init, so the count continues from the file or a configured default: a
    // stored 4 becomes 5.
    SetResource(UserData::SESSIONS, GetResourceValue(UserData::SESSIONS, 0) + 1, true);
}

bool ResourcesStore::RequireRecord(const char* operation) const {
    if (_hasRecord) return true;
    // Creating a record here and saving it would replace the player's file before it was read.
    engine::Log::Error(
        engine::Format("ResourcesService.{0}: the record is not loaded yet; ignored", operation));
    return false;
}

double ResourcesStore::GetResourceValue(std::string_view id, int defaultValue) {
    if (!_hasRecord) return defaultValue;
    // GetResourceData would create an entry, and one with such an id would make the saved file
    // unreadable, so the lookup is done by hand here.
    if (!IsStorableId(id)) {
        for (const ResourceData& entry : _userData.Resources)
            if (entry.Id == id) return entry.Value;
        return _userData.GetResourceDefaultValue(id, defaultValue);
    }
    return _userData.GetResourceData(id, defaultValue).Value;
}

int ResourcesStore::GetResourceValueInt(std::string_view id, int defaultValue) {
    double value = GetResourceValue(id, defaultValue);
    // NaN fails every ordered comparison, so it is caught before the range checks; converting it
    // or an out-of-range double to int is undefined. 2.9 gives 2, -2.9 gives -2 and 3e9 gives
    // 2147483647.
    if (std::isnan(value)) return 0;
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);
}

void ResourcesStore::SetResource(std::string_view id, double value, bool needSave) {
    if (!RequireRecord("SetResource") || !RequireStorableId(id, "SetResource")) return;
    _userData.SetResource(id, value);
    if (needSave) Save();
    OnUserUpdate(std::string(id), value, nullptr);
}

void ResourcesStore::SetResource(std::string_view id, bool value) {
    SetResource(id, value ? 1.0 : 0.0, true);
}

void ResourcesStore::ChangeResource(std::string_view id, double value, engine::RectTransform* fromTransform) {
    if (!RequireRecord("ChangeResource") || !RequireStorableId(id, "ChangeResource")) return;
    // With "coin" at 10 and a change of 5, OnChangeResource gets 5 and OnUserUpdate gets 15. A
    // failed save does not hold back the events, since the record in memory has changed.
    double newValue = _userData.ChangeResource(id, value);
    Save();
    std::string key(id);
    OnChangeResource(key, value, fromTransform);
    OnUserUpdate(key, newValue, fromTransform);
}

void ResourcesStore::DeleteResource(std::string_view id) {
    // The id itself is not checked, because a delete puts no id into the file.
    if (!RequireRecord("DeleteResource")) return;
    _userData.DeleteResource(id);
    Save();
    if (OnUserUpdate.HasSubscribers()) {
        double value = GetResourceValue(id, 0);
        OnUserUpdate(std::string(id), value, nullptr);
    }
}

void ResourcesStore::SetResource(std::string_view id, std::string_view value) {
    engine::Preferences::SetString(id, value);
}

std::string ResourcesStore::GetResourceValueString(std::string_view id) {
    return engine::Preferences::GetString(id);
}

// After saves of A, B and C the live file holds C and the backup holds B. The first save after a
// missing file has no _onDisk yet, so it leaves the backup alone.
bool ResourcesStore::Save() {
    if (!_hasRecord || _writeBlocked) return false;
    // The previous good file first, by the same atomic path: a live file damaged later still
    // leaves the state of one save before.
    // A backup that cannot be written is logged by the helper; the live save goes on.
    if (_onDisk) (void)SaveHelper::Save(*_onDisk, BackupFilename());
    if (!SaveHelper::Save(_userData, _filename)) {
        // Every change saves again, so the next one retries; the player is told once.
        if (!_writeFailing) {
            _writeFailing = true;
            engine::StorageNotice::Report(engine::StorageProblem::CannotWrite, _filename);
        }
        return false;
    }
    _writeFailing = false;
    // Updated only after a successful write: after a failure the live file still holds the older
    // state, and _onDisk must match it for the next backup.
    _onDisk = _userData;
    OnSaved(*_onDisk);
    return true;
}

}  // namespace tavik
