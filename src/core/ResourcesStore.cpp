/*
 * Keeps numeric player resources in one in-memory record backed by a save file, and announces
 * changes through events. Start has to run first: until the record is loaded, changes are refused
 * with a log line and reads return the caller's default. A change goes to the record, then to the
 * file unless the caller defers saving, then to the subscribers. Text resources take a separate
 * path through the engine preferences and need no loaded record.
 */
#include "core/ResourcesStore.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Preferences.h"

namespace tavik {

LoadStatus ResourcesStore::Load() {
    LoadStatus status = LoadStatus::Missing;
    std::optional<UserData> loaded = SaveHelper::Load<UserData>(_filename, &status);
    // Taken before _userData is replaced, since the new record does not carry this pointer; the
    // Init call at the end hands it over.
    const ResourcesConfig* config = _userData.Config();
    if (loaded) {
        _userData = std::move(*loaded);
    } else {
        _userData = UserData{};
        if (status != LoadStatus::Missing) {
            // Without this the first save of the session would overwrite the player's file.
            std::string path = SaveHelper::GetPath(_filename);
            engine::Log::Error(engine::Format("ResourcesService.Init: cannot read {0}; keeping it as {1} and "
                                              "starting with an empty record",
                                              _filename, engine::BadFilePath(_filename)));
            engine::KeepAsideBadFile(path);
        }
    }
    _userData.Init(config);
    _hasRecord = true;
    return status;
}

void ResourcesStore::Start(const ResourcesConfig* config, bool needTestLevel, int testLevelNumber) {
    Load();
    // Not saved on its own; the save that counts the session at the end of Start covers it.
    if (needTestLevel) _userData.SetResource(LevelKey, double(testLevelNumber));
    if (config) _userData.Init(config);
    else engine::Log::Error("ResourcesService.Init: _resourcesConfig is null");
    // A stored count of 4 becomes 5 and is written at once.
    SetResource(UserData::SESSIONS, GetResourceValue(UserData::SESSIONS, 0) + 1, true);
}

bool ResourcesStore::RequireRecord(const char* operation) const {
    if (_hasRecord) return true;
    // Creating a record here and saving it would replace the player's file before it was read.
    engine::Log::Error(engine::Format("ResourcesService.{0}: the record is not loaded yet; ignored", operation));
    return false;
}

double ResourcesStore::GetResourceValue(std::string_view id, int defaultValue) {
    if (!_hasRecord) return defaultValue;
    return _userData.GetResourceData(id, defaultValue).Value;
}

// Converting a NaN or out-of-range double to int is undefined, so NaN gives 0 and large amounts
// stop at the int limits: 3e9 gives 2147483647. Other values lose their fraction, so 3.9 gives 3.
int ResourcesStore::GetResourceValueInt(std::string_view id, int defaultValue) {
    double value = GetResourceValue(id, defaultValue);
    if (std::isnan(value)) return 0;
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);
}

void ResourcesStore::SetResource(std::string_view id, double value, bool needSave) {
    if (!RequireRecord("SetResource")) return;
    _userData.SetResource(id, value);
    if (needSave) Save();
    OnUserUpdate(std::string(id), value, nullptr);
}

void ResourcesStore::SetResource(std::string_view id, bool value) { SetResource(id, value ? 1.0 : 0.0, true); }

void ResourcesStore::ChangeResource(std::string_view id, double value, engine::RectTransform* fromTransform) {
    if (!RequireRecord("ChangeResource")) return;
    double newValue = _userData.ChangeResource(id, value);
    Save();
    std::string key(id);
    // This event carries the change and the next one the resulting amount: if a change of -3
    // leaves 7, subscribers get -3 and then 7.
    OnChangeResource(key, value, fromTransform);
    OnUserUpdate(key, newValue, fromTransform);
}

void ResourcesStore::DeleteResource(std::string_view id) {
    if (!RequireRecord("DeleteResource")) return;
    _userData.DeleteResource(id);
    Save();
    if (OnUserUpdate.HasSubscribers()) {
        // Read again after the deletion, so subscribers receive what a reader would now get.
        double value = GetResourceValue(id, 0);
        OnUserUpdate(std::string(id), value, nullptr);
    }
}

void ResourcesStore::SetResource(std::string_view id, std::string_view value) {
    engine::Preferences::SetString(id, value);
}

std::string ResourcesStore::GetResourceValueString(std::string_view id) { return engine::Preferences::GetString(id); }

bool ResourcesStore::Save() {
    // Stops an empty record from replacing the file before Load has read it.
    if (!_hasRecord) return false;
    return SaveHelper::Save(_userData, _filename);
}

}  // namespace tavik
