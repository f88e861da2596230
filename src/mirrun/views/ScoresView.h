#pragma once
// ScoresView: the score and best score of the endless round, the "+points" pop-up and the combo
// compliment. Hidden in other rounds. The pop-ups play their appearance animation whenever they
// become active (PopupAnimation); the view restarts them by hiding and showing them.
//
// The score keeper belongs to the round and lives as long as the round scene; the view only
// reads it from inside its events and at Init.
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "mirrun/round/Task.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tavik::mirrun {

// Plays the animator state "show" from its start each time the object becomes active.
class PopupAnimation final : public engine::Component {
protected:
    void OnEnable() override;
};

// The compliment's look for a combo: from combo 2 ("Combo!") on, each step is bigger, warmer and
// glows more ("Combo x3!", "Combo x4!", ...), up to MaxCombo's look.
class ComplimentLook final : public engine::Component {
public:
    static constexpr int MaxCombo = 6;

    void SetParts(engine::Text* text, engine::Image* glow);
    void SetCombo(int32_t combo);
    int32_t Combo() const { return _combo; }
    static float ScaleFor(int32_t combo);

private:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _glow;
    int32_t _combo = 0;
};

class ScoresView final : public engine::Component {
public:
    static constexpr int ComplimentCombo = 2;      // from this combo on the compliment shows
    static constexpr float CountUpSeconds = 0.3f;  // the shown score runs up to a new score

    void SetParts(engine::Text* currentText, engine::Text* bestText, engine::GameObject* scoreGO,
                  engine::Text* scoreText, engine::GameObject* complimentGO);

    // Shown exactly when `scores` is set; both pop-ups hidden.
    void Init(Scores* scores);
    // The best score, and the current score at once (no count).
    void Refresh();
    // Refreshes the best score and counts the shown score up to the new one over CountUpSeconds;
    // restarts the pop-ups.
    void OnIncrease(int32_t value);
    // Moves the points pop-up to this world position (where the lines were cleared).
    void PlacePointsAt(engine::Vec2 world);
    // The score the current text shows (counting up after an increase).
    int64_t ShownScore() const { return _shownScore; }

    engine::Text* CurrentText() const { return _currentText.Get(); }
    engine::Text* BestText() const { return _bestText.Get(); }
    engine::GameObject* ScoreGO() const { return _scoreGO.Get(); }
    engine::Text* ScoreText() const { return _scoreText.Get(); }
    engine::GameObject* ComplimentGO() const { return _complimentGO.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static void Restart(engine::GameObject* go);
    void ShowScore(int64_t score);
    // The scores given to Init while they exist; null once they are gone.
    Scores* LiveScores();

    engine::Ref<engine::Text> _currentText;
    engine::Ref<engine::Text> _bestText;
    engine::Ref<engine::GameObject> _scoreGO;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::GameObject> _complimentGO;
    Scores* _scores = nullptr;
    engine::Connection _onIncrease;
    int64_t _shownScore = 0;
    int64_t _countFrom = 0;
    float _countTime = -1.f;  // seconds into the count; < 0 while not counting
};

}  // namespace tavik::mirrun
