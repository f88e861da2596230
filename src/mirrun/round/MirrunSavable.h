#pragma once
// MirrunSavable: the savable of a level round (Game::_savable). It writes the round's state
// (RoundSave) into the progress entry of its level with the Started mark, so the main menu offers
// "Continue" and the round can be rebuilt from it. Written at every level-progress save
// (OnSaveBegin, through ASavable) and whenever the round asks (Save); only while the round is
// played, so the entry keeps the last playable position when the round is lost. The level
// progress service writes the file at most once a second after a change (its Update).
//
// Clear: the round is over for good (a win, or a lost round left): the entry is reset (None, no
// text) and nothing is written any more. Flush: the entry goes to disk now.
// The service outlives the round; the round owns this savable and outlives it.
#include <cstdint>

#include "game/RoundModules.h"

namespace tavik::mirrun {

class MirrunGame;

class MirrunSavable final : public ASavable {
public:
    MirrunSavable(int32_t levelNumber, LevelsProgressService* levelsProgressService, const MirrunGame& game);
    ~MirrunSavable() override;

    void Save() override;
    void Clear();
    void Flush();
    bool IsCleared() const { return _cleared; }

private:
    const MirrunGame& _game;
    bool _cleared = false;
    bool _saving = false;  // a save raised from inside one of ours
};

}  // namespace tavik::mirrun
