#pragma once
// The live keeper of the player's resources: the UserData record, its file "ResourcesSave.dat" in
// the save folder, configured defaults and the two change events. The resources service component
// wraps one of these; everything here works without the object model.
//
// Every change that saves writes the whole record before the events are raised, so a subscriber
// that reads the value or the file sees the new state. Events are raised synchronously in
// subscription order; a subscriber that changes a resource causes a nested save and nested events.
// Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "core/persistence/UserData.h"
#include "engine/base/Event.h"

namespace engine {
class RectTransform;
}

namespace tavik {

class ResourcesStore {
public:
    static constexpr std::string_view CoinKey = "coin";
    static constexpr std::string_view LevelKey = "level";
    static constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
    static constexpr std::string_view FILENAME = "ResourcesSave.dat";

    // (id, amount added, source transform): raised by ChangeResource. The source is the screen
    // object a gain flies from; it may be null and is valid only during the call.
    engine::Event<const std::string&, double, engine::RectTransform*> OnChangeResource;
    // (id, resulting value, source transform): raised after every set, change or delete.
    engine::Event<const std::string&, double, engine::RectTransform*> OnUserUpdate;
    // (the record as the file now holds it): raised after each successful write of the file,
    // before the change's other events.
    engine::Event<const UserData&> OnSaved;

    explicit ResourcesStore(std::string filename = std::string(FILENAME)) : _filename(std::move(filename)) {}

    // The start of the service: loads the record (Load), sets "level" to `testLevelNumber` in
    // memory when `needTestLevel`, attaches `config` (not owned; it must outlive the store) or logs
    // "ResourcesService.Init: _resourcesConfig is null", then adds one to "sessions" and saves.
    void Start(const ResourcesConfig* config, bool needTestLevel = false, int testLevelNumber = 1);
    // Reads the file. Missing: a new empty record. Present but damaged: the file is kept as
    // "<name>.bad" (or the next free ".bad.<n>") so the next save cannot destroy what the player
    // had, and the previous good copy "<name>.bak" is used when it is sound (logged); only when
    // both are unreadable a new empty record is used. Present but not openable (another user's
    // file, a folder in its place): left untouched and never written this session (one log
    // line); the session runs on an empty record. Values that cannot mean what they stand for are
    // mended with a log line: a "level" below 1 or not finite becomes 1, another value that is
    // not finite becomes 0. Returns what the reader found in the live file.
    LoadStatus Load();
    // The second copy: at each save the previous good file is written here first.
    std::string BackupFilename() const { return _filename + ".bak"; }
    // False after Load found a file it may not open: nothing is written this session.
    bool CanWrite() const { return !_writeBlocked; }
    // An id the file can hold: 1 to BinaryRecord<UserData>::MaxTextBytes bytes of UTF-8. Reads of
    // any other id give the default and create nothing; writes of one are refused (logged).
    static bool IsStorableId(std::string_view id);

    bool HasRecord() const { return _hasRecord; }
    const UserData& GetUserData() const { return _userData; }

    // The value of `id`, creating the entry (configured default first, then `defaultValue`) if it
    // is missing. Without a record (before Start): `defaultValue`, creating nothing.
    double GetResourceValue(std::string_view id, int defaultValue);
    // GetResourceValue truncated toward zero, clamped to the 32-bit range (NaN gives 0).
    int GetResourceValueInt(std::string_view id, int defaultValue);
    // Sets the value (creating the entry), saves when `needSave`, then raises OnUserUpdate(id,
    // value, null). No OnChangeResource.
    void SetResource(std::string_view id, double value, bool needSave = true);
    // 1 for true, 0 for false, saved.
    void SetResource(std::string_view id, bool value);
    // Adds `value` (may be negative; balances may go below zero), saves, raises
    // OnChangeResource(id, value, from) and then OnUserUpdate(id, new value, from).
    void ChangeResource(std::string_view id, double value, engine::RectTransform* fromTransform = nullptr);
    // Removes the first entry with that id and saves; then, if anyone listens to OnUserUpdate,
    // reads the value back (which creates a fresh entry with the default, stored with the next
    // save) and raises OnUserUpdate(id, that value, null).
    void DeleteResource(std::string_view id);
    std::string GetResourceSprite(std::string_view id) const { return _userData.GetResourceSprite(id); }
    // "sessions", truncated.
    int GetSessions() { return GetResourceValueInt(UserData::SESSIONS, 0); }

    // Text resources live in the preference store under their own id, never in the record.
    // (The const char* overload keeps a string literal from choosing the bool overload.)
    static void SetResource(std::string_view id, std::string_view value);
    static void SetResource(std::string_view id, const char* value) {
        SetResource(id, std::string_view(value));
    }
    static std::string GetResourceValueString(std::string_view id);

    // Writes the record to the file (nothing without a record). False if the write failed; the
    // record in memory stays current either way. The first failure (a full or read-only disk)
    // reports StorageProblem::CannotWrite; every later change saves, so the file heals with the
    // first change after space comes back.
    bool Save();
    // True after a write of the file failed, until one succeeds.
    bool IsWriteFailing() const { return _writeFailing; }

    const std::string& Filename() const { return _filename; }

private:
    bool RequireRecord(const char* operation) const;
    // False (logged) for an id the file could not hold.
    static bool RequireStorableId(std::string_view id, const char* operation);
    void MendValues();

    std::string _filename;
    UserData _userData;
    bool _hasRecord = false;
    bool _writeBlocked = false;
    bool _writeFailing = false;
    // The record as the live file holds it (when known to be sound): the next save writes it to
    // the second copy before the live file is replaced.
    std::optional<UserData> _onDisk;
};

}  // namespace tavik
