/*
 * Shows a score with its best value, and at each increase pops up the points gained and, for
 * combos, a compliment. Init subscribes to the score keeper; its event reaches OnIncrease, which
 * notes where the count starts, and Update then runs the shown number up to the current score.
 * Pop-ups are replayed by switching their objects off and on, which triggers PopupAnimation. The
 * event connection doubles as the sign that the score keeper still exists.
 */
#include "mirrun/views/ScoresView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/localization/TextLocalization.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavik::mirrun {

void PopupAnimation::OnEnable() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play("show");
}

void ComplimentLook::SetParts(engine::Text* text, engine::Image* glow) {
    _text = text;
    _glow = glow;
}

// Combos outside 2..MaxCombo are clamped, so the scale is 1 at combo 2, 1.24 at 4, and 1.48 at 6
// and beyond.
float ComplimentLook::ScaleFor(int32_t combo) {
    const int32_t step = std::clamp(combo, 2, MaxCombo) - 2;
    return 1.f + 0.12f * static_cast<float>(step);
}

void ComplimentLook::SetCombo(int32_t combo) {
    _combo = combo;
    // k goes from 0 at combo 2 to 1 at MaxCombo. Combo 4 gives 0.5: green 0.91, blue 0.675, glow
    // alpha 0.575. Only the look is clamped; the text shows the real combo, even above MaxCombo.
    const float k = static_cast<float>(std::clamp(combo, 2, MaxCombo) - 2) / static_cast<float>(MaxCombo - 2);
    GetTransform()->SetLocalScale(ScaleFor(combo));
    if (engine::Text* t = _text.Get()) {
        // "Combo!" at 2, then "Combo x3!", ... in the player's language.
        if (combo <= 2)
            tavik::TextLocalization::Show(t, "strCombo");
        else
            tavik::TextLocalization::Show(t, "strComboX", std::to_string(combo));
        // White at combo 2, warming to a deep gold.
        t->SetColor(engine::Color{1.f, 1.f - 0.18f * k, 1.f - 0.65f * k, 1.f});
    }
    if (engine::Image* g = _glow.Get()) g->SetColor(engine::Color{1.f, 0.83f, 0.36f, 0.35f + 0.45f * k});
}

void ScoresView::SetParts(engine::Text* currentText, engine::Text* bestText, engine::GameObject* scoreGO,
                          engine::Text* scoreText, engine::GameObject* complimentGO) {
    _currentText = currentText;
    _bestText = bestText;
    _scoreGO = scoreGO;
    _scoreText = scoreText;
    _complimentGO = complimentGO;
}

void ScoresView::Init(Scores* scores) {
    _scores = scores;
    // Disconnect even when `scores` is null: the early return below assigns no new connection, so
    // the old keeper would go on calling this view.
    _onIncrease.Disconnect();
    GetGameObject()->SetActive(scores != nullptr);
    if (engine::GameObject* go = _scoreGO.Get()) go->SetActive(false);
    if (engine::GameObject* go = _complimentGO.Get()) go->SetActive(false);
    if (!scores) return;
    _onIncrease = scores->OnIncrease.Connect([this](int32_t v) { OnIncrease(v); });
    Refresh();
}

void ScoresView::Refresh() {
    if (!LiveScores()) return;
    _countTime = -1.f;
    ShowScore(_scores->CurrentScore);
    if (engine::Text* t = _bestText.Get()) t->SetText(std::to_string(_scores->MaxScore));
}

void ScoresView::ShowScore(int64_t score) {
    _shownScore = score;
    if (engine::Text* t = _currentText.Get()) t->SetText(std::to_string(score));
}

void ScoresView::Update() {
    if (_countTime < 0.f || !LiveScores()) return;
    _countTime += engine::Time::DeltaTime();
    const int64_t target = _scores->CurrentScore;
    // A score that is not above the starting point is shown at once, never counted down.
    if (_countTime >= CountUpSeconds || target <= _countFrom) {
        _countTime = -1.f;
        ShowScore(target);
        return;
    }
    const float u = _countTime / CountUpSeconds;
    const float eased = 1.f - (1.f - u) * (1.f - u);  // quick start, soft landing
    // Halfway through, u = 0.5 gives eased = 0.75, so a count from 100 to 200 shows 175. The
    // branch above sets the exact final score.
    const int64_t shown =
        _countFrom + static_cast<int64_t>(std::floor(static_cast<double>(target - _countFrom) * eased));
    if (shown != _shownScore) ShowScore(shown);
}

void ScoresView::PlacePointsAt(engine::Vec2 world) {
    if (engine::GameObject* go = _scoreGO.Get()) go->GetTransform()->SetWorldPosition(world);
}

Scores* ScoresView::LiveScores() {
    // The round owns its scores and may be gone a frame before this view (a scene change destroys
    // the view at the end of the frame). The subscription to the scores' event ends with them, so
    // it tells whether they still exist.
    if (_scores && !_onIncrease.IsConnected()) _scores = nullptr;
    return _scores;
}

void ScoresView::Restart(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    go->SetActive(true);
}

void ScoresView::OnIncrease(int32_t value) {
    if (!_scores) return;
    if (engine::Text* t = _bestText.Get()) t->SetText(std::to_string(_scores->MaxScore));
    // The count starts from what is on screen, so an increase during a count carries on smoothly.
    _countFrom = _shownScore;
    _countTime = 0.f;
    // With nothing to count up to, Refresh shows the score at once and cancels the count just
    // started.
    if (_scores->CurrentScore <= _shownScore) Refresh();
    if (engine::Text* t = _scoreText.Get()) t->SetText("+" + std::to_string(value));
    Restart(_scoreGO.Get());
    if (_scores->Combo >= ComplimentCombo) {
        // The look is set before the restart, so the animation begins with the new text and size.
        if (engine::GameObject* go = _complimentGO.Get())
            if (auto* look = go->GetComponent<ComplimentLook>()) look->SetCombo(_scores->Combo);
        Restart(_complimentGO.Get());
    }
}

void ScoresView::OnDestroy() { _onIncrease.Disconnect(); }

}  // namespace tavik::mirrun
