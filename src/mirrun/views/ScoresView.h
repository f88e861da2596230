#pragma once
// ScoresView: the score and best score of the endless round, the "+points" pop-up and the combo
// compliment. Hidden in other rounds. The pop-ups play their appearance animation whenever they
// become active (PopupAnimation); the view restarts them by hiding and showing them.
//
// The score keeper belongs to the round and lives as long as the round scene; the view only
// reads it from inside its events and at Init.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "mirrun/round/Task.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace tavik::mirrun {

// Plays the animator state "show" from its start each time the object becomes active.
class PopupAnimation final : public engine::Component {
protected:
    void OnEnable() override;
};

class ScoresView final : public engine::Component {
public:
    static constexpr int ComplimentCombo = 2;  // from this combo on the compliment shows

    void SetParts(engine::Text* currentText, engine::Text* bestText, engine::GameObject* scoreGO,
                  engine::Text* scoreText, engine::GameObject* complimentGO);

    // Shown exactly when `scores` is set; both pop-ups hidden.
    void Init(Scores* scores);
    void Refresh();
    void OnIncrease(int32_t value);

    engine::Text* CurrentText() const { return _currentText.Get(); }
    engine::Text* BestText() const { return _bestText.Get(); }
    engine::GameObject* ScoreGO() const { return _scoreGO.Get(); }
    engine::Text* ScoreText() const { return _scoreText.Get(); }
    engine::GameObject* ComplimentGO() const { return _complimentGO.Get(); }

protected:
    void OnDestroy() override;

private:
    static void Restart(engine::GameObject* go);

    engine::Ref<engine::Text> _currentText;
    engine::Ref<engine::Text> _bestText;
    engine::Ref<engine::GameObject> _scoreGO;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::GameObject> _complimentGO;
    Scores* _scores = nullptr;
    engine::Connection _onIncrease;
};

}  // namespace tavik::mirrun
