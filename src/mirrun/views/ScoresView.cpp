#include "mirrun/views/ScoresView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace tavik::mirrun {

void PopupAnimation::OnEnable() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play("show");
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
    _onIncrease.Disconnect();
    GetGameObject()->SetActive(scores != nullptr);
    if (engine::GameObject* go = _scoreGO.Get()) go->SetActive(false);
    if (engine::GameObject* go = _complimentGO.Get()) go->SetActive(false);
    if (!scores) return;
    _onIncrease = scores->OnIncrease.Connect([this](int32_t v) { OnIncrease(v); });
    Refresh();
}

void ScoresView::Refresh() {
    if (!_scores) return;
    if (engine::Text* t = _currentText.Get()) t->SetText(std::to_string(_scores->CurrentScore));
    if (engine::Text* t = _bestText.Get()) t->SetText(std::to_string(_scores->MaxScore));
}

void ScoresView::Restart(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    go->SetActive(true);
}

void ScoresView::OnIncrease(int32_t value) {
    Refresh();
    if (engine::Text* t = _scoreText.Get()) t->SetText("+" + std::to_string(value));
    Restart(_scoreGO.Get());
    if (_scores && _scores->Combo >= ComplimentCombo) Restart(_complimentGO.Get());
}

void ScoresView::OnDestroy() { _onIncrease.Disconnect(); }

}  // namespace tavik::mirrun
