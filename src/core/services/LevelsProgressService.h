#pragma once
// LevelsProgressService: the service component around LevelsProgressStore (per level: started or
// done, and a free text a round stores its state in). Init loads "LevelsProgressData.json"; the
// record is saved when the application is paused or quits, by the store whenever an entry is
// created or reset, and within a second of any other change. OnSaveBegin is raised at the start
// of every save. Main thread only.
#include <string>

#include "core/persistence/LevelsProgressStore.h"
#include "core/services/BaseService.h"

namespace tavik {

class LevelsProgressService : public BaseService {
public:
    // Authored with the scene, before Init; "LevelsProgressData.json" by default.
    void SetSaveFilename(std::string filename) { _store = LevelsProgressStore(std::move(filename)); }

    void Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) override;

    bool IsExistProgress(int32_t levelNumber, LevelProgressType type) const {
        return _store.IsExistProgress(levelNumber, type);
    }
    LevelProgressData& GetProgress(int32_t levelNumber, const LevelProgressData* defaultValue = nullptr,
                                   bool withSave = true) {
        return _store.GetProgress(levelNumber, defaultValue, withSave);
    }
    void SetProgress(int32_t levelNumber, std::string customStr, LevelProgressType type) {
        _store.SetProgress(levelNumber, std::move(customStr), type);
    }
    void ResetProgress(int32_t levelNumber) { _store.ResetProgress(levelNumber); }
    bool Save() { return _store.Save(); }

    // Raised at the start of every save, before the file is written.
    engine::Event<>& OnSaveBegin() { return _store.OnSaveBegin; }
    LevelsProgressStore& Store() { return _store; }

protected:
    // Writes a change soon after it happened (at most once a second).
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    LevelsProgressStore _store;
};

}  // namespace tavik
