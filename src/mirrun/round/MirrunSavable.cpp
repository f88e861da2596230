/*
 * Keeps a level's progress entry in step with its round: Save replaces the entry while the round
 * is in play, Flush also has the service save it, and Clear resets it and turns later calls into
 * no-ops.
 */
#include "mirrun/round/MirrunSavable.h"

#include "core/services/LevelsProgressService.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/round/RoundSave.h"

namespace tavik::mirrun {

MirrunSavable::MirrunSavable(int32_t levelNumber, LevelsProgressService* levelsProgressService,
                             const MirrunGame& game)
    : ASavable(levelNumber, levelsProgressService), _game(game) {}

MirrunSavable::~MirrunSavable() { Unsubscribe(); }

void MirrunSavable::Save() {
    if (_cleared || _saving || !_levelsProgressService || _game.GameState != GameStateType::Play) return;
    // Creating the entry saves the record, which asks every savable for its state again.
    _saving = true;
    _levelsProgressService->SetProgress(_levelNumber, RoundSave::Of(_game).Write(),
                                        LevelProgressType::Started);
    _saving = false;
}

void MirrunSavable::Clear() {
    if (_cleared) return;
    // Set before the reset, so a save raised while the entry is being reset returns at once and
    // cannot write the round back.
    _cleared = true;
    Unsubscribe();
    if (_levelsProgressService) _levelsProgressService->ResetProgress(_levelNumber);
}

void MirrunSavable::Flush() {
    if (_cleared || !_levelsProgressService) return;
    Save();
    _levelsProgressService->Save();
}

}  // namespace tavik::mirrun
