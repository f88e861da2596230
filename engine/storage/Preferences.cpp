/*
 * Keeps typed settings in a map that is filled from a JSON file on first access and written back
 * whole. Getters and setters load first, changes go through MarkChanged, and Save splits the map
 * into one section per kind, which Load merges again. Flags carry state between calls: _dirty
 * means memory is ahead of the disk, _writeBlocked bars writing, and _writeFailing with
 * _changedSinceFailure paces the retries of SaveIfDue. The static front finds the store for the
 * current data folder on each call.
 */
#include "engine/storage/Preferences.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/StorageFolders.h"
#include "engine/storage/StorageNotice.h"

namespace engine {
namespace {

constexpr size_t kMaxPrefsBytes = size_t(1) * 1024 * 1024;
// Load accepts exactly this number, so raising it makes the files already on disk start anew.
constexpr int kPrefsVersion = 1;

std::unique_ptr<PreferenceStore>& GlobalStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// "a/prefs.json" gives "a". A bare name and "/prefs.json" both give "", for which Save creates no
// folder.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The result points into the argument, so pass a string that outlives it, as _path does, not a
// temporary.
std::string_view NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

}  // namespace

PreferenceStore::PreferenceStore(std::string filePath) : _path(std::move(filePath)) {}

void PreferenceStore::EnsureLoaded() {
    if (_loaded) return;
    // Set before Load runs, because Load may call Save, which comes back here and would otherwise
    // load again without end.
    _loaded = true;
    Load();
}

void PreferenceStore::Load() {
    _values.clear();
    _dirty = false;
    _writeBlocked = false;
    FileReadResult file = ReadWholeFile(_path, kMaxPrefsBytes);
    // A missing file is the normal first run: the store is empty, clean and free to write.
    if (file.status == FileReadStatus::Missing) return;
    if (file.status == FileReadStatus::CannotOpen) {
        // Not damaged, only not ours to open: writing would replace the player's settings.
        _writeBlocked = true;
        Log::Error(
            Format("Preferences.Load: cannot open {0}; it is left untouched and nothing is saved to it this "
                   "session",
                   _path));
        StorageNotice::Report(StorageProblem::CannotWrite, NameOf(_path));
        return;
    }
    // The player is told once that (part of) their settings started anew.
    auto keepAside = [this] {
        StorageNotice::Report(StorageProblem::Reset, NameOf(_path));
        // If the damaged file stays in place, the next save would overwrite the only copy of it,
        // so writing is blocked.
        if (!KeepAsideBadFile(_path)) {
            _writeBlocked = true;
            Log::Error(Format(
                "Preferences.Load: {0} could not be kept aside; nothing is saved to it this session", _path));
            StorageNotice::Report(StorageProblem::CannotWrite, NameOf(_path));
        }
    };
    if (!file.Ok()) {
        Log::Error(Format("Preferences.Load: cannot read {0}; starting empty", _path));
        keepAside();
        return;
    }
    using nlohmann::json;
    // A NUL byte and a syntax error both end as a discarded value, which is not an object and so
    // fails the shape check below.
    json root = HoldsNulByte(file.bytes)
                    ? json(json::value_t::discarded)
                    : json::parse(StripUtf8Bom(file.bytes), nullptr, /*allow_exceptions=*/false);
    bool shapeOk = false;
    if (root.is_object()) {
        auto version = root.find("version");
        // The version must be a JSON integer: 1 passes, while 1.0 and "1" are refused.
        shapeOk = version != root.end() && version->is_number_integer() && *version == kPrefsVersion;
    }
    if (!shapeOk) {
        Log::Error(Format("Preferences.Load: {0} is not a preference file of version {1}; starting empty",
                          _path, kPrefsVersion));
        keepAside();
        return;
    }
    size_t dropped = 0;
    // An absent section is no error and counts nothing. One of the wrong kind counts as a single
    // drop, however much it holds.
    auto section = [&](const char* name) -> const json* {
        auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            ++dropped;
            return nullptr;
        }
        return &*it;
    };
    if (const json* ints = section("int")) {
        for (auto it = ints->begin(); it != ints->end(); ++it) {
            const json& v = it.value();
            bool fits = false;
            // Unsigned values are tested first because is_number_integer is true for them too, and
            // reading a huge one as int64_t could wrap into range: 18446744073709551615 would
            // become -1. Here 3000000000 exceeds 2147483647 and is dropped.
            if (v.is_number_unsigned())
                fits = v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
            else if (v.is_number_integer())
                fits = v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                       v.get<int64_t>() <= std::numeric_limits<int>::max();
            if (fits)
                _values[it.key()] = int(v.get<int64_t>());
            else
                ++dropped;
        }
    }
    if (const json* floats = section("float")) {
        for (auto it = floats->begin(); it != floats->end(); ++it) {
            const json& v = it.value();
            // The range is checked before narrowing, since converting a double beyond the float
            // range is undefined; 1e39 is dropped. A whole number such as 3 is accepted and
            // becomes 3.0f.
            if (v.is_number() && std::isfinite(v.get<double>()) &&
                std::fabs(v.get<double>()) <= double(std::numeric_limits<float>::max()))
                _values[it.key()] = float(v.get<double>());
            else
                ++dropped;
        }
    }
    // The sections share one map, so a key present in several keeps the value read last: string
    // over float over int.
    if (const json* strings = section("string")) {
        for (auto it = strings->begin(); it != strings->end(); ++it) {
            if (it.value().is_string())
                _values[it.key()] = it.value().get<std::string>();
            else
                ++dropped;
        }
    }
    if (dropped > 0) {
        // Keep the original beside, since the next save writes only what could be read.
        Log::Error(Format("Preferences.Load: {0} entries of {1} had the wrong kind and were dropped", dropped,
                          _path));
        keepAside();
        // Without this, Save would take the file for up to date and return without writing. If
        // keeping the original aside failed, Save still stops at _writeBlocked.
        _dirty = true;
        // The salvaged entries reach the disk at once: a crash before the next save would
        // otherwise leave no live file with them.
        Save();
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    EnsureLoaded();
    // The map's transparent comparator lets the view be looked up without building a string.
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    EnsureLoaded();
    // Storing the value a key already has still counts as a change and leads to a write.
    _values[std::string(key)] = value;
    MarkChanged();
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    EnsureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    // JSON has no NaN or infinity: the library would write null, and the next Load would drop that
    // entry as the wrong kind.
    if (!std::isfinite(value)) {
        Log::Error(Format("Preferences.SetFloat: cannot store a non-finite value under key = {0}", key));
        return;
    }
    _values[std::string(key)] = value;
    MarkChanged();
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    EnsureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    _values[std::string(key)] = std::string(value);
    MarkChanged();
}

bool PreferenceStore::HasKey(std::string_view key) {
    EnsureLoaded();
    return _values.find(key) != _values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto it = _values.find(key);
    // Deleting an absent key leaves the flags alone, so it causes no write.
    if (it == _values.end()) return;
    _values.erase(it);
    MarkChanged();
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    if (_values.empty()) return;
    _values.clear();
    MarkChanged();
}

void PreferenceStore::MarkChanged() {
    _dirty = true;
    _changedSinceFailure = true;
}

bool PreferenceStore::SaveIfDue(double now) {
    // Testing _loaded first keeps the per-frame call from reading the file when no setting has
    // been used yet.
    if (!_loaded || !_dirty || _writeBlocked) return false;
    // After a failed write (a full or read-only disk) the next change tries again, not the clock.
    if (_writeFailing && !_changedSinceFailure) return false;
    // The first timed save goes out at once. After one at 10.0, a change at 10.4 waits until 11.0.
    if (_hasTimedSave && now - _lastTimedSave < MinSaveInterval) return false;
    _hasTimedSave = true;
    // The time is taken before the attempt, so a failed write also uses up the interval. A direct
    // Save leaves this clock untouched.
    _lastTimedSave = now;
    return Save();
}

bool PreferenceStore::Save() {
    EnsureLoaded();
    // Tested before _writeBlocked, so a store with nothing to write reports success even when its
    // file may not be written.
    if (!_dirty) return true;
    if (_writeBlocked) return false;
    using nlohmann::json;
    json root = json::object();
    root["version"] = kPrefsVersion;
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [key, value] : _values) {
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            floats[key] = double(*f);
        else
            strings[key] = std::get<std::string>(value);
    }
    root["int"] = std::move(ints);
    root["float"] = std::move(floats);
    root["string"] = std::move(strings);
    // Texts that are not valid UTF-8 are written with replacement characters instead of failing.
    std::string text = root.dump(1, '\t', false, json::error_handler_t::replace);
    text.push_back('\n');
    std::string folder = FolderOf(_path);
    if ((!folder.empty() && !CreateDirectories(folder)) || !WriteFileAtomic(_path, text, 0600)) {
        // Cleared on each failure, not just the first, so SaveIfDue needs a fresh change before
        // every retry. A direct Save tries again regardless.
        _changedSinceFailure = false;
        if (!_writeFailing) {
            // The values stay in memory; the player is told once that progress is not being saved.
            _writeFailing = true;
            StorageNotice::Report(StorageProblem::CannotWrite, NameOf(_path));
        }
        return false;
    }
    _writeFailing = false;
    _dirty = false;
    return true;
}

// The path is worked out on each call, which is how a changed folder is noticed. The returned
// reference lasts only until the store is replaced or Reset, so do not keep it.
PreferenceStore& Preferences::Store() {
    std::unique_ptr<PreferenceStore>& store = GlobalStore();
    std::string path = storage::DataFolder() + "/" + FileName;
    if (store && store->FilePath() != path) {
        if (store->IsDirty())
            Log::Warning(
                Format("Preferences: the data folder changed; unsaved preferences of {0} are dropped",
                       store->FilePath()));
        store.reset();
    }
    if (!store) store = std::make_unique<PreferenceStore>(path);
    return *store;
}

void Preferences::Reset() { GlobalStore().reset(); }

}  // namespace engine
