#pragma once
// The live level-progress record and its file (default "LevelsProgressData.json" in the save
// folder, compact JSON, UTF-8 with a byte-order mark). The level progress service component wraps
// one of these: it calls Load at start and Save when the application is paused or quits.
// Main thread only.
#include <optional>
#include <string>

#include "core/LevelsProgressData.h"
#include "engine/core/Event.h"

namespace tavik {

class LevelsProgressStore {
public:
    static constexpr std::string_view DefaultFilename = "LevelsProgressData.json";

    // Raised at the start of every Save, before the file is written; subscribers may call
    // SetProgress to put their current state in.
    engine::Event<> OnSaveBegin;

    explicit LevelsProgressStore(std::string saveFilename = std::string(DefaultFilename))
        : _saveFilename(std::move(saveFilename)) {}

    // Reads the file. Missing: an empty record, silently. Unreadable: the file is kept as
    // "<name>.bad" with a log line and the record starts empty. Partly readable (entries or members
    // of the wrong kind): the readable entries are kept, and the original file is kept aside too,
    // since the next save writes only what could be read.
    LoadStatus Load();
    bool HasRecord() const { return _progress.has_value(); }
    const LevelsProgressData* GetData() const { return _progress ? &*_progress : nullptr; }

    // True when some entry has this level number and this state.
    bool IsExistProgress(int32_t levelNumber, LevelProgressType progressType) const;
    // The first entry of `levelNumber`; if none, appends `defaultValue` when given (unchanged,
    // whatever level number it carries) or a fresh entry, and saves at once when `withSave`.
    // The reference is valid until the next entry is created. Before Load, a record is started
    // empty (with a log line).
    LevelProgressData& GetProgress(int32_t levelNumber, const LevelProgressData* defaultValue = nullptr,
                                   bool withSave = true);
    // GetProgress(levelNumber, none, true), then sets the text and the state, without saving.
    void SetProgress(int32_t levelNumber, std::string customStr, LevelProgressType type);
    // GetProgress(levelNumber, none, true), sets None and an empty text, then saves.
    void ResetProgress(int32_t levelNumber);
    // Raises OnSaveBegin, then writes the record (if there is one) as compact JSON. False if the
    // write failed; the record in memory stays current and is written again at the next save.
    bool Save();

    const std::string& SaveFilename() const { return _saveFilename; }

private:
    std::string _saveFilename;
    std::optional<LevelsProgressData> _progress;
};

}  // namespace tavik
