#pragma once
// RoundTitle: what round this is, over the round's targets. A level round reads "Level 3"
// (strLevelX) with the chosen difficulty's title beside it when the round was started with one
// (the custom data's "difficult", looked up in the game configuration's DifficultsConfig); the
// daily round reads "Daily challenge" (strDailyRound); the endless round shows nothing (its score
// says enough). Set when the scene's game view has built its round; both texts follow language
// changes. Main thread only.
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace tavik {

class GameView;

class RoundTitle final : public engine::Component {
public:
    // The title and the difficulty texts (the latter optional), and the object to hide in the
    // endless round (by default this one).
    void SetParts(engine::Text* level, engine::Text* difficulty, engine::GameObject* shown = nullptr);
    // Fills the texts from the view's round parameters.
    void Apply(const GameView& view);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> _level;
    engine::Ref<engine::Text> _difficulty;
    engine::Ref<engine::GameObject> _shown;
    engine::Connection _viewInit;
};

}  // namespace tavik
