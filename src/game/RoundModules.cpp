/*
 * Adds earned amounts to a round counter and to stored resources, and ties a savable round's Save
 * to the progress service's save event.
 */
#include "game/RoundModules.h"

#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"

namespace tavik {

void RewardResourceModule::IncResource(int32_t amount, engine::RectTransform* from) {
    Value += amount;
    if (_resourcesService) _resourcesService->ChangeResource(Id, amount, from);
}

ASavable::ASavable(int32_t levelNumber, LevelsProgressService* levelsProgressService)
    : _levelNumber(levelNumber), _levelsProgressService(levelsProgressService) {
    // The handler captures this, so the connection is kept in a member and must be cut before the
    // object goes away.
    if (_levelsProgressService)
        _saveConnection = _levelsProgressService->OnSaveBegin().Connect([this] { Save(); });
}

ASavable::~ASavable() { Unsubscribe(); }

void ASavable::Unsubscribe() { _saveConnection.Disconnect(); }

bool ASavable::IsExistSave() const {
    return _levelsProgressService &&
           _levelsProgressService->IsExistProgress(_levelNumber, LevelProgressType::Started);
}

}  // namespace tavik
