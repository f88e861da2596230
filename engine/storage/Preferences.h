#pragma once
// The key-value preference store: small settings (switches, the chosen language, a date) that
// survive restarts.
//
// A key holds one int, float or string; reading it as another kind gives the caller's default.
// Values live in memory; Save() writes them all to one small JSON file ("prefs.json" in the
// persistent data folder) through an atomic write. The app calls Preferences::Save() when it is
// paused and when it quits, and SaveIfDue every frame so that a change reaches the disk within a
// second; nothing is written by a Set alone. The file is read on first use. A file that cannot be
// read is kept aside as "prefs.json.bad" (or the next free ".bad.<n>", with a log line) and the
// store starts empty; entries of the wrong kind are dropped one by one, keeping the rest, and the
// salvaged store is written at once. A file that is there but cannot be opened (another user's,
// a folder in its place) is left untouched and never written (one log line).
//
// Main thread only. Nothing throws.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    // Bound to the file at `filePath`; nothing is read until the first access.
    explicit PreferenceStore(std::string filePath);

    int GetInt(std::string_view key, int defaultValue = 0);
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.f);
    // A NaN or infinite value cannot be stored: logged and ignored.
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store if it changed since it was read or last saved (creating the folder).
    // Returns true if the file is up to date afterwards; on failure the values stay in memory, and
    // the first failure reports StorageProblem::CannotWrite (the file's log line comes from the
    // writer, once per file).
    bool Save();
    // Save when there is a change to write, at most once per MinSaveInterval seconds of `now` (a
    // clock in seconds), so a burst of changes is written together. After a failed write it waits
    // for the next change before it tries again (so the store heals when space comes back, without
    // trying every second meanwhile). True when it wrote.
    static constexpr double MinSaveInterval = 1.0;
    bool SaveIfDue(double now);
    // False after Load found a file it may not open or keep aside: nothing is written.
    bool CanWrite() const { return !_writeBlocked; }

    const std::string& FilePath() const { return _path; }
    bool IsDirty() const { return _dirty; }
    // True after a write of the file failed, until one succeeds.
    bool IsWriteFailing() const { return _writeFailing; }

private:
    using Value = std::variant<int, float, std::string>;
    void EnsureLoaded();
    void Load();
    void MarkChanged();

    std::string _path;
    std::map<std::string, Value, std::less<>> _values;
    bool _loaded = false;
    bool _dirty = false;
    bool _writeBlocked = false;
    bool _writeFailing = false;         // the last write failed
    bool _changedSinceFailure = false;  // a change came after that failure
    bool _hasTimedSave = false;
    double _lastTimedSave = 0.0;
};

// The process-wide store in Application::PersistentDataPath()/prefs.json.
class Preferences {
public:
    static constexpr const char* FileName = "prefs.json";

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    static bool SaveIfDue(double now) { return Store().SaveIfDue(now); }

    // The store for the current persistent data folder. If that folder changed since the store was
    // made, a new store is bound to it (unsaved changes of the old one are dropped with a warning).
    static PreferenceStore& Store();
    // Drops the in-memory store without saving; the next access reads the file again (tests).
    static void Reset();
};

}  // namespace engine
